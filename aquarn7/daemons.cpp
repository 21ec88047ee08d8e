// The timed routines of this game that the fuse and daemon tables call, and
// the table of their save codes.
#include <chance.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <records.h>
#include <rings.h>
#include <rooms.h>
#include "game_state.h"
#include "files.h"
#include <squares.h>
#include <status.h>
#include <timers.h>
#include "turn_state.h"
#include <waking.h>
#include <wizard.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

// Does what falls due on the turn tick: healing, digestion, point regain, the ends of timed
// conditions and the harm some items do. A daemon runs until it is stopped, while a fuse is used
// up when it fires, so the point regainers and recharge_relic register themselves again to keep
// going. Items arrive as bare pointers kept for many turns, so restore_one_charge and
// refill_magic_jug first look for theirs in the pack and on the level. The table at the end turns
// routine pointers into numbers and back for saving.
int32_t hunger_state = 1;
int32_t load_level = 1;
int32_t lost_strength = 0;
int32_t food_left = kFoodAtStart;
// Calls of try_spawn_wanderer since its last roll; it rolls when this reaches 4.
int32_t wander_counter = 0;
int32_t spell_points_used = 0;
int32_t chant_points_used = 0;
int32_t prayer_points_used = 0;

namespace {

constexpr int32_t kWeakFood = 100;
constexpr int32_t kHungryFood = 200;
constexpr int32_t kNormalFood = 1400;
constexpr int32_t kHungerNormal = 1;
constexpr int32_t kHungerHungry = 2;
constexpr int32_t kHungerWeak = 3;
constexpr int32_t kHungerFainting = 4;
constexpr int32_t kRingRegeneration = 9;
constexpr int32_t kRingFireResistance = 21;
constexpr int32_t kRingWarmth = 22;
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kQuillOfTilvex = 13;
constexpr int32_t kQuillMostCharges = 160;
constexpr int16_t kStarvation = -18;
constexpr int16_t kSuffocation = -6;
constexpr int16_t kStrangulation = -15;
constexpr int16_t kArtifactWrath = -17;
constexpr int16_t kPetrification = -1;

// Compares addresses and never reads through `item`, so a caller can ask about an item that may be
// gone before touching its fields.
bool holds_item(const ListNode *list, const ItemRec *item) {
  for (; list != nullptr; list = list->next)
    if (list->data == item) return true;
  return false;
}

// Whether an item a fuse kept is still in play: in the pack or on the level.
bool item_still_exists(const ItemRec *item) {
  return item != nullptr && (holds_item(hero.pack, item) || holds_item(level_items, item));
}

// A spent-points counter gives one back and the fuse comes again after a
// wait that shortens with the level and the prime ability.
void regain_points(int32_t &used, int32_t ability, TimerRoutine self) {
  if (used > 0) used--;
  // Never under 5 turns: with an ability of 17, level 10 waits 20 and level 25 or higher waits 5.
  const int32_t wait = std::max(std::max(30 - hero.stats.level, 5) - std::max(17 - ability, 0), 5);
  // Registered even when nothing is spent, so the fuse is already running when points are next
  // used.
  register_fuse(self, nullptr, wait, kPhaseAfter);
}

// `threshold` matters below level 8, where heal_count must exceed it; `roll` matters from level 8
// on, as the range of the random part of the healing.
struct Regeneration {
  int32_t threshold;
  int32_t roll;
};

// How fast a class heals at a level; false for a class that does not.
bool regeneration_for(int16_t class_index, int32_t level, Regeneration *r) {
  // A level 3 fighter gets threshold 10 and heals on the 11th call, a level 3 magician 5 and heals
  // on the 6th. The rolls would be zero or negative at low levels, but are used from level 8 on,
  // where the smallest is 2.
  switch (class_index) {
    case kFighter:
    case kRanger:
    case kPaladin:
      *r = {16 - 2 * level, level - 5};
      return true;
    case kMagician:
    case kCleric:
    case kDruid:
      *r = {8 - level, level - 3};
      return true;
    case kThief:
    case kAssassin:
    case kMonk:
      *r = {8 - level, level - 2};
      return true;
    case kMonsterClass:
      *r = {16 - level, level - 6};
      return true;
    default:
      return false;
  }
}

void stop_everything_for_hunger() {
  running = false;
  // Drops keys typed ahead, so that moves entered before the warning are not carried out after it.
  if (opt_flush) flushinp();
  repeat_count = 0;
}

// The first pack relic of a kind, or null.
ItemRec *pack_relic(int32_t kind) {
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (item->class_char == RELIC && item->kind_index == kind) return item;
  }
  return nullptr;
}

