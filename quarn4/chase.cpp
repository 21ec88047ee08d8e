// Monster chasing: the daemon walk, chase steps through room exits, the
// dragon's flame and picking up goals.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <items.h>
#include <lists.h>
#include <monster_kinds.h>
#include <movement.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <turn_state.h>
#include <world.h>

#include <cstdlib>

namespace {

// Moves the monsters once per daemon call. run_monster_turns walks level_monsters, and
// step_chasing_monster turns a monster's goal into a target, by way of an exit when the goal lies
// in another room. choose_chase_square leaves its answer in the shared chase_square, and the step
// then attacks, picks up an object or moves there. A goal is a pointer to a position inside the
// hero, an object or a monster, so whoever removes one of these must first call forget_goal_target
// or forget_monster.
constexpr int kFlameReach = 36;
constexpr int kFlameChance = 5;
// Tested the other way round from the two below: a confused monster strays in 4 steps of 5, an 'I'
// in 1 of 5 and a 'B' in 1 of 2.
constexpr int kConfusedChance = 5;
constexpr int kStalkerChance = 5;
constexpr int kBatChance = 2;
constexpr int kCalmChance = 20;
constexpr int kPercent = 100;

// The next monster of the daemon's walk; moved on when that monster is freed.
EntityRec *walk_next;

int sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

// The exit of `room` nearest to the goal, against the best so far.
void nearest_exit(const RoomRec &room, const GridPos &goal, GridPos *best, int *best_distance) {
  // The best so far comes in from the caller, so two calls can merge the exits of a room and of a
  // passage. On a tie the earlier exit stays.
  for (int i = 0; i < room.exit_count && i < kMaxExits; i++) {
    int d = distance_squared(room.exits[i], goal);
    if (d < *best_distance) {
      *best_distance = d;
      *best = room.exits[i];
    }
  }
}

// A dragon in the goal room breathes flame at the hero in line and in reach.
bool breathes_flame(EntityRec *monster) {
  const GridPos &at = monster->c.pos;
  int dx = hero.c.pos.x - at.x, dy = hero.c.pos.y - at.y;
  if (monster->c.letter != 'D') return false;
  if (!(dx == 0 || dy == 0 || abs(dx) == abs(dy))) return false;
  // The reach is compared with a squared distance: six squares along a row give 36 and are in
  // reach, seven give 49 and are not.
  if (distance_squared(at, hero.c.pos) > kFlameReach || has_flag(monster->c.flags, CF_CANCELLED))
    return false;
  // Drawn after the other tests, so a dragon that can't flame uses up no random number.
  if (random_below(kFlameChance) != 0) return false;
  // The signs make a one-square direction: dx -4 and dy 4 become -1, 1.
  launch_bolt(at, GridPos{static_cast<int8_t>(sign(dx)), static_cast<int8_t>(sign(dy))}, "flame");
  hero_running = 0;
  repeat_count = 0;
  quiet_turns = 0;
  return true;
}

}  // namespace

// Goals are matched by address, not by coordinates, so another object on the same square keeps its
// chasers.
void forget_goal_target(const GridPos *target) {
  for (EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next)
    if (monster->c.goal == target) monster->c.goal = &hero.c.pos;
}

void forget_monster(EntityRec *monster) {
  // Keeps the walk off a record about to be freed, when the step of one monster removes the one
  // due next.
  if (walk_next == monster) walk_next = monster->next;
  forget_goal_target(&monster->c.pos);
}

void run_monster_turns(int) {
  for (EntityRec *monster = level_monsters; monster != nullptr; monster = walk_next) {
    // Saved before the step, which may free this monster.
    walk_next = monster->next;
    uint16_t flags = monster->c.flags;
    if (has_flag(flags, CF_HELD) || !has_flag(flags, CF_RUNNING)) continue;
    // A slowed monster skips its step while turn_toggle is 0; the toggle flips below, so it moves
    // every other turn. A result of -1 means the record is gone and must not be touched again.
    if (!(has_flag(flags, CF_SLOWED) && monster->c.turn_toggle == 0) &&
        step_chasing_monster(monster) == -1)
      continue;
    if (has_flag(monster->c.flags, CF_HASTED) && step_chasing_monster(monster) == -1) continue;
    monster->c.turn_toggle = static_cast<uint8_t>(monster->c.turn_toggle ^ 1);
  }
  walk_next = nullptr;
}

