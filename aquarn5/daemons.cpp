// The timed routines of this game: regeneration, hunger, wandering monsters,
// the ends of timed conditions and the effects of cursed items.
#include <advanced/item_creation.h>  // pick_jug_potion
#include <chance.h>
#include <commands.h>
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <squares.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>

// Holds the routines that the timer tables call: a daemon on each turn of its phase, a fuse once
// when its turns run out. They share one signature, but most ignore the argument and work on the
// global hero and on counters such as food_left, wander_counter and scratch_count, which carry
// progress from one call to the next. Wandering monsters pass between the two tables:
// try_spawn_wanderer takes itself off the daemons and leaves a fuse for start_wanderer_daemon,
// timed by wanderer_delay. Routines that end a condition clear its flag before they test or redraw
// the hero's square.
constexpr int16_t kClassFighter = 0;
constexpr int16_t kClassMagician = 1;
constexpr int16_t kClassCleric = 2;
constexpr int16_t kClassThief = 3;
constexpr int32_t kHighLevel = 8;  // from here on regeneration comes in rolls
constexpr int32_t kRollEvery = 3;  // turns between the rolls
constexpr int32_t kRingRegeneration = 9;
constexpr int32_t kRingAddStrength = 1;

constexpr int32_t kWandererDelay = 35;
constexpr int32_t kShortestWandererDelay = 5;
constexpr int32_t kTurnsPerWandererStep = 600;
constexpr int32_t kWandererCalls = 4;
constexpr int32_t kWandererFace = 3;  // the face of a die of six that brings one
constexpr int32_t kThiefDodgeRoll = 30;

constexpr int32_t kWeakFood = 150;
constexpr int32_t kHungryFood = 300;
constexpr int32_t kFaintChance = 20;  // a draw below 100 at most this faints
constexpr int32_t kShortestFaint = 4;
constexpr int32_t kFaintSpread = 8;

constexpr int32_t kNecklaceLoss = 6;
constexpr int32_t kFumbleChance = 3;

constexpr int16_t kCausePetrification = -1;
constexpr int16_t kCauseSuffocation = -6;
constexpr int16_t kCauseStrangulation = -15;

constexpr int32_t kMagicJug = 0;
// Stands in a jug's value field in place of a potion kind; kinds start at 0, so -1 can't be
// mistaken for one.
constexpr int32_t kEmptyJug = -1;
// The potion kinds a jug fills with: phasing, clear thought, see invisible,
// healing, monster and magic detection, haste self, restore abilities, flying.
constexpr int32_t kJugPotions[] = {9, 0, 2, 3, 4, 5, 7, 8, 11};
constexpr int32_t kJugPotionCount = sizeof kJugPotions / sizeof kJugPotions[0];

// Serves the hero and monsters alike. Each call counts one turn in heal_count; the class and level
// decide how many turns must pass (limit) and how large a roll may be (step). Natural healing
// comes first, then the ring and flag bonuses, and the cap at the maximum comes last so that it
// covers them all.
void regenerate_hp(void *argument) {
  CreatureRec &c = *static_cast<CreatureRec *>(argument);
  const int32_t max_hp = c.max_stats.hp;
  const int32_t before = c.stats.hp;
  // Only an exact match leaves early. Hit points above the maximum go on, and are cut down to it
  // by the first call that changes them.
  if (before == max_hp) {
    c.heal_count = 0;
    return;
  }
  c.heal_count++;
  const int32_t level = c.stats.level;
  int32_t limit, step;
  switch (c.class_index) {
    case kClassFighter:
      // A level 3 fighter has a limit of 16 - 6 = 10, so the point comes on the 11th call, when
      // the count first exceeds it.
      limit = 16 - 2 * level;
      step = level - 5;
      break;
    case kClassMagician:
    case kClassCleric:
      limit = 8 - level;
      step = level - 3;
      break;
    case kClassThief:
      limit = 8 - level;
      step = level - 2;
      break;
    case kMonsterClass:
      limit = 16 - level;
      step = level - 6;
      break;
    default:
      if (wizard) show_message("what a strange character you are!");
      return;
  }
  // Disease and rot stop only the natural healing. heal_count keeps rising meanwhile, so a point
  // may come on the first call after the cure, and the bonuses below still apply.
  if (!has_flag(c, CF_DISEASED) && !has_flag(c, CF_ROTTING)) {
    if (level >= kHighLevel) {
      if (c.heal_count >= kRollEvery) {
        // A level 8 fighter has a step of 3 and regains 1 to 3 points on every third call.
        c.stats.hp += 1 + (step > 0 ? next_random() % step : 0);
        c.heal_count = 0;
      }
    } else if (c.heal_count > limit) {
      c.stats.hp += 1;
      c.heal_count = 0;
    }
  }
  if (&c == &hero) {
    for (const ItemRec *ring : worn_rings)
      if (ring != nullptr && ring->kind_index == kRingRegeneration) c.stats.hp++;
  }
  if (has_flag(c, CF_REGENERATES)) c.stats.hp += level / 10 + 1;
  if (c.stats.hp != before && c.stats.hp >= max_hp) {
    c.stats.hp = max_hp;
    // A monster back at full strength stops fleeing, unless it is terrified; the hero's own flags
    // are left alone.
    if (&c != &hero && !has_flag(c, CF_TERRIFIED) && has_flag(c, CF_FLEEING)) {
      clear_flag(c, CF_FLEEING);
      c.prev_pos = c.pos;
    }
  }
}

