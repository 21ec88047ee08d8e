// Regeneration, the food clock, the wanderer roll and the fuses that end
// timed conditions.
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <rooms.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <world.h>

#include <initializer_list>

// Keeps the clocks that run beside the hero's own actions: healing, hunger, the draw for wandering
// monsters and the ends of timed conditions. The routines are used through TimedRoutine pointers
// and ignore their argument, and their position in kTimerCodes is the number a save file knows
// them by. The counters below carry state from one call to the next. A successful wanderer draw
// arms a fuse, and that fuse registers the draw again. digest_food can end the program through the
// death screen.
int32_t quiet_turns;
int32_t wander_counter;
int32_t food_left;

namespace {

constexpr int kHighLevel = 8;  // from this level regeneration is faster
constexpr int kSlowRegenerationTurns = 20;
constexpr int kFastRegenerationTurns = 3;
constexpr int kWandererCalls = 4;
constexpr int kWandererChance = 6;
constexpr int kWandererHit = 3;
constexpr int kWandererFuseTurns = 63;
constexpr int kWandererFuseSpread = 14;
constexpr int kHungryFood = 300;
constexpr int kWeakFood = 150;
constexpr int kStarvedFood = -850;
constexpr int kFaintChance = 5;
constexpr int kFaintTurns = 4;
constexpr int kFaintSpread = 8;

// The timed routines in the order of their save codes 1..10.
const TimedRoutine kTimerCodes[] = {
    try_spawn_wanderer, regenerate_hp, digest_food,       run_monster_turns, start_wanderer_daemon,
    end_haste,          end_confusion, end_see_invisible, end_blindness,     end_monster_detection,
};

}  // namespace

// Codes are positions counted from 1, so digest_food in third place is 3. Moving or inserting a
// row would change what the codes in existing saves mean; 0 is left free for "no code".
int timer_code_of(TimedRoutine routine) {
  int code = 1;
  for (TimedRoutine row : kTimerCodes) {
    if (row == routine) return code;
    code++;
  }
  return 0;
}

TimedRoutine timer_routine_of(int code) {
  constexpr int kCodes = sizeof kTimerCodes / sizeof kTimerCodes[0];
  return code >= 1 && code <= kCodes ? kTimerCodes[code - 1] : nullptr;
}

void regenerate_hp(int) {
  StatBlock &stats = hero.c.stats;
  quiet_turns++;
  int before = stats.hit_points;
  if (stats.level < kHighLevel) {
    // Level 1 heals a point on the 19th quiet turn (19 + 2 > 20), level 7 on the 7th (7 + 14 >
    // 20).
    if (quiet_turns + 2 * stats.level > kSlowRegenerationTurns) stats.hit_points++;
  } else if (quiet_turns >= kFastRegenerationTurns) {
    // The argument is at least 1 here because the level is 8 or more. Level 8 gains 1 point, level
    // 10 gains 1 to 3.
    stats.hit_points = static_cast<int16_t>(stats.hit_points + random_below(stats.level - 7) + 1);
  }
  for (EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kRingOfRegeneration) stats.hit_points++;
  // A gain that the maximum takes away again still restarts the count. A worn ring of regeneration
  // changes the points on every call, so quiet_turns then never grows enough for the gain by
  // level.
  if (stats.hit_points != before) {
    quiet_turns = 0;
    if (stats.hit_points > stats.max_hit_points) stats.hit_points = stats.max_hit_points;
  }
}

void start_wanderer_daemon(int) { register_daemon(try_spawn_wanderer, 0, PHASE_BEFORE); }

void try_spawn_wanderer(int) {
  // Three calls only count and the fourth draws, with a 1 in 6 chance. After a hit the fuse waits
  // 63 to 76 turns before the draw is registered again; hit or miss, the count restarts at 0.
  if (++wander_counter < kWandererCalls) return;
  if (random_below(kWandererChance) == kWandererHit) {
    wanderer();
    cancel_fuse(try_spawn_wanderer);
    register_fuse(start_wanderer_daemon, 0, kWandererFuseTurns + random_below(kWandererFuseSpread),
                  PHASE_BEFORE);
  }
  wander_counter = 0;
}

void digest_food(int) {
  if (food_left > 0) {
    int old = food_left;
    // The amulet makes up for the one unit taken below, so with it only the rings use food.
    int now = old + (has_amulet ? 1 : 0);
    for (int hand : {kLeftHand, kRightHand}) now -= compute_ring_food_cost(hand);
    now--;
    food_left = now;
    // Comparing the old and new values gives the message once, at the crossing: 300 to 299 reports
    // hunger, 299 to 298 nothing. A step that crosses both limits reports only the weakness.
    if (now < kWeakFood && old >= kWeakFood) {
      hunger_state = 2;
      show_message("you are starting to feel weak");
    } else if (now < kHungryFood && old >= kHungryFood) {
      hunger_state = 1;
      show_message(terse ? "getting hungry" : "you are starting to get hungry");
    }
    return;
  }
  int old = food_left--;
  // The test uses the value before the decrement, so the hero dies on the call that starts at
  // -851.
  if (old < kStarvedFood) show_death_screen('s');
  // A hero who is already helpless does not faint again. Otherwise the chance is 1 in 5 for 4 to
  // 11 turns, and a run or count is dropped so that it does not go on when he wakes.
  if (no_command == 0 && random_below(kFaintChance) == 0) {
    no_command = kFaintTurns + random_below(kFaintSpread);
    hero_running = 0;
    repeat_count = 0;
    hunger_state = 3;
    if (!terse) append_message("you feel too weak from lack of food.  ");
    show_message("You faint");
  }
}

void end_confusion(int) {
  clear_flag(hero.c.flags, CF_CONFUSED);
  show_message("you feel less confused now");
}

void end_see_invisible(int) {
  for (EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next) {
    if (!has_flag(monster->c.flags, CF_INVISIBLE)) continue;
    // Both conditions concern the hero and not the monster, so once they fail no later monster
    // needs erasing either.
    if (has_flag(hero.c.flags, CF_BLIND) || !has_flag(hero.c.flags, CF_SEES_INVISIBLE)) break;
    if (is_monster_visible(*monster))
      mvaddch(monster->c.pos.y, monster->c.pos.x, monster->c.char_under);
  }
  // Cleared last, since the loop above still tests it.
  clear_flag(hero.c.flags, CF_SEES_INVISIBLE);
}

void end_blindness(int) {
  // A hero cured earlier gets no second message. When he is cured by a direct call, the fuse still
  // waiting is cancelled below.
  if (!has_flag(hero.c.flags, CF_BLIND)) return;
  cancel_fuse(end_blindness);
  // The flag goes before the room is lit, so the lighting is done for a hero who can see.
  clear_flag(hero.c.flags, CF_BLIND);
  if (hero.c.room == nullptr || !has_flag(hero.c.room->flags, ROOM_GONE))
    light_entered_room(hero.c.pos);
  show_message("the veil of darkness lifts");
}

void end_haste(int) {
  clear_flag(hero.c.flags, CF_HASTED);
  show_message("you feel yourself slowing down");
}
