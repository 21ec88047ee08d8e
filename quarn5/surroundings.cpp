// What the hero sees around him: the redraw after every action, the
// characters shown for squares, the lamp-lit floor of dark rooms, and
// whether he sees a square or a monster.
#include <chance.h>
#include <curses.h>
#include <items.h>
#include <look_around.h>
#include <monsters.h>
#include <options.h>
#include <squares.h>
#include <surroundings.h>
#include <turn_state.h>
#include <world.h>

// Draws what the hero sees around him and answers visibility questions. look_around does the main
// work: it blanks the floor he has left, draws the squares next to him, wakes monsters there and
// ends a run at a fork or at something met. The curses screen itself is the record of what is
// drawn, so the routines read it back before changing squares. The two visibility tests agree on
// distance: neighbouring squares are seen unless a diagonal is blocked, farther ones only inside
// the hero's own lit room.
static bool on_dungeon_rows(int y, int x) {
  return x >= 0 && x < kMapWidth && y >= kTopMapRow && y <= kBottomMapRow;
}
// The mask strips attributes such as highlighting, so the result compares equal to a plain map
// character.
static int screen_char(int y, int x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }
// A dark room that is a room, not a passage.
static bool is_dark_room(const RoomRec *room) {
  // Both bits are tested together: ROOM_DARK alone passes, but a passage, which starts both dark
  // and gone, does not.
  return room != nullptr && (room->flags & (ROOM_DARK | ROOM_GONE)) == ROOM_DARK;
}

void rouse_room_monsters(RoomRec *room) {
  if (room == nullptr || has_flag(room->flags, ROOM_GONE)) return;
  for (int y = room->pos.y; y < room->pos.y + room->size.y; y++) {
    for (int x = room->pos.x; x < room->pos.x + room->size.x; x++) {
      if (!on_dungeon_rows(y, x)) continue;
      const MapCellRec &cell = level_map[x][y];
      int shown = shown_glyph(cell);
      if (shown >= 'A' && shown <= 'Z') wake(y, x);
    }
  }
}

int choose_shown_glyph(int, int, int glyph) {
  // When the action takes no time the true glyph is returned, so such a redraw does not reshuffle
  // the imagined objects.
  if (!hero_has(CF_HALLUCINATING) || !after) return glyph;
  switch (glyph) {
    case ' ':
    case '#':
    case '+':
    case '-':
    case '.':
    case '^':
    case '|':
      return glyph;
    case '%':
      // Stairs already found keep their true character even while he hallucinates.
      if (seen_stairs) return glyph;
      return pick_random_object_glyph();
    default:
      return pick_random_object_glyph();
  }
}

void erase_lit_floor(GridPos pos, RoomRec *room) {
  if (!see_floor || !is_dark_room(room) || hero_has(CF_BLIND)) return;
  for (int y = pos.y - 1; y <= pos.y + 1; y++) {
    for (int x = pos.x - 1; x <= pos.x + 1; x++) {
      // The hero's own square is left out so that his '@' is not touched.
      if (!on_dungeon_rows(y, x) || (y == hero.c.pos.y && x == hero.c.pos.x)) continue;
      // Only floor dots are blanked; objects, walls and doors already on the screen stay there as
      // remembered.
      if (screen_char(y, x) == '.') mvaddch(y, x, ' ');
    }
  }
}

bool check_floor_visible() {
  if (is_dark_room(hero.c.room) && !hero_has(CF_BLIND)) return see_floor;
  return true;
}

// Whether, on a door-stop run, the square (y, x) lies behind the hero.
static bool behind_run(int y, int x, int sum, int difference) {
  const GridPos &at = hero.c.pos;
  // The diagonal runs compare coordinate sums or differences. Running 'y' (up and left) from x 10,
  // y 5 gives a sum of 15: the square at x 11, y 5 gives 16 and is behind, while x 9, y 6 gives 15
  // and still counts as ahead.
  switch (run_char) {
    case 'h':
      return x == at.x + 1;
    case 'j':
      return y == at.y - 1;
    case 'k':
      return y == at.y + 1;
    case 'l':
      return x == at.x - 1;
    case 'y':
      return (y + x) - sum >= 1;
    case 'u':
      return (y - x) - difference >= 1;
    case 'n':
      return (y + x) - sum <= -1;
    case 'b':
      return (y - x) - difference <= -1;
    default:
      return false;
  }
}

