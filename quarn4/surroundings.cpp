// The hero's surroundings: the squares around him are redrawn at every
// action, monsters seen are woken, and a run stops where something shows;
// whether he sees a square or a monster.
#include <curses.h>
#include <monsters.h>
#include <squares.h>
#include <surroundings.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

// Keeps the screen around the hero in step with the map and answers what he can see. look_around
// repaints the nearby squares, waking monsters on request and ending a run when something of note
// shows. It asks is_monster_visible whether to draw a monster or the map beneath it. The old
// position and room are remembered between calls, so the floor left behind in a dark room can be
// blanked before they are replaced. Blindness overrides light and nearness in the sight tests.
bool hero_is_blind() { return has_flag(hero.c.flags, CF_BLIND); }

namespace {

// Squared distance below which the hero sees a square or a monster whatever
// the light.
constexpr int kSeeNearDistance = 3;

bool lit_for_hero(const RoomRec *room) {
  return room != nullptr && !has_flag(room->flags, ROOM_DARK) && !hero_is_blind();
}

// mvinch moves the curses cursor and returns attributes along with the character, so the mask is
// needed before comparing with plain map characters.
int screen_char(int y, int x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

// Blanks the floor a dark room showed around where the hero was.
void blank_dark_floor_behind() {
  const RoomRec *room = old_room;
  if (room == nullptr || !has_flag(room->flags, ROOM_DARK) || has_flag(room->flags, ROOM_GONE) ||
      hero_is_blind())
    return;
  for (int y = old_position.y - 1; y <= old_position.y + 1; y++)
    for (int x = old_position.x - 1; x <= old_position.x + 1; x++) {
      if (x == hero.c.pos.x && y == hero.c.pos.y) continue;
      if (x < 0 || y < 0 || x >= game_cols || y >= game_lines) continue;
      // Objects, walls and monsters stay on the screen; floor dots alone are erased.
      if (screen_char(y, x) == '.') mvaddch(y, x, ' ');
    }
}

// Whether (x, y) lies behind a run in the direction of `key`, from the
// hero's square.
bool behind_run(int key, int x, int y) {
  int hx = hero.c.pos.x, hy = hero.c.pos.y;
  switch (key) {
    case 'h':
      return x == hx + 1;
    case 'l':
      return x == hx - 1;
    case 'j':
      return y == hy - 1;
    case 'k':
      return y == hy + 1;
    case 'y':
      // Diagonal runs compare sums or differences of the coordinates. With the hero at x 10, y 5
      // running up-left, his sum is 15: the square at x 11, y 5 gives 16 and is behind, while x
      // 11, y 4 gives 15 and still counts.
      return y + x > hy + hx;
    case 'u':
      return y - x > hy - hx;
    case 'n':
      return y + x < hy + hx;
    case 'b':
      return y - x < hy - hx;
    default:
      return false;
  }
}

}  // namespace

void rouse_room_monsters(const RoomRec &room) {
  if (has_flag(room.flags, ROOM_GONE) || hero_is_blind()) return;
  for (int y = room.pos.y; y < room.pos.y + room.size.y; y++)
    for (int x = room.pos.x; x < room.pos.x + room.size.x; x++) {
      if (!on_map(x, y)) continue;
      EntityRec *monster = map_monsters[square_index(x, y)];
      // A monster showing something other than an upper-case letter is passed over and not woken
      // from here.
      if (monster == nullptr || monster->c.shown_char < 'A' || monster->c.shown_char > 'Z')
        continue;
      wake(y, x);
      if (monster->c.char_under == ' ' && !has_flag(room.flags, ROOM_DARK))
        monster->c.char_under = map_chars[square_index(x, y)];
    }
}

void look_around(bool wake_seen) {
  const GridPos here = hero.c.pos;
  if (!same_pos(old_position, here)) {
    // Must run before the two assignments below, since it reads the old position and room.
    blank_dark_floor_behind();
    old_position = here;
    old_room = hero.c.room;
  }
  bool run_test = door_stop && !first_move && hero_running;
  bool blind = hero_is_blind();
  int here_square = square_index(here.x, here.y);
  uint8_t here_flags = map_flags[here_square];
  bool here_door = map_chars[here_square] == '+';
  int passages_seen = 0;
  for (int y = here.y - 1; y <= here.y + 1; y++) {
    if (y <= 0 || y >= game_lines - 1) continue;
    for (int x = here.x - 1; x <= here.x + 1; x++) {
      if (x <= 0 || x >= game_cols) continue;
      bool own = x == here.x && y == here.y;
      // A sighted hero skips his own square and looks at the neighbours; a blind one handles his
      // own square and nothing else.
      if (blind != own) continue;
      int square = square_index(x, y);
      uint8_t flags = map_flags[square];
      // Unless one of the two squares is a door, both must be passage or both not, and passages
      // must carry the same number. This keeps a neighbouring but unconnected corridor from being
      // drawn.
      if (!here_door && map_chars[square] != '+') {
        if ((flags & SQ_PASSAGE) != (here_flags & SQ_PASSAGE)) continue;
        if ((flags & SQ_PASSAGE) != 0 &&
            (flags & SQ_PASSAGE_NUMBER) != (here_flags & SQ_PASSAGE_NUMBER))
          continue;
      }
      int shown = map_chars[square];
      if (EntityRec *monster = map_monsters[square]) {
        if (has_flag(hero.c.flags, CF_DETECTS_MONSTERS) &&
            has_flag(monster->c.flags, CF_INVISIBLE)) {
          // A sensed invisible monster halts the run, yet its square is not repainted, so the
          // screen does not give it away.
          if (door_stop && !first_move) hero_running = 0;
          continue;
        }
        if (wake_seen) wake(y, x);
        // A blank stays blank while the room is unlit; otherwise the stored character follows the
        // map.
        if (monster->c.char_under != ' ' || lit_for_hero(hero.c.room))
          monster->c.char_under = map_chars[square];
        if (is_monster_visible(*monster)) shown = monster->c.shown_char;
      }
      if (screen_char(y, x) != shown) mvaddch(y, x, static_cast<chtype>(shown));
      if (!run_test || behind_run(run_key, x, y)) continue;
      bool in_line = x == here.x || y == here.y;
      switch (shown) {
        case '+':
          if (in_line) hero_running = 0;
          break;
        case '#':
          // Diagonal passage squares are not counted. Running right, a square ahead and one below
          // make two, a fork that stops the run; a plain bend makes one and lets it go on.
          if (in_line) passages_seen++;
          break;
        case ' ':
        case '-':
        case '.':
        case '|':
          break;
        default:
          hero_running = 0;
          break;
      }
    }
  }
  if (door_stop && !first_move && passages_seen > 1) hero_running = 0;
  // Drawn last because a blind hero's own square may just have been painted with the map
  // character.
  mvaddch(here.y, here.x, '@');
}

bool hero_sees_square(const GridPos &pos) {
  if (has_flag(hero.c.flags, CF_BLIND)) return false;
  int dx = pos.x - hero.c.pos.x, dy = pos.y - hero.c.pos.y;
  // Adjacent squares have a squared distance of 1 or 2; a square two steps away already has 4.
  if (dx * dx + dy * dy < kSeeNearDistance) return true;
  const RoomRec *room = hero.c.room;
  if (room == nullptr || has_flag(room->flags, ROOM_DARK) || has_flag(room->flags, ROOM_GONE))
    return false;
  return pos.x >= room->pos.x && pos.x < room->pos.x + room->size.x && pos.y >= room->pos.y &&
         pos.y < room->pos.y + room->size.y;
}

bool is_monster_visible(const EntityRec &monster) {
  if (has_flag(hero.c.flags, CF_BLIND)) return false;
  if (has_flag(monster.c.flags, CF_INVISIBLE) && !has_flag(hero.c.flags, CF_SEES_INVISIBLE))
    return false;
  if (distance_squared(monster.c.pos, hero.c.pos) < kSeeNearDistance) return true;
  const RoomRec *room = hero.c.room;
  return room != nullptr && monster.c.room == room && !has_flag(room->flags, ROOM_DARK);
}
