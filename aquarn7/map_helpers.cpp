// Map services many modules share, and the hero's teleport.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include "windows.h"
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <cstdio>
#include <cstring>

// Random picks of a teleport square before the fallback scan.
constexpr int kTeleportPicks = 5000;

// Blank, '&', '-' and '|' count as wall. The same test stops the fear scan in ask_direction, lets
// a wall-passing hero choose a square in choose_teleport_spot, and sets CF_IN_WALL in
// teleport_hero, so a change here shifts all three together.
static bool is_wall_like(int ch) { return ch == ' ' || ch == '&' || ch == '-' || ch == '|'; }

// Turns a monster toward the hero and wakes it.
static void set_on_hero(CreatureRec *monster) {
  // The old target is compared by position, not by address: a monster already heading for the
  // hero's square keeps was_shot, one heading elsewhere loses it.
  if (monster->destination != nullptr && !(*monster->destination == hero.pos))
    monster->was_shot = false;
  // This points at hero.pos itself, so the target moves with the hero and needs no update while he
  // walks.
  monster->destination = &hero.pos;
  clear_flag(*monster, CF_DISGUISED);
  set_flag(*monster, CF_AWAKE);
}

// Each filter skips on its own. The petrified test has no argument to lift it, so even a call with
// both arguments true leaves those monsters alone.
void rouse_all_monsters(bool include_unique, bool include_peaceful) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (!include_peaceful && !has_flag(*monster, CF_AGGRESSIVE)) continue;
    if (!include_unique && has_flag(*monster, CF_UNIQUE)) continue;
    if (has_flag(*monster, CF_PETRIFIED)) continue;
    set_on_hero(monster);
  }
}

void rouse_room_monsters(const RoomRec *room) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    // Monsters already awake are skipped so that the target they are following is not replaced.
    if (has_flag(*monster, CF_AWAKE) || !has_flag(*monster, CF_AGGRESSIVE) ||
        has_flag(*monster, CF_PETRIFIED))
      continue;
    // Rooms are matched by address, so the caller must pass the pointer that find_room_at would
    // give for the room.
    if (find_room_at(&monster->pos) == room) set_on_hero(monster);
  }
}

// Rows run from 1 through kLastMonsterKind and the match is exact, letter case included. Because a
// failed search gives row 1, a caller can't tell it from a true match there. Row 0 is not a
// possible answer, which matters to scare_nearby_monsters, where 0 stands for any kind.
int32_t find_monster_by_name(const char *text) {
  for (int32_t row = 1; row <= kLastMonsterKind; ++row) {
    const char *name = monster_kind_name(row);
    if (name != nullptr && strcmp(name, text) == 0) return row;
  }
  if (wizard) show_message("couldn't find monster index");
  return 1;
}

// The step of a direction letter in either case as (column, line); false for
// any other key.
static bool direction_step(int key, GridPos *step) {
  // Setting bit 0x20 folds capitals to small letters: 'H' is 0x48 and becomes 0x68, 'h'.
  switch (key | 0x20) {
    case 'h':
      *step = {-1, 0};
      return true;
    case 'j':
      *step = {0, 1};
      return true;
    case 'k':
      *step = {0, -1};
      return true;
    case 'l':
      *step = {1, 0};
      return true;
    case 'y':
      *step = {-1, -1};
      return true;
    case 'u':
      *step = {1, -1};
      return true;
    case 'b':
      *step = {-1, 1};
      return true;
    case 'n':
      *step = {1, 1};
      return true;
    // The step stays as the caller left it, so pick_screen_spot zeroes its own and ask_direction
    // asks again.
    default:
      return false;
  }
}

GridPos pick_screen_spot() {
  GridPos spot = hero.pos;
  wmove(view_window, spot.y, spot.x);
  for (;;) {
    wrefresh(view_window);
    // The key reader ends the game on a closed input, so this never spins.
    const int key = read_command_key(view_window) & 0x7f;
    GridPos step{0, 0};
    if (key == '\n' || key == '\r') return spot;
    // Escape puts the cursor back on the hero and returns his square, so the caller sees the same
    // answer as if he had picked his own square.
    if (key == 27) {
      wmove(view_window, hero.pos.y, hero.pos.x);
      wrefresh(view_window);
      return hero.pos;
    }
    if (key == '*') {
      show_message("Use h,j,k,l,y,u,b,n to position cursor, then hit return.");
    } else if (direction_step(key, &step)) {
      spot.x += step.x;
      spot.y += step.y;
    }
    if (spot.y < 1) spot.y = 1;
    if (spot.y > screen_lines - 3) spot.y = screen_lines - 3;
    if (spot.x < 0) spot.x = 0;
    if (spot.x > screen_cols - 1) spot.x = screen_cols - 1;
    wmove(view_window, spot.y, spot.x);
  }
}

