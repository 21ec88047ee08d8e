// Potions: the quaff command, the effect of every potion kind, the ability
// changes and restorations, haste and slowness, and the use time of items.
#include <chance.h>
#include <combat.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <status.h>
#include "windows.h"
#include <timers.h>
#include "turn_state.h"

#include <algorithm>

namespace {

// Carries out potions, from the quaff command to the changes they make to the hero. Quaffing takes
// two calls of apply_potion_effect: the first has begin_item_use choose an entry and set the
// hero's action and delay, and the second takes that entry out of the pack, applies its effect and
// frees it. Timed effects pair a hero flag with a fuse, and a flag without its fuse is treated as
// lasting. The detection potions share overlay_window as a scratch layer, which is cleared, marked
// and then laid over the view. The ability routines keep ring bonuses apart from the hero's own
// scores.
constexpr int32_t kRingSustainAbility = 2;
constexpr int32_t kRingExtraSight = 4;
constexpr int32_t kRingDexterity = 7;
constexpr int32_t kRingAddIntelligence = 13;
constexpr int32_t kRingIncreaseWisdom = 14;
constexpr int32_t kRingFreeAction = 24;
// Stands for an ability with no ring to set aside, so its bonus counts as 0.
constexpr int32_t kNoRing = -1;

constexpr int32_t kLowestAbility = 3;
constexpr int32_t kHighestAbility = 25;
constexpr int kAbilities = 6;

constexpr int16_t kActionQuaff = 'q';
constexpr int16_t kActionUseMagic = 21;

constexpr int16_t kCausePoison = -4;
constexpr int16_t kCauseCursedPotion = -7;
constexpr int16_t kCausePoorHealth = -11;
constexpr int16_t kCauseArtifact = -17;

// Miscellaneous magic and relic kinds that have a use time.
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kBeakerOfPotions = 1;
constexpr int32_t kBookOfSpells = 2;
constexpr int32_t kChimeOfOpening = 5;
constexpr int32_t kChimeOfHunger = 6;
constexpr int32_t kDrumsOfPanic = 9;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;
constexpr int32_t kDravelsOintment = 15;
constexpr int32_t kBookOfSkills = 21;
constexpr int32_t kRelicAmuletOfZalvek = 6;
constexpr int32_t kRelicMandolin = 7;
constexpr int32_t kRelicHorn = 8;
constexpr int32_t kRelicEye = 11;
constexpr int32_t kRelicQuill = 13;
constexpr int32_t kRelicRingOfSurtur = 15;

constexpr int32_t kEyeOfVecnaCost = 35;

using AbilityRoutine = void (*)(int32_t amount);

// Indexed by a gain ability potion's value.
constexpr AbilityRoutine change_routines[kAbilities] = {
    change_intelligence, announce_strength_change, change_wisdom,
    change_dexterity,    change_constitution,      change_charisma,
};

// Strength comes back through regain_lost_strength, called apart.
constexpr AbilityRoutine recover_routines[kAbilities] = {
    recover_intelligence, nullptr,          recover_wisdom, recover_dexterity,
    recover_constitution, recover_charisma,
};

void *integer_argument(int32_t value) {
  return reinterpret_cast<void *>(static_cast<intptr_t>(value));
}

// Saturates at the 16-bit limits, so an oversized delay or score does not wrap round to a negative
// number.
int16_t clamp16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// One action of the hero, in ticks.
int16_t hero_ticks(int32_t actions) { return clamp16(actions * movement(&hero)); }

// Changes an ability with the worn rings' bonus of `ring_kind` set aside.
void change_ability(int16_t &value, int16_t &maximum, int32_t ring_kind, int32_t amount,
                    const char *lower, const char *higher) {
  const int32_t bonus = ring_kind == kNoRing ? 0 : sum_ring_bonus(ring_kind);
  // Limits and maximum apply to the score without rings: value 16 with a ring bonus of 2 and
  // amount 1 gives base 15, so 17 is stored and the maximum is raised to 15 if it was lower. The
  // stored value can therefore pass kHighestAbility by the ring's bonus.
  int32_t base = value - bonus;
  show_message("%s", amount < 0 ? lower : higher);
  base = std::clamp(base + amount, kLowestAbility, kHighestAbility);
  if (base > maximum) maximum = static_cast<int16_t>(base);
  value = clamp16(base + bonus);
}

// Brings an ability back toward its maximum, the rings' bonus set aside.
void recover_ability(int16_t &value, int16_t maximum, int32_t ring_kind, int32_t amount) {
  if (amount <= 0) return;
  const int32_t bonus = ring_kind == kNoRing ? 0 : sum_ring_bonus(ring_kind);
  // The maximum holds no ring bonus, so it is compared with the bare score: value 12, bonus 2 and
  // amount 1 give base 11, and 13 is stored if the maximum is at least 11.
  int32_t base = value - bonus + amount;
  if (base >= maximum) base = maximum;
  value = clamp16(base + bonus);
}

// An identify of 0 leaves the kind as it was; a kind already known is never made unknown here.
void mark_known(int32_t kind, int32_t identify) {
  if (identify != 0) potion_known[kind] = true;
}

void strange_feeling() { show_message("You have a strange feeling for a moment, then it passes."); }

// A potion's duration: lengthens the running fuse, or starts it and sets the flag.
void lengthen_or_start(TimerRoutine routine, uint32_t flag, int32_t turns) {
  // The flag alone decides, not the fuse. lengthen_timed_flag turns away a flag that has no fuse
  // before it gets here.
  if (has_flag(hero, flag)) {
    extend_fuse(routine, turns);
  } else {
    register_fuse(routine, nullptr, turns, kPhaseAfter);
    set_flag(hero, flag);
  }
}

// Besides curing confusion, this gives proof against it, which is either timed by end_blue_aura or
// lasting when the flag stands without that fuse.
void clear_thought(bool cursed, bool blessed) {
  if (cursed) {
    confuse_hero();
    return;
  }
  if (blessed) {
    // Dropping the fuse while the flag is set below makes the protection lasting; a later plain
    // potion then finds no fuse and reaches the "continues to glow" case.
    cancel_fuse(end_blue_aura);
    show_message("A strong blue aura surrounds your head.");
  } else if (!has_flag(hero, CF_CONFUSION_PROOF)) {
    register_fuse(end_blue_aura, nullptr, 50, kPhaseAfter);
    show_message("A faint blue aura surrounds your head.");
  } else if (locate_fuse_slot(end_blue_aura) != nullptr) {
    extend_fuse(end_blue_aura, 50);
    show_message("Your blue aura brightens for a moment.");
  } else {
    show_message("Your blue aura continues to glow strongly.");
  }
  set_flag(hero, CF_CONFUSION_PROOF);
  if (has_flag(hero, CF_CONFUSED)) {
    // The fuse must go along with the flag, or end_confusion would still go off later for a
    // confusion already cured.
    cancel_fuse(end_confusion);
    clear_flag(hero, CF_CONFUSED);
    show_message("You feel less confused now");
  }
}

void gain_ability(int32_t ability, bool cursed, bool blessed, int32_t identify) {
  // The ring guards only against the cursed potion. The range check must come before the table
  // lookup, since ability is the potion's own value and indexes change_routines directly.
  if ((cursed && hero_wears_ring(kRingSustainAbility)) || ability < 0 || ability >= kAbilities) {
    show_message("Nothing seems to happen.");
    return;
  }
  // A cursed potion takes 1 point, a blessed one adds 3 and a plain one adds 1.
  change_routines[ability](cursed ? -1 : blessed ? 3 : 1);
  mark_known(kPotionGainAbility, identify);
}

void see_invisible(bool cursed, bool blessed) {
  constexpr int32_t kTurns = 850;
  if (cursed) {
    // A hero with a blindness fuse running gets 850 more turns on it rather than a second fuse.
    if (locate_fuse_slot(end_blindness) != nullptr) {
      extend_fuse(end_blindness, kTurns);
    } else {
      show_message("A cloak of darkness falls around you.");
      set_flag(hero, CF_BLIND);
      register_fuse(end_blindness, nullptr, kTurns, kPhaseAfter);
      reveal_room_at(hero.pos);
    }
    return;
  }
  // A blessed potion lasts 2550 turns, a plain one 850.
  const int32_t turns = blessed ? 3 * kTurns : kTurns;
  if (!has_flag(hero, CF_SEES_INVISIBLE)) {
    set_flag(hero, CF_SEES_INVISIBLE);
    show_message("Your eyes begin to tingle.");
    register_fuse(end_see_invisible, nullptr, turns, kPhaseAfter);
    reveal_room_at(hero.pos);
  } else if (locate_fuse_slot(end_see_invisible) != nullptr) {
    extend_fuse(end_see_invisible, turns);
  }
  end_blindness(nullptr);
}

void healing(bool cursed, bool blessed, int32_t identify) {
  const int32_t hit_die =
      class_kind_table[std::clamp<int32_t>(hero.class_index, 0, kHeroClasses)].hit_die;
  const int32_t level = hero.stats.level;
  if (cursed) {
    show_message("You feel worse now.");
    // The loss grows with level: at level 5 with a hit die of 8 it is roll_dice(5, 8), and it can
    // kill.
    hero.stats.hp -= roll_dice(level, hit_die);
    if (hero.stats.hp <= 0) show_death_screen(kCausePoison);
    return;
  }
  // One die more than the level is rolled, at full size only when blessed: level 5 and hit die 8
  // give roll_dice(6, 4), or roll_dice(6, 8) when blessed.
  hero.stats.hp += roll_dice(level + 1, blessed ? hit_die : hit_die / 2);
  // Healing past the maximum raises it by a single point, however large the excess: hp 38 of 40
  // healed by 10 becomes 41 of 41.
  if (hero.stats.hp > hero.max_stats.hp) {
    hero.max_stats.hp += 1;
    hero.stats.hp = hero.max_stats.hp;
  }
  show_message("You begin to feel %sbetter.", blessed ? "much " : "");
  if (blessed && has_flag(hero, CF_CONFUSED)) {
    cancel_fuse(end_confusion);
    end_confusion(nullptr);
  }
  end_blindness(nullptr);
  mark_known(3, identify);
}

// With no monsters on the level the hero only gets the strange feeling, and the potion stays
// unidentified.
void monster_detection(int32_t identify) {
  if (monster_list == nullptr) {
    strange_feeling();
    return;
  }
  show_message("You begin to sense the presence of monsters.");
  // The window is shared by the detection potions, so marks left by an earlier one must be wiped
  // before new ones are drawn.
  werase(overlay_window);
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (has_flag(*monster, CF_UNDETECTABLE)) continue;
    mvwaddch(overlay_window, monster->pos.y, monster->pos.x,
             static_cast<chtype>(static_cast<unsigned char>(monster->letter)));
    // Sensing a monster that is not awake also ends its lurking, so this potion changes the
    // monsters as well as the display.
    if (!has_flag(*monster, CF_AWAKE)) clear_flag(*monster, CF_LURKING);
  }
  show_detection_display();
  mark_known(4, identify);
}