int step_chasing_monster(EntityRec *monster) {
  CreatureView &c = monster->c;
  if (c.goal == nullptr) c.goal = &hero.c.pos;
  // A greedy monster gives up its goal for the hero once its room has no gold left.
  if (has_flag(c.flags, CF_GREEDY) && (c.room == nullptr || c.room->gold <= 0))
    c.goal = &hero.c.pos;
  // A copy, because c.goal may be redirected below while the old square is still needed.
  const GridPos goal = *c.goal;
  RoomRec *goal_room = c.goal == &hero.c.pos ? hero.c.room : find_room_at(goal);
  GridPos target = goal;
  // A monster with no room is treated as being in the goal room, so it heads straight for the
  // goal.
  bool in_goal_room = c.room == goal_room || c.room == nullptr;
  if (!in_goal_room) {
    int best_distance = 1 << 30;
    nearest_exit(*c.room, goal, &target, &best_distance);
    int square = square_index(c.pos.x, c.pos.y);
    // A monster in a doorway belongs to the passage as well. If the goal is in that passage it
    // goes straight there; if not, the passage's exits compete with the room's.
    if (map_chars[square] == '+') {
      int number = map_flags[square] & SQ_PASSAGE_NUMBER;
      if (number >= 1 && number <= kMaxPassageNumber) {
        if (&passages[number] == goal_room) {
          in_goal_room = true;
          target = goal;
        } else {
          nearest_exit(passages[number], goal, &target, &best_distance);
        }
      }
    }
    // A room without exits leaves the monster heading straight for its goal.
    if (best_distance == 1 << 30 && !in_goal_room) target = goal;
  }
  if (in_goal_room && breathes_flame(monster)) return 0;
  bool short_of_target = choose_chase_square(monster, target);
  bool stop_at_goal = false;
  if (short_of_target) {
    // An 'F' never moves, but its square is still chosen first so that it can strike a hero beside
    // it.
    if (c.letter == 'F') return 0;
  } else if (same_pos(chase_square, hero.c.pos)) {
    return attack_hero(monster);
  } else if (same_pos(chase_square, goal) && c.goal != &hero.c.pos) {
    if (EntityRec *item = find_object_at(goal)) {
      // Redirects every monster after this object, this one included, before the object goes into
      // the pack; a goal must not point at a carried object.
      forget_goal_target(c.goal);
      unlink_node(level_items, item);
      link_at_front(c.pack, item);
      bool passage = c.room != nullptr && has_flag(c.room->flags, ROOM_GONE);
      map_chars[square_index(goal.x, goal.y)] = passage ? '#' : '.';
    }
    c.goal = pick_monster_goal(*monster);
    stop_at_goal = c.letter != 'F';
  }
  if (c.letter == 'F') return 0;
  // Restores the old square first; the saved character is replaced below.
  mvaddch(c.pos.y, c.pos.x, c.char_under);
  // An occupied square leaves the monster where it is, to be drawn again.
  if (!same_pos(chase_square, c.pos) &&
      map_monsters[square_index(chase_square.x, chase_square.y)] == nullptr) {
    int shown = static_cast<int>(mvinch(chase_square.y, chase_square.x) & A_CHARTEXT);
    bool dark = c.room != nullptr && has_flag(c.room->flags, ROOM_DARK);
    // In a dark room a floor dot is saved as a blank, so the square turns dark again when the
    // monster leaves.
    c.char_under = static_cast<uint8_t>(
        shown == '.' && dark && !has_flag(hero.c.flags, CF_BLIND) ? ' ' : shown);
    RoomRec *room = find_room_at(chase_square);
    map_monsters[square_index(c.pos.x, c.pos.y)] = nullptr;
    map_monsters[square_index(chase_square.x, chase_square.y)] = monster;
    c.pos = chase_square;
    // Entering another room or passage is a moment to choose a new goal.
    if (room != c.room) {
      c.room = room;
      c.goal = pick_monster_goal(*monster);
    }
  }
  if (is_monster_visible(*monster))
    mvaddch(c.pos.y, c.pos.x, c.shown_char);
  else if (has_flag(hero.c.flags, CF_DETECTS_MONSTERS))
    mvaddch(c.pos.y, c.pos.x, static_cast<chtype>(c.letter) | A_STANDOUT);
  if (stop_at_goal && c.goal != nullptr && same_pos(c.pos, *c.goal))
    clear_flag(c.flags, CF_RUNNING);
  return 0;
}