bool ask_direction(GridPos *direction) {
  for (;;) {
    show_message("%s", opt_terse ? "Direction?" : "Which direction? ");
    const int key = read_command_key(message_window);
    if (key == 27) return false;
    if (direction_step(key, direction)) break;
    // A zero column marks the message line as free, so the repeated question overwrites the old
    // one instead of waiting behind "-- More --".
    msg_col = 0;
  }
  // Draws of 21 to 99 turn the step, 79 in 100; with 0 to 20 the confused or dancing hero keeps
  // the direction he chose.
  if ((has_flag(hero, CF_CONFUSED) || has_flag(hero, CF_DANCING)) && next_random() % 100 > 20) {
    int d = 0;
    // Entry 0 of step_offsets is never used: the draw repeats until it gives 1 to 8.
    do d = next_random() % 9;
    while (d == 0);
    *direction = step_offsets[d];
    msg_col = 0;
    // A turned step returns here, before the fear check, so fear does not refuse it.
    return true;
  }
  // Fear refuses a direction when the first creature met along it stands on hero.destination, the
  // position he flees from. With the hero at column 10 and that monster at column 13 of the same
  // line, 'l' looks at 11, 12 and 13 and is refused; another creature at 12 would end the scan and
  // the step would be allowed.
  if (has_flag(hero, CF_FLEEING) && hero.destination != nullptr) {
    // The scan stops at the first wall, forest square or creature, or at the
    // edge of the map.
    GridPos square = hero.pos;
    for (;;) {
      square.x += direction->x;
      square.y += direction->y;
      // The edge test has to come before char_at, because the walk has no other limit on its
      // coordinates.
      if (!on_map(square.y, square.x)) break;
      const int ch = char_at(square.y, square.x);
      if (is_wall_like(ch) || ch == '\\') break;
      if (is_monster_letter(ch)) {
        if (square == *hero.destination) {
          msg_col = 0;
          show_message("You are too frightened to!");
          return false;
        }
        break;
      }
    }
  }
  msg_col = 0;
  return true;
}

// The result lives in one static buffer, so use or copy it before the next call, which overwrites
// it.
const char *describe_monster_state(const CreatureRec *creature) {
  static char text[160];
  const char *words = "";
  char state[64] = "";
  if (!has_flag(*creature, CF_AWAKE)) {
    words = "sleeping ";
  } else {
    // The states add up in this order, but charmed hides flying. The longest text, "terrified
    // confused charmed ", has 27 characters and fits the 64 of the buffer.
    snprintf(
        state, sizeof state, "%s%s%s",
        has_flag(*creature, CF_FLEEING) || has_flag(*creature, CF_TERRIFIED) ? "terrified " : "",
        has_flag(*creature, CF_CONFUSED) ? "confused " : "",
        has_flag(*creature, CF_CHARMED)  ? "charmed "
        : has_flag(*creature, CF_FLYING) ? "flying "
                                         : "");
    words = state;
  }
  // Petrified replaces whatever was chosen above, so a petrified, confused monster is described as
  // petrified alone.
  if (has_flag(*creature, CF_PETRIFIED)) words = "petrified ";
  const char *name = creature->given_name;
  // A given name wins over the name of the kind.
  if (name == nullptr) name = monster_kind_name(creature->kind_index);
  snprintf(text, sizeof text, "%s%s", words, name != nullptr ? name : "");
  return text;
}

// hero.pos changes only on the paths that return true; after false, teleport_hero can still place
// the hero at random from where he was.
bool choose_teleport_spot() {
  show_message("Where do you wish to %s to? (* for help) ", "teleport");
  const GridPos spot = pick_screen_spot();
  msg_col = 0;
  const int ch = char_at(spot.y, spot.x);
  // strchr also finds the closing null of the string, so without the test for zero a character of
  // 0 would pass as a landing square.
  if (strchr("!#%)*+,./:;=?]^", ch) != nullptr && ch != 0) {
    hero.pos = spot;
    return true;
  }
  if (is_wall_like(ch) && has_flag(hero, CF_PASSES_WALLS)) {
    hero.pos = spot;
    return true;
  }
  return false;
}