// The bad signs are tested first, so a weapon with +2 to hit and -1 damage gets '<'. Bonuses count
// only for weapons; other items go by their cursed and blessed flags, and '$' marks magic that is
// neither.
char magic_mark(const ItemRec *item) {
  const bool weapon = item->class_char == WEAPON;
  if ((item->item_flags & IF_CURSED) != 0 ||
      (weapon && (item->hit_bonus < 0 || item->damage_bonus < 0)))
    return '<';
  if ((item->item_flags & IF_BLESSED) != 0 ||
      (weapon && (item->hit_bonus > 0 || item->damage_bonus > 0)))
    return '>';
  return '$';
}

void magic_detection(int32_t identify) {
  werase(overlay_window);
  bool drawn = false;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (!is_item_magic(item)) continue;
    mvwaddch(overlay_window, item->pos.y, item->pos.x, static_cast<chtype>(magic_mark(item)));
    drawn = true;
  }
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (has_flag(*monster, CF_UNDETECTABLE)) continue;
    // Carried items are marked at the carrier's square, so with several magic items there the last
    // in the pack decides the mark shown.
    for (ListNode *held = monster->pack; held != nullptr; held = held->next) {
      const ItemRec *item = static_cast<const ItemRec *>(held->data);
      if (!is_item_magic(item)) continue;
      mvwaddch(overlay_window, monster->pos.y, monster->pos.x,
               static_cast<chtype>(magic_mark(item)));
      drawn = true;
    }
  }
  // Finding nothing leaves the kind unidentified and the view untouched.
  if (!drawn) {
    strange_feeling();
    return;
  }
  mark_known(5, identify);
  show_message("You sense the presence of magic on this level.");
  show_detection_display();
}