void redraw_surroundings() { reveal_room_at(hero.pos); }

}  // namespace

// The wait shrinks as turns pass or the hero goes deeper. On turn 6000 at depth 3 `most` is 11, so
// the wait is at least 60 turns. The first roll serves just to choose the floor of 5; the wait
// itself comes from a second roll.
int32_t wanderer_delay() {
  const int32_t most = std::max(turn_counter / 600 + 1, depth);
  const int32_t first = random_below(most);
  if (70 - first < 5) return 5;
  return 70 - random_below(most);
}

void try_spawn_wanderer(void *) {
  // Three calls in four stop here. A roll that fails below sets the counter back to 0, so the next
  // one comes four calls later.
  if (++wander_counter < 4) return;
  if (random_below(6) != 3) {
    wander_counter = 0;
    return;
  }
  // A thief or assassin may avert the monster: an effective dexterity of 18 does so on 18 rolls in
  // 30.
  if ((hero.class_index == kThief || hero.class_index == kAssassin) &&
      random_below(30) < get_effective_dexterity()) {
    wander_counter = 0;
    return;
  }
  if (level_type != LEVEL_TRADING_POST) wanderer();
  // The daemon gives up its own slot and leaves a fuse in its place, so no wanderer is rolled for
  // while the fuse counts down. This happens at a trading post too, where no monster is made.
  stop_daemon(try_spawn_wanderer);
  register_fuse(start_wanderer_daemon, nullptr, wanderer_delay(), kPhaseBefore);
  wander_counter = 0;
}

// `argument` is the creature to heal, hero or monster, and must not be null.
void regenerate_hp(void *argument) {
  CreatureRec *c = static_cast<CreatureRec *>(argument);
  const int32_t most = c->max_stats.hp;
  if (c->stats.hp == most) {
    c->heal_count = 0;
    return;
  }
  c->heal_count++;
  const int32_t level = c->stats.level;
  Regeneration r{};
  // An unknown class leaves before the ring and flag healing below as well.
  if (!regeneration_for(c->class_index, level, &r)) {
    if (wizard) show_message("what a strange character you are!");
    return;
  }
  const int32_t before = c->stats.hp;
  // Disease and rotting hold back natural healing but not the ring or CF_REGENERATES. heal_count
  // goes on rising meanwhile, so healing can follow on the first call after the cure.
  if (!has_flag(*c, CF_DISEASED) && !has_flag(*c, CF_ROTTING)) {
    if (level < 8) {
      if (c->heal_count > r.threshold) {
        c->stats.hp += 1;
        c->heal_count = 0;
      }
    } else if (c->heal_count >= 3) {
      // A level 10 fighter has roll 5 and so wins back 1 to 5 points on every third call.
      c->stats.hp += 1 + random_below(r.roll);
      c->heal_count = 0;
    }
  }
  if (c == &hero)
    for (const ItemRec *ring : worn_rings)
      if (ring != nullptr && ring->kind_index == kRingRegeneration) c->stats.hp += 1;
  if (has_flag(*c, CF_REGENERATES)) c->stats.hp += level / 10 + 1;
  if (c->stats.hp != before && c->stats.hp >= most) {
    c->stats.hp = most;
    // Reached on the call that brings a monster to its maximum, since one already there returns at
    // the top. It then stops fleeing unless terrified.
    if (c != &hero && !has_flag(*c, CF_TERRIFIED) && has_flag(*c, CF_FLEEING)) {
      clear_flag(*c, CF_FLEEING);
      c->prev_pos = c->pos;
    }
  }
}