void look_around(bool wake_flag) {
  const GridPos at = hero.c.pos;
  RoomRec *room = hero.c.room;
  // The old block is blanked before the new one is drawn, because the two overlap after a single
  // step and the loop below draws again the floor that is still lit.
  if (!same_pos(old_position, at)) {
    erase_lit_floor(old_position, old_room);
    old_position = at;
    old_room = room;
  }
  // The first step is exempt, so that a run can start from a door or a fork without ending at
  // once.
  bool door_run = running && door_stop && !firstmove;
  int sum = door_run ? at.x + at.y : 0;
  int difference = door_run ? at.y - at.x : 0;
  bool blind = hero_has(CF_BLIND);
  const MapCellRec &here = cell_at(at);
  bool passage_here = has_flag(here.flags, CELL_PASSAGE);
  bool door_here = here.glyph == '+';
  int branches = 0;

  for (int y = at.y - 1; y <= at.y + 1; y++) {
    for (int x = at.x - 1; x <= at.x + 1; x++) {
      if (!on_dungeon_rows(y, x)) continue;
      bool own = y == at.y && x == at.x;
      if (own && !blind) continue;
      const MapCellRec &cell = level_map[x][y];
      int glyph = cell.glyph;
      if (glyph == ' ') continue;
      bool passage = has_flag(cell.flags, CELL_PASSAGE);
      // From a passage only passage squares and doors are looked at, and from a room only room
      // squares and doors; standing in a doorway shows both.
      if (passage != passage_here && glyph != '+' && !door_here) continue;
      bool diagonal = x != at.x && y != at.y;
      // In passages and at doors a diagonal square is hidden when both squares at the corner are
      // solid.
      if ((passage || glyph == '+') && (passage_here || door_here) && diagonal &&
          !can_step_onto(glyph_at(y, at.x)) && !can_step_onto(glyph_at(at.y, x)))
        continue;

      int shown;
      EntityRec *monster = cell.monster;
      if (monster == nullptr) {
        shown = choose_shown_glyph(y, x, glyph);
      } else if (hero_has(CF_SENSE_MONSTERS) && has_flag(monster->c.flags, CF_INVISIBLE)) {
        // The square is left as the screen has it, and the monster is not woken from here.
        if (door_stop && !firstmove) running = false;
        continue;
      } else {
        if (wake_flag) wake(y, x);
        if (is_monster_visible(monster))
          shown = hero_has(CF_HALLUCINATING) ? random_monster_letter() : monster->c.disguise;
        else
          shown = glyph;
      }

      // This comes after the call to wake, so a blind hero still rouses his neighbours although
      // nothing is drawn for them.
      if (blind && !own) continue;
      if (is_dark_room(room) && !see_floor && shown == '.') shown = ' ';
      if (monster != nullptr || shown != screen_char(y, x))
        mvaddch(y, x, static_cast<chtype>(shown));

      if (!door_run || behind_run(y, x, sum, difference)) continue;
      bool straight = x == at.x || y == at.y;
      switch (shown) {
        case '+':
          if (straight) running = false;
          break;
        case '#':
          if (straight) branches++;
          break;
        case '.':
        case '|':
        case '-':
        case ' ':
          break;
        // Anything else, such as an object, a trap, stairs or a monster's letter, ends the run.
        default:
          running = false;
          break;
      }
    }
  }
  // The square he came from was skipped, so one passage square is simply the way on, while two are
  // a fork where the player must choose.
  if (door_run && branches > 1) running = false;
  // With jump set the hero is not drawn during a run, but running may have been cleared just
  // above, so he appears where he stops.
  if (!running || !jump) mvaddch(at.y, at.x, '@');
}

bool is_spot_visible(int y, int x) {
  if (hero_has(CF_BLIND)) return false;
  int dy = y - hero.c.pos.y;
  int dx = x - hero.c.pos.x;
  // A diagonal neighbour gives 1 + 1 = 2 and stays near; two squares straight away gives 4 and
  // needs the lit room.
  if (dx * dx + dy * dy > 2) {
    GridPos at{x, y};
    RoomRec *room = find_room_at(&at);
    return room != nullptr && room == hero.c.room && !has_flag(room->flags, ROOM_DARK);
  }
  // Next to the hero: a passage square on the diagonal is hidden by two solid corners.
  if (dx != 0 && dy != 0 && on_map(GridPos{x, y}) && has_flag(level_map[x][y].flags, CELL_PASSAGE))
    return can_step_onto(glyph_at(y, hero.c.pos.x)) || can_step_onto(glyph_at(hero.c.pos.y, x));
  return true;
}

bool is_monster_visible(const EntityRec *monster) {
  if (hero_has(CF_BLIND)) return false;
  if (has_flag(monster->c.flags, CF_INVISIBLE) && !hero_has(CF_SEE_INVISIBLE)) return false;
  const GridPos &at = monster->c.pos;
  const GridPos &me = hero.c.pos;
  if (distance_squared(at, me) < 3) {
    if (at.x != me.x && at.y != me.y && !can_step_onto(glyph_at(at.y, me.x)) &&
        !can_step_onto(glyph_at(me.y, at.x)))
      return false;
    return true;
  }
  // The room comes from the monster's record, not from its square, so it must be kept current as
  // the monster moves.
  const RoomRec *room = monster->c.room;
  return room != nullptr && room == hero.c.room && !has_flag(room->flags, ROOM_DARK);
}