void raise_level(bool cursed, bool blessed, int32_t identify) {
  if (cursed) {
    drain_hero_level(kCauseCursedPotion);
    return;
  }
  show_message("You suddenly feel %smore skillful", blessed ? "much " : "");
  mark_known(6, identify);
  for (int times = blessed ? 2 : 1; times > 0; --times) {
    // The first call supplies the experience needed, and the second applies the level once exp has
    // been lifted to it. A blessed potion repeats both, as the amount needed must be read afresh
    // after the first gain. Experience already above it is not lowered.
    const uint32_t needed = update_experience_level();
    if (hero.stats.exp < needed) hero.stats.exp = needed;
    update_experience_level();
  }
}

void restore_abilities(bool blessed) {
  show_message("Hey, this tastes great.  It make you feel %swarm all over.",
               blessed ? "really " : "");
  const int32_t amount = blessed ? 2 : 1;
  for (AbilityRoutine routine : recover_routines)
    if (routine != nullptr) routine(amount);
  // Strength has a separate count of points owed. regain_lost_strength is called with that count
  // at zero, and only afterwards is the remainder put back: 3 owed and a blessed 2 leave 1, with
  // the fuse left in place. When the amount covers the whole debt, the fuse is cancelled too.
  const int32_t owed = lost_strength;
  if (owed == 0) {
    regain_lost_strength(integer_argument(amount));
  } else if (owed > amount) {
    lost_strength = 0;
    regain_lost_strength(integer_argument(amount));
    lost_strength = owed - amount;
  } else {
    lost_strength = 0;
    cancel_fuse(regain_lost_strength);
    regain_lost_strength(integer_argument(amount));
  }
}