// The roll spreads over m values, the larger of the depth and the 600-turn steps played plus one.
// At depth 5 and turn 1300 the steps give 3, so m is 5 and the delay is 31 to 35. Up to m = 31 the
// floor of 5 is never needed.
int32_t wanderer_delay() {
  int32_t m = turn_counter / kTurnsPerWandererStep + 1;
  if (depth > m) m = depth;
  // Keeps the divisor of both draws above zero.
  if (m < 1) m = 1;
  if (kWandererDelay - next_random() % m < kShortestWandererDelay) return kShortestWandererDelay;
  // The second draw is fresh and may reach past 30 deep down; a fuse of no
  // turns would never fire and the wanderers would never come back.
  const int32_t delay = kWandererDelay - next_random() % m;
  return delay < kShortestWandererDelay ? kShortestWandererDelay : delay;
}

// Three calls only count; the fourth rolls the die, so a wanderer has one chance in six every four
// calls.
void try_spawn_wanderer(void *) {
  if (++wander_counter < kWandererCalls) return;
  if (next_random() % 6 == kWandererFace) {
    // A thief may slip past: with a dexterity of 15, draws 0 to 14 of 30 succeed. The daemon then
    // stays registered and counts again from zero.
    if (hero.class_index == kClassThief &&
        next_random() % kThiefDodgeRoll < get_effective_dexterity()) {
      wander_counter = 0;
      return;
    }
    // A trading post gets no monster, but the daemon still gives way to the fuse as if one had
    // come.
    if (level_type != kLevelTradingPost) wanderer();
    stop_daemon(try_spawn_wanderer);
    register_fuse(start_wanderer_daemon, nullptr, wanderer_delay(), kPhaseBefore);
  }
  wander_counter = 0;
}

void digest_food(void *) {
  const int32_t state_before = hunger_state;
  if (food_left > 0) {
    int32_t use = load_food_cost;
    for (int32_t relic : relic_in_use)
      if (relic != 0) use++;
    for (int slot = 0; slot < kRingSlots; slot++) use += compute_ring_food_cost(slot);
    // Food must run down on every call, even if the ring costs bring the sum to zero or below.
    if (use < 1) use = 1;
    const int32_t old = food_left;
    food_left -= use;
    // Comparing the old and new amounts gives each warning once, on the call that crosses the
    // line: 301 less 2 warns of hunger, the next call does not. Weakness is tested first so that a
    // use crossing both lines reports the worse state.
    if (old >= kWeakFood && food_left < kWeakFood) {
      show_message("You are starting to feel weak");
      running = false;
      hunger_state = 2;
    } else if (old >= kHungryFood && food_left < kHungryFood) {
      show_message("%s", opt_terse ? "Getting hungry" : "You are starting to get hungry");
      running = false;
      hunger_state = 1;
    }
  }
  if (food_left <= 0) {
    // No new faint starts while the hero is already unable to act. Otherwise draws 0 to 20 faint,
    // 21 in 100, for 4 to 11 turns.
    if (no_command != 0 || next_random() % 100 > kFaintChance) return;
    no_command = kShortestFaint + next_random() % kFaintSpread;
    if (!opt_terse) append_message("You feel too weak from lack of food.  ");
    show_message("You faint");
    running = false;
    repeat_count = 0;
    hunger_state = 3;
  }
  if (hunger_state != state_before) update_encumbrance(true);
  check_overload(nullptr);
}

void end_scratch_weakness(void *) {
  // Each firing takes off one scratch. With two outstanding the first leaves the flag set, and the
  // second clears it; dexterity recovery is called for both.
  if (--scratch_count < 1) {
    clear_flag(hero, CF_SCRATCHED);
    scratch_count = 0;
  }
  recover_dexterity(true);
}