void digest_food(void *) {
  if (hero.action == 'e') return;
  const int32_t state_before = hunger_state;
  if (food_left > 0) {
    // Load 2 with one relic in use and no rings burns 3 units a call.
    int32_t burn = load_level;
    for (int32_t in_use : relic_in_use)
      if (in_use != 0) burn++;
    for (int32_t slot = 0; slot < kRingSlots; ++slot)
      if (worn_rings[slot] != nullptr) burn += compute_ring_food_cost(slot);
    // Keeps food running down whatever the ring costs add up to.
    if (burn < 1) burn = 1;
    const int32_t before = food_left;
    food_left -= burn;
    // Comparing the amounts before and after gives one warning per mark on the way down, even if
    // the burn skips the mark itself: 201 less 3 is 198, which still counts as passing 200.
    if (food_left < kWeakFood && before >= kWeakFood) {
      show_message("You are starting to feel weak");
      stop_everything_for_hunger();
      hunger_state = kHungerWeak;
    } else if (food_left < kHungryFood && before >= kHungryFood) {
      show_message("%s", opt_terse ? "Getting hungry" : "You are starting to get hungry");
      running = false;
      hunger_state = kHungerHungry;
    } else if (food_left < kNormalFood && before >= kNormalFood) {
      hunger_state = kHungerNormal;
    }
  } else {
    // With no food left, a hero who is not already helpless gets past this on 21 rolls in 100.
    if (hero.action == kActionHelpless || random_below(100) > 20) return;
    // Starvation can strike only a hero who has fainted before, on 1 roll in 20, so the first
    // faint never kills.
    if (hunger_state == kHungerFainting && random_below(20) == 7) show_death_screen(kStarvation);
    hero.action = kActionHelpless;
    // Helpless for 4 to 11 times the hero's movement cost.
    hero.delay = static_cast<int16_t>((4 + random_below(8)) * movement(&hero));
    if (!opt_terse) append_message("You feel too weak from lack of food. ");
    show_message("You faint");
    stop_everything_for_hunger();
    hunger_state = kHungerFainting;
  }
  if (hunger_state != state_before) {
    update_encumbrance(true, &hero);
    draw_status_line(true);
  }
  check_overload(nullptr);
}

void regain_spell_points(void *) {
  regain_points(spell_points_used, hero.stats.intel, regain_spell_points);
}
void regain_chant_points(void *) {
  regain_points(chant_points_used, hero.stats.wis, regain_chant_points);
}
void regain_prayer_points(void *) {
  regain_points(prayer_points_used, hero.stats.wis, regain_prayer_points);
}

// First pays back all the strength drained, then adds the fuse's own amount. That amount is an
// integer carried in the pointer and must not be dereferenced; 0 means there is nothing to add.
void regain_lost_strength(void *amount) {
  if (lost_strength != 0) {
    change_strength(lost_strength);
    lost_strength = 0;
  }
  const int32_t gain = timer_integer(amount);
  if (gain > 0) {
    // The gain stops at the maximum plus ring bonus but never lowers strength: 15 plus 4 with a
    // limit of 17 gives 17, while 19 with a limit of 18 stays 19.
    const int32_t most = hero.max_stats.str + sum_ring_bonus(kRingAddStrength);
    hero.stats.str = static_cast<int16_t>(
        std::min(hero.stats.str + gain, std::max<int32_t>(most, hero.stats.str)));
  }
  update_encumbrance(true, &hero);
}

void search_every_turn(void *) { search_surroundings(false, 0); }

void end_fire_resistance(void *) {
  // The worn ring gives the same resistance, so the flag must outlast the potion.
  if (hero_wears_ring(kRingFireResistance)) return;
  clear_flag(hero, CF_FIRE_RESISTANT);
  show_message("Your feeling of fire resistance leaves you");
}

