// The hero's movement: one step at a time, with confusion, the bear trap,
// doors, traps, passages and the turns a run takes at passage bends.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <rooms.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cctype>

// Carries out the hero's steps and supplies the random step used in confusion. move_hero puts a
// straight or random target in step_target, tests it against the map, and then attacks, springs a
// trap or lets take_step change the position. When a run is blocked, turn_at_bend may change the
// deltas and the loop tries again from the same square. A step into a wall ends through
// stop_without_time, while the character of an object stepped on is left in take for the pickup
// code.
GridPos step_target;
GridPos random_step;

namespace {

constexpr int kConfusedStraightChance = 5;
// A turned step can be blocked again, so the loop needs a bound: passes 0 and 1 may turn, and a
// block on pass 2 stops the run.
constexpr int kMaxTurnsPerStep = 2;

GridPos offset(const GridPos &pos, int dx, int dy) {
  return GridPos{static_cast<int8_t>(pos.x + dx), static_cast<int8_t>(pos.y + dy)};
}

// A passage square or a door: where a run may turn.
bool opens_passage(int x, int y) {
  // The bounds test must come first, because the square index is used on both map arrays.
  if (!on_map(x, y)) return false;
  int square = square_index(x, y);
  return (map_flags[square] & SQ_PASSAGE) != 0 || map_chars[square] == '+';
}

void stop_without_time() {
  hero_running = 0;
  after = 0;
}

// With "passgo", a run blocked in a passage turns when exactly one side is
// open; the new deltas go into dy and dx.
bool turn_at_bend(int &dy, int &dx) {
  const RoomRec *room = hero.c.room;
  if (!passgo || !hero_running || room == nullptr || !has_flag(room->flags, ROOM_GONE) ||
      has_flag(hero.c.flags, CF_BLIND))
    return false;
  int x = hero.c.pos.x, y = hero.c.pos.y;
  if (dy == 0 && dx != 0) {
    bool above = y != 1 && opens_passage(x, y - 1);
    bool below = y != game_lines - 2 && opens_passage(x, y + 1);
    // Two open sides are a fork and none is a dead end; either way the run stops. Running right
    // with only the upper square open gives run_key 'k', dy -1 and dx 0.
    if (above == below) return false;
    run_key = above ? 'k' : 'j';
    dy = above ? -1 : 1;
    dx = 0;
  } else if (dx == 0 && dy != 0) {
    bool left = x != 0 && opens_passage(x - 1, y);
    bool right = x != game_cols - 1 && opens_passage(x + 1, y);
    if (left == right) return false;
    run_key = left ? 'h' : 'l';
    dx = left ? -1 : 1;
    dy = 0;
  } else {
    return false;
  }
  mark_turn_point();
  return true;
}

void take_step(const GridPos &target) {
  // This is a reference to the hero's own position, so the old square must be redrawn before the
  // assignment at the end changes it.
  const GridPos &here = hero.c.pos;
  mvaddch(here.y, here.x, map_chars[square_index(here.x, here.y)]);
  bool onto_passage = (map_flags[square_index(target.x, target.y)] & SQ_PASSAGE) != 0;
  if (onto_passage && on_map(old_position.x, old_position.y) &&
      map_chars[square_index(old_position.x, old_position.y)] == '+')
    darken_left_room(target);
  hero.c.pos = target;
}

}  // namespace

void move_hero(int dy, int dx) {
  first_move = 0;
  if (stuck_turns != 0) {
    stuck_turns--;
    show_message("you are still stuck in the bear trap");
    return;
  }
  // Four times in five a confused hero goes astray; only a draw of 0 keeps the wanted direction.
  if (has_flag(hero.c.flags, CF_CONFUSED) && random_below(kConfusedStraightChance) != 0) {
    step_target = pick_random_step(hero);
    if (same_pos(step_target, hero.c.pos)) {
      stop_without_time();
      return;
    }
  } else {
    step_target = offset(hero.c.pos, dx, dy);
  }
  for (int turns = 0;; turns++) {
    const GridPos target = step_target;
    bool off_map =
        target.x < 0 || target.x >= game_cols || target.y < 1 || target.y > game_lines - 2;
    int shown = ' ';
    if (!off_map) {
      if (!check_diagonal_step(hero.c.pos, target)) {
        stop_without_time();
        return;
      }
      if (hero_running && same_pos(target, hero.c.pos)) {
        stop_without_time();
        return;
      }
      int square = square_index(target.x, target.y);
      shown = char_shown_at(target.x, target.y);
      // A floor square without SQ_REAL hides a trap. It is revealed before the switch, so this
      // same step also springs it.
      if (shown == '.' && (map_flags[square] & SQ_REAL) == 0) {
        map_chars[square] = '^';
        map_flags[square] |= SQ_REAL;
        shown = '^';
      } else if (has_flag(hero.c.flags, CF_HELD) && shown != 'F') {
        // A square showing 'F' is exempt, so a held hero can still strike at it. Here after is
        // left alone, unlike in stop_without_time.
        show_message("you are being held");
        return;
      }
    }
    if (off_map || shown == ' ' || shown == '-' || shown == '|') {
      if (turns < kMaxTurnsPerStep && turn_at_bend(dy, dx)) {
        step_target = offset(hero.c.pos, dx, dy);
        continue;
      }
      stop_without_time();
      return;
    }
    switch (shown) {
      case '+':
        hero_running = 0;
        if ((map_flags[square_index(hero.c.pos.x, hero.c.pos.y)] & SQ_PASSAGE) != 0)
          light_entered_room(target);
        break;
      case '^': {
        int kind = spring_trap(target);
        // Return before take_step, which would set the hero's position to the trap's square after
        // the trap has dealt with him.
        if (kind == kTrapDoor || kind == kTeleportTrap) return;
        break;
      }
      case '#':
      case '.':
        break;
      default:
        hero_running = 0;
        // The map_monsters test catches a monster whose square does not show a capital letter. The
        // hero stays where he is and attacks.
        if (isupper(shown) || map_monsters[square_index(target.x, target.y)] != nullptr) {
          attack_monster_at(target, shown, current_weapon, false);
          return;
        }
        if (shown != '%') take = static_cast<uint8_t>(shown);
        break;
    }
    take_step(target);
    return;
  }
}

// Each delta is drawn from -1 to 1, so one draw in nine is the creature's own square. random_step
// is set to that square first, so each refusal below leaves it equal to the value returned.
GridPos pick_random_step(const EntityRec &creature) {
  const GridPos here = creature.c.pos;
  int y = here.y + random_below(3) - 1;
  int x = here.x + random_below(3) - 1;
  GridPos chosen{static_cast<int8_t>(x), static_cast<int8_t>(y)};
  random_step = here;
  if (same_pos(chosen, here)) return here;
  if (y < 0 || y > game_lines - 2 || x < 0 || x > game_cols - 1) return here;
  if (!check_diagonal_step(here, chosen)) return here;
  int shown = char_shown_at(x, y);
  if (!can_step_onto(shown)) return here;
  if (shown == '?' && scare_monster_lies_at(chosen)) return here;
  random_step = chosen;
  return chosen;
}

void mark_turn_point() {
  uint8_t &flags = map_flags[square_index(hero.c.pos.x, hero.c.pos.y)];
  // SQ_SEEN makes this happen once per square: with jump set, the screen is refreshed at a bend
  // only the first time it is marked.
  if ((flags & SQ_SEEN) != 0) return;
  if (jump) refresh();
  flags |= SQ_SEEN;
}
