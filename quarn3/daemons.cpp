// The timed routines and their save codes.
#include <chance.h>
#include <chase.h>
#include <daemons.h>
#include <item_kinds.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <rings.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>

// These routines are run by the timer lists, some every turn and some once when a delay runs out,
// and they work on the hero's record and the shared turn state. Healing and the wanderer clock
// each count turns in a global of their own and reset it when they act. The wanderer clock
// switches itself off after a success and leaves a fuse that starts it again. Since a function
// pointer means nothing in a save, a table pairs the routines with fixed codes and is searched in
// both directions.
int32_t quiet;
int32_t wander_count;

namespace {

constexpr int kHighLevel = 8;       // from here regeneration rolls
constexpr int kQuietForRolls = 3;   // quiet turns before a high level heals
constexpr int kLowLevelQuiet = 20;  // 20 - 2 x level quiet turns at low levels
constexpr int32_t kWeakFood = 150;
constexpr int32_t kHungryFood = 300;
constexpr int kFaintChance = 20;  // percent, at most
constexpr int kFaintSpread = 8;
constexpr int kFaintLeast = 4;
constexpr int kWanderRollTurns = 4;
constexpr int kWanderDie = 6;
constexpr int kWanderHit = 3;
constexpr int kWandererPause = 70;

// code, routine; the codes are those of the save file
struct RoutineCode {
  int32_t code;
  void (*routine)(int);
};
// A code already used in saves must keep its routine, and a new timed routine needs a row here to
// be stored under a code of its own.
constexpr RoutineCode kRoutineCodes[] = {
    {1, try_spawn_wanderer}, {2, regenerate_hp},         {3, digest_food},
    {4, run_monster_turns},  {5, start_wanderer_daemon}, {6, end_haste},
    {7, end_confusion},      {8, end_see_invisible},     {9, end_blindness},
};

}  // namespace

void regenerate_hp(int) {
  int32_t before = hero.stats.hp;
  int32_t q = ++quiet;
  int32_t level = hero.stats.level;
  if (level < kHighLevel) {
    // At level 1 a point returns on the 19th quiet turn, at level 7 on the 7th.
    if (q > kLowLevelQuiet - 2 * level) hero.stats.hp++;
  } else if (q >= kQuietForRolls) {
    // Level 8 gains exactly 1 point, and level 10 gains 1 to 3.
    hero.stats.hp += random_below(level - (kHighLevel - 1)) + 1;
  }
  for (ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kRingRegeneration) hero.stats.hp++;
  // The comparison is made before the cap, so a gain at full health still restarts the quiet
  // count. A regeneration ring adds its point every turn and so holds that count at 0.
  if (hero.stats.hp != before) {
    quiet = 0;
    if (hero.stats.hp > max_hp) hero.stats.hp = max_hp;
  }
}

void digest_food(int) {
  if (food_left > 0) {
    int32_t old = food_left;
    // The plain cost is 1 a turn plus what the ring on each hand takes, and the amulet gives 1
    // back.
    food_left =
        old + (has_amulet() ? 1 : 0) - compute_ring_food_cost(0) - compute_ring_food_cost(1) - 1;
    // Each warning comes only on the turn its limit is crossed: going from 150 to 149 warns of
    // weakness, going from 149 to 148 says nothing. A drop past both limits at once reports the
    // weaker state.
    if (food_left < kWeakFood && old >= kWeakFood) {
      show_message("You are starting to feel weak");
      hunger_state = 2;
    } else if (food_left < kHungryFood && old >= kHungryFood) {
      show_message("%s", terse ? "Getting hungry" : "You are starting to get hungry");
      hunger_state = 1;
    }
  }
  if (food_left > 0 || no_command > 0) return;
  // Draws of 0 to 20 faint, 21 in 100. A hero already held by no_command is not tested again.
  if (random_below(100) > kFaintChance) return;
  // The faint lasts 4 to 11 turns.
  no_command = random_below(kFaintSpread) + kFaintLeast;
  if (!terse) append_message("You feel too weak from lack of food.  ");
  show_message("You faint");
  hunger_state = 3;
  hero_running = false;
  count = 0;
}

void start_wanderer_daemon(int) { register_daemon(try_spawn_wanderer, 0, PHASE_BEFORE); }

void try_spawn_wanderer(int) {
  if (++wander_count < kWanderRollTurns) return;
  if (random_below(kWanderDie) == kWanderHit) {
    wanderer();
    // The daemon removes itself, so no wanderer is rolled for until the fuse registers it again 70
    // turns later. Otherwise it rolls on every fourth call, with 1 chance in 6.
    cancel_fuse(try_spawn_wanderer);
    register_fuse(start_wanderer_daemon, 0, kWandererPause, PHASE_BEFORE);
  }
  wander_count = 0;
}

void end_confusion(int) {
  hero.flags &= ~CF_CONFUSED;
  show_message("You feel less confused now");
}

void end_haste(int) {
  hero.flags &= ~CF_HASTED;
  show_message("You feel yourself slowing down.");
}

void end_see_invisible(int) { hero.flags &= ~CF_SEES_INVISIBLE; }

void end_blindness(int) {
  // A hero who can already see gets no message, so a second call does no harm. Cancelling the fuse
  // keeps an early cure from leaving a timer behind.
  if (!(hero.flags & CF_BLIND)) return;
  cancel_fuse(end_blindness);
  hero.flags &= ~CF_BLIND;
  // The flag is cleared first, so the room is revealed to a hero who is no longer blind.
  reveal_room_at(hero.pos);
  show_message("The veil of darkness lifts");
}

int32_t timer_routine_code(void (*routine)(int)) {
  if (routine == nullptr) return kNoRoutineCode;
  for (const RoutineCode &row : kRoutineCodes)
    if (row.routine == routine) return row.code;
  return kUnknownRoutineCode;
}

void (*timer_routine_for_code(int32_t code))(int) {
  for (const RoutineCode &row : kRoutineCodes)
    if (row.code == code) return row.routine;
  return nullptr;
}