void phasing(bool cursed, bool blessed) {
  if (cursed) {
    show_message("You can't move.");
    // The helpless spell replaces the current delay and lasts 11 of the hero's actions; with a
    // movement of 6 that is 66 ticks.
    hero.delay = hero_ticks(11);
    hero.action = kActionHelpless;
    return;
  }
  lengthen_or_start(end_dizziness, CF_PASSES_WALLS, blessed ? 900 : 300);
  show_message("You feel %slight-headed!", blessed ? "very " : "");
}

void invisibility(bool blessed) {
  const int32_t turns = blessed ? 600 : 200;
  if (!has_flag(hero, CF_INVISIBLE)) {
    set_flag(hero, CF_INVISIBLE);
    show_message("You have a tingling feeling all over your body");
    register_fuse(end_invisibility_tingle, nullptr, turns, kPhaseAfter);
    hero_glyph = '_';
    // The glyph is changed before this call, so a redraw of the hero would already use the new
    // one.
    reveal_room_at(hero.pos);
  } else if (locate_fuse_slot(end_invisibility_tingle) != nullptr) {
    show_message("Your tingling feeling surges.");
    extend_fuse(end_invisibility_tingle, turns);
  } else {
    show_message("Nothing happens.");
  }
}

// Flying and the resistances: a flag kept by something else than the fuse
// cannot be lengthened. False then, after "Nothing happens.".
bool lengthen_timed_flag(TimerRoutine routine, uint32_t flag, int32_t turns) {
  // Returning false lets the callers stop before they name the potion or announce an effect that
  // did not take place.
  if (has_flag(hero, flag) && locate_fuse_slot(routine) == nullptr) {
    show_message("Nothing happens.");
    return false;
  }
  lengthen_or_start(routine, flag, turns);
  return true;
}

void food_detection(int32_t identify) {
  werase(overlay_window);
  bool drawn = false;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char != FOOD) continue;
    mvwaddch(overlay_window, item->pos.y, item->pos.x, static_cast<chtype>(FOOD));
    drawn = true;
  }
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (has_flag(*monster, CF_UNDETECTABLE)) continue;
    for (ListNode *held = monster->pack; held != nullptr; held = held->next) {
      if (static_cast<const ItemRec *>(held->data)->class_char != FOOD) continue;
      mvwaddch(overlay_window, monster->pos.y, monster->pos.x, static_cast<chtype>(FOOD));
      drawn = true;
      // One piece of food is enough to mark the carrier, since further ones would draw the same
      // character on the same square.
      break;
    }
  }
  if (!drawn) {
    strange_feeling();
    return;
  }
  mark_known(kPotionFoodDetection, identify);
  show_message("Your nose tingles.");
  show_message("You sense the presence of food on this level.");
  show_detection_display();
}

// The level and level_boost move together.
void shift_level(int32_t amount) {
  // Moving both by the same amount keeps level minus level_boost, the hero's level without the
  // potion, unchanged: level 8 with boost 2 and level 6 with boost 0 both give 6.
  hero.stats.level += amount;
  hero.stats.level_boost += amount;
}