void end_cold_resistance(void *) {
  if (hero_wears_ring(kRingWarmth)) return;
  clear_flag(hero, CF_COLD_RESISTANT);
  show_message("Your feeling of warmth leaves you");
}

void loosen_weapon_grip(void *) {
  ItemRec *weapon = wielded_weapon;
  if (weapon == nullptr || (weapon->item_flags & IF_CURSED) != 0 || weapon->class_char == RELIC)
    return;
  // A 3 in 100 chance per call; cursed weapons and relics have already been ruled out.
  if (random_below(100) >= 3) return;
  ListNode *node = hero.pack;
  while (node != nullptr && node->data != weapon) node = node->next;
  if (node == nullptr) return;
  const int under = map_char(hero.pos.y, hero.pos.x);
  // Zero is tested first because strchr would match it with the string's terminator and let the
  // drop go ahead.
  if (under == 0 || strchr("!\"#)*,./:;=?]", under) == nullptr) return;
  drop_command(node);
  running = false;
}

void tighten_necklace(void *) {
  hero.stats.hp -= 6;
  if (hero.stats.hp <= 0) show_death_screen(kStrangulation);
}

void demand_relic_gold(void *relic) {
  // Comes before the payment, so the warning is given as the last gold piece is taken. From the
  // next call on, an empty purse costs a hit point instead.
  if (purse == 1) {
    char text[kPathSize];
    snprintf(text, sizeof text, "%s", describe_item(static_cast<const ItemRec *>(relic), true));
    // The cast matters: toupper is undefined for a negative char.
    text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
    show_message("%s demand you find more gold", text);
  }
  if (purse > 0) {
    purse--;
    return;
  }
  hero.stats.hp -= 1;
  if (hero.stats.hp <= 0) show_death_screen(kArtifactWrath);
}

void restore_one_charge(void *relic) {
  ItemRec *item = static_cast<ItemRec *>(relic);
  if (!item_still_exists(item)) return;
  // Lifts an empty item to one charge; an item that still has charges gains nothing.
  if (item->value <= 0) item->value = 1;
}

void recharge_relic(void *relic) {
  // The quill is looked up by kind and `relic` is merely passed on. Without a quill in the pack
  // the fuse is not registered again and the recharging ends.
  ItemRec *quill = pack_relic(kQuillOfTilvex);
  if (quill == nullptr) return;
  if (quill->value < kQuillMostCharges) quill->value++;
  register_fuse(recharge_relic, relic, hero.class_index == kMagician ? 4 : 8, kPhaseAfter);
}

void end_confusion(void *) {
  clear_flag(hero, CF_CONFUSED);
  show_message("You feel less confused now");
}

void die_of_suffocation(void *) { show_death_screen(kSuffocation); }

void end_blindness(void *) {
  if (!has_flag(hero, CF_BLIND)) return;
  // Removes a fuse still waiting when blindness is ended early; left in place, it could cut short
  // a later blindness.
  cancel_fuse(end_blindness);
  clear_flag(hero, CF_BLIND);
  redraw_surroundings();
  show_message("The veil of darkness lifts");
}

void clear_timed_flag(void *) { clear_flag(hero, CF_SICKENED); }

void end_dancing(void *) {
  clear_flag(hero, CF_DANCING);
  show_message("Your feet take a break.....whew!");
}

void end_gas_effects(void *) {
  // Confusion or blindness with a fuse of its own has another end coming, so the gas clears just
  // the conditions that have none.
  if (locate_fuse_slot(end_confusion) == nullptr) clear_flag(hero, CF_CONFUSED);
  if (locate_fuse_slot(end_blindness) == nullptr) clear_flag(hero, CF_BLIND);
  redraw_surroundings();
  show_message("Your throat and eyes return to normal");
}

void end_haste(void *) {
  clear_flag(hero, CF_HASTED);
  show_message("You feel yourself slowing down.");
}