bool choose_chase_square(EntityRec *monster, const GridPos &target) {
  CreatureView &c = monster->c;
  bool erratic = false;
  if (has_flag(c.flags, CF_CONFUSED))
    erratic = random_below(kConfusedChance) != 0;
  else if (c.letter == 'I')
    erratic = random_below(kStalkerChance) == 0;
  else if (c.letter == 'B')
    erratic = random_below(kBatChance) == 0;
  if (erratic) {
    chase_square = pick_random_step(*monster);
    // The 1 in 20 chance to recover is drawn on erratic steps only, so confusion lasts until one
    // of them ends it.
    if (random_below(kCalmChance) == 0) clear_flag(c.flags, CF_CONFUSED);
    return !same_pos(chase_square, target) && !same_pos(chase_square, hero.c.pos);
  }
  chase_square = c.pos;
  // Starts from the distance of standing still, so a monster boxed in by worse squares stays put.
  int best = distance_squared(c.pos, target);
  int count = 1;
  for (int x = c.pos.x - 1; x <= c.pos.x + 1; x++) {
    for (int y = c.pos.y - 1; y <= c.pos.y + 1; y++) {
      GridPos square{static_cast<int8_t>(x), static_cast<int8_t>(y)};
      if (!on_map(x, y) || !check_diagonal_step(c.pos, square)) continue;
      int shown = char_shown_at(x, y);
      if (!can_step_onto(shown)) continue;
      if (shown == '?' && scare_monster_lies_at(square)) continue;
      const EntityRec *standing = map_monsters[square_index(x, y)];
      // A mimic's square is passed over, so others don't walk into it.
      if (standing != nullptr && standing->c.letter == 'M') continue;
      int d = distance_squared(square, target);
      if (d < best) {
        best = d;
        count = 1;
        chase_square = square;
      } else if (d == best && random_below(++count) == 0) {
        // The nth equal square replaces the choice with chance 1 in n, so three equals end with 1
        // in 3 each.
        chase_square = square;
      }
    }
  }
  return best != 0 && !same_pos(chase_square, hero.c.pos);
}

GridPos *pick_monster_goal(const EntityRec &monster) {
  int chance = monster_carry_chance(monster);
  // A monster that never carries things, shares the hero's room or can be seen goes for the hero.
  if (chance <= 0 || monster.c.room == hero.c.room || is_monster_visible(monster))
    return &hero.c.pos;
  for (EntityRec *item = level_items; item != nullptr; item = item->next) {
    if (is_scare_monster(*item)) continue;
    if (find_room_at(item->o.pos) != monster.c.room) continue;
    // With a chance of 40, draws 0 to 39 let the item through.
    if (random_below(kPercent) >= chance) continue;
    bool taken = false;
    for (const EntityRec *other = level_monsters; other != nullptr && !taken; other = other->next)
      taken = other->c.goal == &item->o.pos;
    // The address lies inside the item, and other monsters use it to see that the item is taken.
    if (!taken) return &item->o.pos;
  }
  return &hero.c.pos;
}