void end_gas_effects(void *) {
  // Confusion or blindness with a fuse of its own still pending outlasts the gas, and that fuse
  // ends it later.
  if (locate_fuse_slot(end_confusion) == nullptr) clear_flag(hero, CF_CONFUSED);
  if (locate_fuse_slot(end_blindness) == nullptr) clear_flag(hero, CF_BLIND);
  reveal_room_at(hero.pos);
  show_message("Your throat and eyes return to normal");
}

// Whether `list` holds the very record `jug` as an empty alchemy jug; the
// jug is never read before it is found (it may be gone).
static ItemRec *find_empty_jug(ListNode *list, const void *jug) {
  for (ListNode *node = list; node != nullptr; node = node->next) {
    if (node->data != jug) continue;
    ItemRec *item = static_cast<ItemRec *>(node->data);
    // The address alone is not enough: the record found there may be another item or a jug already
    // filled, and neither may be overwritten.
    if (item->class_char == ';' && item->kind_index == kMagicJug && item->value == kEmptyJug)
      return item;
  }
  return nullptr;
}

// Looks in the pack, then on the floor of the level, since the jug may have been dropped after the
// fuse was set. A jug found in neither is quietly given up.
void refill_magic_jug(void *jug) {
  ItemRec *found = find_empty_jug(hero.pack, jug);
  if (found == nullptr) found = find_empty_jug(level_items, jug);
  if (found == nullptr) return;
  found->value = pick_jug_potion();
}

int32_t pick_jug_potion() { return kJugPotions[next_random() % kJugPotionCount]; }

void regain_lost_strength(void *) {
  // A recorded loss is given back exactly and then forgotten. With none recorded, strength is set
  // afresh: a maximum of 16 and a ring bonus of 1 give 17.
  if (lost_strength != 0) {
    change_strength(lost_strength);
    lost_strength = 0;
  } else {
    hero.stats.str = static_cast<int16_t>(hero.max_stats.str + sum_ring_bonus(kRingAddStrength));
  }
  update_encumbrance(true);
}

void loosen_weapon_grip(void *) {
  if (wielded_weapon == nullptr || wielded_weapon->class_char == ',') return;
  if (next_random() % 100 >= kFumbleChance) return;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    if (node->data == wielded_weapon) {
      // The node may be unlinked and freed by the drop, so the loop must end here without reading
      // its next pointer. A given node also skips the prompt and the square test of drop_command,
      // though release_item_check may still refuse.
      drop_command(node);
      break;
    }
  }
  running = false;
}

// Clears a timed condition of the hero and says so.
static void end_condition(uint32_t flag, const char *text) {
  clear_flag(hero, flag);
  show_message("%s", text);
}

void end_confusion(void *) { end_condition(CF_CONFUSED, "You feel less confused now"); }

void clear_timed_flag(void *) { clear_flag(hero, CF_SICKENED); }

void end_blue_aura(void *) {
  end_condition(CF_CONFUSION_PROOF, "The blue aura about your head fades away.");
}

void end_dizziness(void *) {
  end_condition(CF_PASSES_WALLS, "Your dizzy feeling leaves you.");
  // The flag is already cleared, so the test judges the hero as an ordinary walker; if he may not
  // stand where he is, he dies there.
  if (!can_step_onto(hero.pos.y, hero.pos.x, kSeenMode, &hero))
    show_death_screen(kCausePetrification);
}

void end_levitation(void *) {
  end_condition(CF_FLYING, "You regain your normal weight");
  running = false;
}

void end_blindness(void *) {
  // The hero may have been cured already; then nothing is redrawn or announced.
  if (!has_flag(hero, CF_BLIND)) return;
  // Its own slot is already free when it fires: only a fuse still pending
  // (or the one a cure comes before) is taken out.
  cancel_fuse(end_blindness);
  clear_flag(hero, CF_BLIND);
  reveal_room_at(hero.pos);
  show_message("The veil of darkness lifts");
}

void end_haste(void *) { end_condition(CF_HASTED, "You feel yourself slowing down."); }

void end_slowness(void *) { end_condition(CF_SLOWED, "You feel yourself speeding up."); }

void die_of_suffocation(void *) { show_death_screen(kCauseSuffocation); }

void end_dancing(void *) { end_condition(CF_DANCING, "Your feet take a break.....whew!"); }

void tighten_necklace(void *) {
  // With 20 hit points and no healing, calls leave 14, 8 and 2, and the fourth kills.
  hero.stats.hp -= kNecklaceLoss;
  if (hero.stats.hp <= 0) show_death_screen(kCauseStrangulation);
}

void search_every_turn(void *) { search_surroundings(false, false); }