// The two phases run back to back, daemons ahead of fuses in each. While idle_turn_lock is set the
// call does nothing.
void pass_idle_turn() {
  if (idle_turn_lock) return;
  run_daemons(kPhaseBefore);
  run_fuses(kPhaseBefore);
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
}

// A random floor square for a teleport: a room and a square inside it until
// the square is floor; a bounded number of picks, then the first floor square
// of the level, else the hero stays.
static RoomRec *pick_teleport_square(GridPos *square) {
  for (int pick = 0; pick < kTeleportPicks; ++pick) {
    RoomRec *room = &rooms[pick_random_room()];
    pick_room_square(room, square);
    // Anything but bare floor is turned down. char_at reports creatures too, so an occupied square
    // does not pass.
    if (char_at(square->y, square->x) == '.') return room;
  }
  for (RoomRec &room : rooms) {
    if (room_is_absent(room)) continue;
    for (int32_t y = room.y + 1; y <= room.y + room.height - 2; ++y)
      for (int32_t x = room.x + 1; x <= room.x + room.width - 2; ++x)
        if (char_at(y, x) == '.') {
          *square = GridPos{x, y};
          return &room;
        }
  }
  *square = hero.pos;
  // With no floor found the square is the hero's own, and his current room is returned so that
  // room and position still agree.
  return find_room_at(&hero.pos);
}

// The hero's old square and room are taken first, then he is moved, and only then are rooms
// redrawn and his state reset. The redraw needs both places, so the old ones must be saved before
// anything changes hero.pos.
void teleport_hero() {
  RoomRec *old_room = find_room_at(&hero.pos);
  interrupt_hero_action();
  // An action still set after the interruption is dropped, so it can't finish at the new place.
  if (hero.action != kActionNone) {
    hero.action = kActionNone;
    show_message("You feel momentarily disoriented.");
  }
  const GridPos old = hero.pos;
  // This puts the map's own character back where the hero stood; otherwise his glyph would stay
  // behind in the view.
  mvwaddch(view_window, old.y, old.x, static_cast<chtype>(map_char(old.y, old.x)));

  RoomRec *new_room = nullptr;
  bool placed = false;
  if (hero_wears_ring(kRingTeleportControl) || wizard) {
    if (choose_teleport_spot()) {
      show_message("You teleport successfully.");
      new_room = find_room_at(&hero.pos);
      placed = true;
    } else {
      show_message("Your attempt fails.");
    }
  }
  // This runs without teleport control, and also after a failed choice, so a refused square still
  // ends in a random teleport.
  if (!placed) {
    GridPos square{};
    new_room = pick_teleport_square(&square);
    hero.pos = square;
  }

  // prev_pos holds the old square while the rooms are redrawn and is set to the new one further
  // down, when the move is complete.
  hero.prev_pos = old;
  if (old_room != nullptr && old_room != new_room) {
    // The fading flag is set just for this one redraw of the room being left and taken off again
    // at once.
    old_room->flags |= ROOM_FADING;
    reveal_room_at(old);
    old_room->flags &= ~ROOM_FADING;
  } else if (level_type == LEVEL_MAZE) {
    reveal_room_at(old);
  }
  reveal_room_at(hero.pos);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
  // Arriving in a treasure room wakes its sleeping aggressive monsters and sets them on the hero.
  if (new_room != nullptr && (new_room->flags & ROOM_TREASURE) != 0) rouse_room_monsters(new_room);

  hero_room = new_room;
  hero.prev_pos = hero.pos;
  // This is set afresh from the new square, since the hero may have left a wall or chosen to land
  // in one.
  if (is_wall_like(char_at(hero.pos.y, hero.pos.x)))
    set_flag(hero, CF_IN_WALL);
  else
    clear_flag(hero, CF_IN_WALL);

  // What tied the hero to the old place ends here: monsters' holds, a pending death by
  // suffocation, a repeat count and a run. Keys typed ahead are thrown away so that they don't act
  // at the new place.
  free_from_holds(&hero, monster_list, &hold_count);
  cancel_fuse(die_of_suffocation);
  repeat_count = 0;
  running = false;
  flushinp();
}