void end_slowness(void *) {
  clear_flag(hero, CF_SLOWED);
  show_message("You feel yourself speeding up.");
}

void end_blue_aura(void *) {
  clear_flag(hero, CF_CONFUSION_PROOF);
  show_message("The blue aura about your head fades away.");
}

void end_dizziness(void *) {
  // Must go before can_step_onto is asked about the hero's own square, which is now judged without
  // the power to pass walls.
  clear_flag(hero, CF_PASSES_WALLS);
  show_message("Your dizzy feeling leaves you.");
  if (!can_step_onto(hero.pos.y, hero.pos.x, 2, &hero)) show_death_screen(kPetrification);
}

void end_levitation(void *) {
  clear_flag(hero, CF_FLYING);
  show_message("You regain your normal weight");
  running = false;
}

void end_skill_boost(void *) {
  if (hero.stats.level_boost == 0) return;
  hero.stats.level -= hero.stats.level_boost;
  // Zeroed so that a second call cannot take the boost off the level again.
  hero.stats.level_boost = 0;
  show_message("You feel your normal skill level return.");
  draw_status_line(true);
}

void end_bluish_skin(void *) {
  clear_flag(hero, CF_LIGHTNING_RESISTANT);
  show_message("Your skin looses its bluish tint");
}

void refill_magic_jug(void *jug) {
  ItemRec *item = static_cast<ItemRec *>(jug);
  if (!item_still_exists(item)) return;
  // A value of -1 marks an empty jug; one that already holds a potion keeps it.
  if (item->class_char != MISC_MAGIC || item->kind_index != kAlchemyJug || item->value != -1)
    return;
  item->value = pick_jug_potion();
}

namespace {

// The timed routines by save code; entry 0 is no routine.
constexpr TimerRoutine kTimerRoutines[kTimerCodes + 1] = {
    nullptr,                  // 0
    try_spawn_wanderer,       // 1
    regenerate_hp,            // 2
    digest_food,              // 3
    search_as_thief,          // 4
    demand_relic_gold,        // 5
    search_every_turn,        // 6
    teleport_at_random,       // 7
    loosen_weapon_grip,       // 8
    tighten_necklace,         // 9
    end_confusion,            // 10
    start_wanderer_daemon,    // 11
    regain_spell_points,      // 12
    regain_chant_points,      // 13
    regain_prayer_points,     // 14
    end_disease,              // 15
    clear_timed_flag,         // 16
    regain_lost_strength,     // 17
    end_dancing,              // 18
    die_of_suffocation,       // 19
    check_overload,           // 20
    end_invisibility,         // 21
    end_gas_effects,          // 22
    end_blindness,            // 23
    change_hero_class,        // 24
    restore_one_charge,       // 25
    recharge_relic,           // 26
    end_haste,                // 27
    end_slowness,             // 28
    end_blue_aura,            // 29
    end_see_invisible,        // 30
    end_dizziness,            // 31
    end_levitation,           // 32
    end_invisibility_tingle,  // 33
    end_skill_boost,          // 34
    end_fire_resistance,      // 35
    end_cold_resistance,      // 36
    end_bluish_skin,          // 37
    refill_magic_jug,         // 38
};

}  // namespace

// The code is the routine's row in the table, so moving or inserting rows would make existing
// saves restore the wrong routines; new ones belong at the end. A routine without a row gives
// kUncodedTimerRoutine.
int32_t timer_save_code(TimerRoutine routine) {
  if (routine == nullptr) return kNoTimerRoutine;
  for (int32_t code = 1; code <= kTimerCodes; ++code)
    if (kTimerRoutines[code] == routine) return code;
  return kUncodedTimerRoutine;
}

TimerRoutine timer_routine_for_code(int32_t code, bool *valid) {
  *valid = code >= 0 && code <= kTimerCodes;
  // Code 0 is valid and also gives null, so callers must check `valid` to tell an empty slot from
  // a bad code.
  return *valid ? kTimerRoutines[code] : nullptr;
}