// Keeps one signed boost and one fuse for good and bad potions alike, so opposite potions offset
// each other. The fuse is looked up once at the start, and a boost that comes back to 0 cancels
// it.
void skill(bool cursed, bool blessed) {
  StatBlock &s = hero.stats;
  const bool running_fuse = locate_fuse_slot(end_skill_boost) != nullptr;
  if (!cursed) {
    const int32_t amount = blessed ? 3 : 2;
    const int32_t turns = blessed ? 200 + 2 * (next_random() % 50) : 100 + next_random() % 50;
    show_message("You feel more skillful.");
    if (!running_fuse) {
      s.level += amount;
      s.level_boost = amount;
      register_fuse(end_skill_boost, nullptr, turns, kPhaseAfter);
    } else if (s.level_boost < 0) {
      shift_level(amount);
      if (s.level_boost < 0)
        extend_fuse(end_skill_boost, 100 + next_random() % 50);
      else if (s.level_boost == 0)
        cancel_fuse(end_skill_boost);
    } else {
      // Good boosts do not add up; the larger one holds. With 2 running, a blessed potion lifts
      // the level by 1 to a boost of 3, while a further plain one only adds time.
      const int32_t boost = std::max(s.level_boost, amount);
      s.level += boost - s.level_boost;
      s.level_boost = boost;
      extend_fuse(end_skill_boost, turns);
    }
    return;
  }
  const int32_t turns = 100 + next_random() % 50;
  show_message("You feel less skillful.");
  if (!running_fuse) {
    s.level -= 2;
    s.level_boost = -2;
    register_fuse(end_skill_boost, nullptr, turns, kPhaseAfter);
  } else if (s.level_boost > 0) {
    // A cursed potion takes 2 from a running boost: 3 drops to 1 with its time unchanged, and 2
    // drops to 0 and ends the fuse.
    shift_level(-2);
    if (s.level_boost < 0)
      extend_fuse(end_skill_boost, turns);
    else if (s.level_boost == 0)
      cancel_fuse(end_skill_boost);
  } else {
    // Penalties do add up, by 1 for each further cursed potion, so a low-level hero can fall below
    // level 1 and die at the check below.
    shift_level(-1);
    extend_fuse(end_skill_boost, turns);
  }
  if (s.level < 1) show_death_screen(kCauseCursedPotion);
}

void resistance(int32_t kind, bool blessed, int32_t identify) {
  // A roll of 15 gives 215 turns, or 645 when blessed.
  const int32_t turns = (200 + roll_dice(5, 5)) * (blessed ? 3 : 1);
  const char *very = blessed ? "very " : "";
  switch (kind) {
    case 14:
      if (!lengthen_timed_flag(end_fire_resistance, CF_FIRE_RESISTANT, turns)) return;
      mark_known(kind, identify);
      show_message("You feel %sfire resistant", very);
      break;
    case 15:
      if (!lengthen_timed_flag(end_cold_resistance, CF_COLD_RESISTANT, turns)) return;
      mark_known(kind, identify);
      show_message("You feel %scold resistant", very);
      break;
    default:
      // A lasting resistance is left without a fuse, but unlike the fire and cold cases the
      // message still appears.
      if (!has_flag(hero, CF_LIGHTNING_RESISTANT) || locate_fuse_slot(end_bluish_skin) != nullptr)
        lengthen_or_start(end_bluish_skin, CF_LIGHTNING_RESISTANT, turns);
      show_message("Your skin turns %sblue!", very);
      break;
  }
}

void poison() {
  if (roll_saving_throw(0, &hero, -2)) {
    show_message("You feel sick now.");
    // The quarter is rounded down, so a made saving throw cannot kill by damage: 20 hp becomes 15,
    // and 3 hp stays 3.
    hero.stats.hp -= hero.stats.hp / 4;
  } else {
    show_message("You feel very sick now.");
    // Halving also rounds down, so a hero with 1 hp drops to 0 and dies at the check below. The
    // ring saves the constitution point, not the hit points.
    hero.stats.hp /= 2;
    if (!hero_wears_ring(kRingSustainAbility)) hero.stats.con -= 1;
  }
  if (hero.stats.con <= 0 || hero.stats.hp <= 0) show_death_screen(kCausePoison);
}

// The effect of a kind in 0..17.
void potion_effect(int32_t kind, int32_t ability, bool cursed, bool blessed, int32_t identify) {
  switch (kind) {
    case 0:
      clear_thought(cursed, blessed);
      break;
    case kPotionGainAbility:
      gain_ability(ability, cursed, blessed, identify);
      break;
    case 2:
      see_invisible(cursed, blessed);
      break;
    case 3:
      healing(cursed, blessed, identify);
      break;
    case 4:
      monster_detection(identify);
      break;
    case 5:
      magic_detection(identify);
      break;
    case 6:
      raise_level(cursed, blessed, identify);
      break;
    case 7:
      if (cursed)
        slow_down_hero();
      else
        haste_hero(blessed);
      break;
    case 8:
      // No cursed flag is passed, so a cursed potion restores as much as a plain one.
      restore_abilities(blessed);
      break;
    case 9:
      phasing(cursed, blessed);
      break;
    case 10:
      invisibility(blessed);
      break;
    case 11:
      if (!lengthen_timed_flag(end_levitation, CF_FLYING, blessed ? 900 : 300)) break;
      mark_known(kind, identify);
      show_message("You feel %slighter than air!", blessed ? "much " : "");
      break;
    case kPotionFoodDetection:
      food_detection(identify);
      break;
    case 13:
      skill(cursed, blessed);
      break;
    case 14:
    case 15:
    case 16:
      resistance(kind, blessed, identify);
      break;
    default:
      poison();
      break;
  }
}

}  // namespace

// Starts the use of an item without applying it: the entry stays in the pack while the delay runs,
// and take_item_in_use collects it afterwards. When nothing usable is chosen, took_time is cleared
// so that no turn is spent.
void begin_item_use(const char *verb, int32_t filter, int32_t own_class, int16_t action) {
  ListNode *entry = choose_pack_item(hero.pack, verb, filter, false, false);
  // compute_use_time may print messages or cost hit points, so it must be called just once for
  // each attempt.
  const int32_t time = entry == nullptr ? -1 : compute_use_time(entry);
  if (time < 0) {
    took_time = false;
    return;
  }
  hero.item_in_use = entry;
  // The time is in actions, not ticks: a potion's 3 with a movement of 6 gives a delay of 18.
  hero.delay = hero_ticks(time);
  const ItemRec *item = static_cast<const ItemRec *>(entry->data);
  // The filter may admit items of other classes than the verb's own, and those finish as magic use
  // instead.
  hero.action = item->class_char == own_class ? action : kActionUseMagic;
}

// Ends the delay begun by begin_item_use and hands the entry over. The entry is unlinked but not
// freed, so the caller must free it; null means there is nothing left to use.
ListNode *take_item_in_use() {
  ListNode *entry = hero.item_in_use;
  hero.item_in_use = nullptr;
  // Action and item are reset even when the item is gone, so the hero is not left in the middle of
  // a use. It also has to happen before the effect, which may set a new action such as
  // kActionHelpless.
  hero.action = kActionNone;
  bool held = false;
  // Only pointers are compared, so the stored entry is not read until it has been found in the
  // pack.
  for (const ListNode *node = hero.pack; node != nullptr && !held; node = node->next)
    held = node == entry;
  // The item may have left the pack during the delay.
  if (entry == nullptr || !held) return nullptr;
  pack_count--;
  unlink_node(hero.pack, entry);
  return entry;
}

void show_detection_display() {
  wait_for_more();
  // overlay copies only non-blank characters, so the map stays visible around the marks. The pause
  // comes first so that the player reads the messages before the view changes.
  overlay(overlay_window, view_window);
  wrefresh(view_window);
}

void wait_for_more() {
  // With nothing new on the line, old text does not show around the prompt.
  if (msg_col == 0) show_message("");
  mvwaddstr(message_window, 0, msg_col, "-- More --");
  wrefresh(message_window);
  await_key_press(' ');
  show_message("");
}

// Once the kind is known, the player's own name for it is dropped. Otherwise the player is asked
// for one, but only with opt_askme on, an actual item used and no guess yet; an item already
// flagged as known is passed over.
void settle_kind_guess(ListNode *used, bool known, char *&guess) {
  if (known) {
    forget_guess(guess);
    return;
  }
  if (used == nullptr || !opt_askme || guess != nullptr) return;
  const ItemRec *item = static_cast<const ItemRec *>(used->data);
  if ((item->item_flags & (IF_BONUS_KNOWN | IF_KIND_KNOWN)) != 0) return;
  // Naming the kind is no action of its own: the potion's time is spent.
  const bool spent = took_time;
  name_or_mark_item(used, false);
  took_time = spent;
}

// A negative kind means the quaff command, where kind, ability and flags come from the potion
// itself. A kind of 0 or more applies an effect directly from the arguments, with no item to take
// or free.
int32_t apply_potion_effect(int32_t kind, int32_t ability, uint32_t flags, int32_t identify) {
  ListNode *drunk = nullptr;
  if (kind < 0) {
    if (hero.action != kActionQuaff) {
      begin_item_use("quaff", kQuaffFilter, POTION, kActionQuaff);
      // Hands back whatever action was set, so the caller can tell whether a use has begun; the
      // effect waits for the next call.
      return hero.action;
    }
    drunk = take_item_in_use();
    if (drunk == nullptr) return kActionNone;
    const ItemRec *item = static_cast<const ItemRec *>(drunk->data);
    kind = item->kind_index;
    ability = item->value;
    flags = item->item_flags;
  }
  // This check guards the potion_known and potion_guess lookups below, which are indexed by kind.
  if (kind >= kPotionKinds) {
    show_message("What an odd tasting potion!");
    if (drunk != nullptr) free_item_node(drunk);
    return kActionNone;
  }
  potion_effect(kind, ability, (flags & IF_CURSED) != 0, (flags & IF_BLESSED) != 0, identify);
  draw_status_line(false);
  // Must come before the potion is freed, as the naming prompt reads the item.
  if (identify != 0) settle_kind_guess(drunk, potion_known[kind], potion_guess[kind]);
  if (drunk != nullptr) {
    free_item_node(drunk);
    update_encumbrance(false, &hero);
  }
  return kActionNone;
}

void change_intelligence(int32_t amount) {
  change_ability(hero.stats.intel, hero.max_stats.intel, kRingAddIntelligence, amount,
                 "You feel slightly less intelligent now.",
                 "You feel more intelligent now.  What a mind!");
}

// Only the message is given here; change_strength does the work, so the ring handling of
// change_ability does not apply.
void announce_strength_change(int32_t amount) {
  show_message("%s", amount < 0 ? "You feel slightly weaker now."
                                : "You feel stronger now.  What bulging muscles!");
  change_strength(amount);
}

void change_wisdom(int32_t amount) {
  change_ability(hero.stats.wis, hero.max_stats.wis, kRingIncreaseWisdom, amount,
                 "You feel slightly less wise now.", "You feel wiser now.  What a sage!");
}

void change_dexterity(int32_t amount) {
  change_ability(hero.stats.dex, hero.max_stats.dex, kRingDexterity, amount,
                 "You feel less dextrous now.", "You feel more dextrous now.  Watch those hands!");
}

// Constitution skips change_ability because a loss has no floor at kLowestAbility: it can go down
// to 0, which kills. Gains stop at 25, and the maximum follows the score upward.
void change_constitution(int32_t amount) {
  StatBlock &s = hero.stats;
  if (amount < 0) {
    show_message("You feel less healthy now.");
    s.con = clamp16(s.con + amount);
    if (s.con <= 0) show_death_screen(kCausePoorHealth);
  } else {
    show_message("You feel healthier now.");
    s.con = clamp16(std::min(s.con + amount, kHighestAbility));
  }
  if (s.con > hero.max_stats.con) hero.max_stats.con = s.con;
}

void change_charisma(int32_t amount) {
  change_ability(hero.stats.cha, hero.max_stats.cha, kNoRing, amount,
                 "You feel less attractive now.", "You feel more attractive now.");
}

void recover_intelligence(int32_t amount) {
  recover_ability(hero.stats.intel, hero.max_stats.intel, kRingAddIntelligence, amount);
}
void recover_wisdom(int32_t amount) {
  recover_ability(hero.stats.wis, hero.max_stats.wis, kRingIncreaseWisdom, amount);
}
void recover_dexterity(int32_t amount) {
  recover_ability(hero.stats.dex, hero.max_stats.dex, kRingDexterity, amount);
}
// No ring bonus is set aside for constitution, matching change_constitution.
void recover_constitution(int32_t amount) {
  recover_ability(hero.stats.con, hero.max_stats.con, kNoRing, amount);
}
void recover_charisma(int32_t amount) {
  recover_ability(hero.stats.cha, hero.max_stats.cha, kNoRing, amount);
}

// Haste and slowness cancel each other rather than run together. Monks are affected by neither.
void haste_hero(bool blessed) {
  if (hero.class_index == kMonk) {
    show_message("Nothing seems to happen.");
    return;
  }
  int32_t count = blessed ? 22 : 11;
  if (has_flag(hero, CF_SLOWED)) {
    cancel_fuse(end_slowness);
    clear_flag(hero, CF_SLOWED);
    show_message("You feel yourself speeding up.");
    // A plain potion is used up by undoing the slowness; a blessed one goes on to haste, but with
    // its count cut from 22 to 5.
    if (!blessed) return;
    count = 5;
  }
  if (has_flag(hero, CF_HASTED)) {
    show_message("You faint from exhaustion.");
    hero.action = kActionHelpless;
    // Haste on top of haste makes the hero faint. The helpless time is added to the delay already
    // there, and a draw of 4 with a movement of 6 adds 24 ticks.
    hero.delay = clamp16(hero.delay + (next_random() % count) * movement(&hero));
    // Haste without a fuse is lasting, so it gets no extra time.
    if (locate_fuse_slot(end_haste) != nullptr) extend_fuse(end_haste, roll_dice(count, count));
    return;
  }
  show_message("You feel yourself moving %sfaster.", blessed ? "much " : "");
  set_flag(hero, CF_HASTED);
  register_fuse(end_haste, nullptr, roll_dice(count, count), kPhaseAfter);
}

void slow_down_hero() {
  if (hero.class_index == kMonk || hero_wears_ring(kRingFreeAction)) {
    show_message("Nothing seems to happen.");
    return;
  }
  // A hasted hero only loses the haste; it takes another dose to become slow.
  if (has_flag(hero, CF_HASTED)) {
    cancel_fuse(end_haste);
    clear_flag(hero, CF_HASTED);
    show_message("You feel yourself slowing down.");
    return;
  }
  const bool slowed = has_flag(hero, CF_SLOWED);
  show_message("You feel yourself moving %sslower.", slowed ? "even " : "");
  if (slowed) {
    extend_fuse(end_slowness, roll_dice(11, 11));
  } else {
    set_flag(hero, CF_SLOWED);
    register_fuse(end_slowness, nullptr, roll_dice(11, 11), kPhaseAfter);
  }
}

// Gives the hero's actions needed to use an item, or -1 when it cannot be used, which
// begin_item_use takes as no turn spent. It is more than a lookup: it reports empty containers,
// and one relic takes its price here.
int32_t compute_use_time(ListNode *entry) {
  const ItemRec *item = static_cast<const ItemRec *>(entry->data);
  switch (item->class_char) {
    case POTION:
      return 3;
    case SCROLL:
      return 4;
    case MISC_MAGIC:
      switch (item->kind_index) {
        case kAlchemyJug:
          // For the jug a value of -1 means empty, so 0 is still usable, while the ointment below
          // needs a value above 0.
          if (item->value == -1) {
            show_message("The jug is empty");
            return -1;
          }
          return 3;
        case kBeakerOfPotions:
        case kBookOfSpells:
          return 1;
        case kChimeOfOpening:
        case kChimeOfHunger:
        case kDrumsOfPanic:
        case kDustOfDisappearance:
        case kDustOfChoking:
          return 3;
        case kDravelsOintment:
          if (item->value > 0) return 5;
          show_message("The jar is empty!");
          return -1;
        case kBookOfSkills:
          return 15;
        default:
          return -1;
      }
    case RELIC:
      switch (item->kind_index) {
        case kRelicCloak:
        case kRelicAnkh:
        case kRelicAmuletOfZalvek:
        case kRelicQuill:
        case kRelicStonebones:
          return 2;
        case kRelicMandolin:
          return 4;
        case kRelicHorn:
          return 3;
        case kRelicRingOfSurtur:
          show_message("Your nose tickles a bit.");
          return 3;
        case kRelicEye:
          // The price is paid when the use starts, before any effect. Exactly 0 hp is survived
          // here: 35 hp leaves 0 and the use goes on, while 34 gives -1 and death.
          hero.stats.hp -= kEyeOfVecnaCost;
          show_message("You feel a sudden shooting pain in your eye!");
          if (hero.stats.hp >= 0) return 6;
          show_message("The pain is too much for you! -- More --");
          await_key_press(' ');
          // Should this call return, control runs on into the default case and the use is refused
          // with -1.
          show_death_screen(kCauseArtifact);
        default:
          return -1;
      }
    default:
      return -1;
  }
}
