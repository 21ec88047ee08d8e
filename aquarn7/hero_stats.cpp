// The hero's abilities and progress.
#include <chance.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <lists.h>
#include <messages.h>
#include <rings.h>
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cstdint>

// Rows: fighter, ranger, paladin, magician, cleric, thief, assassin, druid,
// monk; columns: levels 1 to 17.
const char *const title_table[kTitleClasses][kTitleLevels] = {
    {"Veteran", "Warrior", "Swordsman", "Hero", "Swashbuckler", "Myrmidon", "Champion", "Superhero",
     "Lord", "Lord", "Lord", "Lord", "Lord", "Lord", "Lord", "Lord", "Lord"},
    {"Runner", "Strider", "Scout", "Courser", "Tracker", "Guide", "Pathfinder", "Ranger",
     "Ranger Knight", "Ranger Lord", "Ranger Lord", "Ranger Lord", "Ranger Lord", "Ranger Lord",
     "Ranger Lord", "Ranger Lord", "Ranger Lord"},
    {"Gallant", "Keeper", "Protector", "Defender", "Warder", "Guardian", "Chevalier", "Justiciar",
     "Paladin", "Paladin", "Paladin", "Paladin", "Paladin", "Paladin", "Paladin", "Paladin",
     "Paladin"},
    {"Prestidigitator", "Evoker", "Conjurer", "Theurgist", "Thaumaturgist", "Magician", "Enchanter",
     "Warlock", "Sorcerer", "Necromancer", "Wizard I", "Wizard II", "Wizard III", "Wizard IV",
     "Wizard V", "Wizard VI", "High Wizard"},
    {"Acolyte", "Adept", "Priest", "Curate", "Prefect", "Canon", "Lama", "Patriarch", "High Priest",
     "High Priest", "High Priest", "High Priest", "High Priest", "High Priest", "High Priest",
     "High Priest", "High Priest"},
    {"Quarn", "Footpad", "Cutpurse", "Robber", "Burglar", "Filcher", "Sharper", "Magsman", "Thief",
     "Master Thief", "Master Thief", "Master Thief", "Master Thief", "Master Thief", "Master Thief",
     "Master Thief", "Master Thief"},
    {"Bravo", "Rutterkin", "Waghalter", "Murderer", "Thug", "Killer", "Cutthroat", "Executioner",
     "Assassin", "Expert Assassin", "Senior Assassin", "Chief Assassin", "Prime Assassin",
     "Guildmaster Assassin", "Grandfather Assassin", "Grandfather Assassin",
     "Grandfather Assassin"},
    {"Aspirant", "Ovate", "Initiate 1st Circle", "Initiate 2nd Circle", "Initiate 3rd Circle",
     "Initiate 4th Circle", "Initiate 5th Circle", "Initiate 6th Circle", "Initiate 7th Circle",
     "Initiate 8th Circle", "Initiate 9th Circle", "Druid", "Archdruid", "The Great Druid",
     "The Great Druid", "The Great Druid", "The Great Druid"},
    {"Novice", "Initiate", "Brother", "Disciple", "Immaculate", "Master", "Superior Master",
     "Master of Dragons", "Master of North Wind", "Master of West Wind", "Master of South Wind",
     "Master of East Wind", "Master of Winter", "Master of Autumn", "Master of Summer",
     "Master of Spring", "Grand Master"},
};

// The death cause of strength worn away to nothing.
constexpr int16_t kCauseTooWeak = -12;
// Relic kinds that count as in use while held.
constexpr int32_t kRelicsInUse[] = {0, 1, 2, 6, 9, 10, 12, 14, 15};
constexpr int32_t kCloakRelic = 1;

// Empty slots hold null and are passed over, so a hero without rings gets false.
bool hero_wears_ring(int32_t kind) {
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) return true;
  return false;
}

// Callers may pass any kind: an empty slot, an item of another class or another kind of gauntlets
// all give null.
const ItemRec *worn_gauntlets_of(int32_t kind) {
  const ItemRec *gauntlets = worn_misc[kGauntletsSlot];
  if (gauntlets == nullptr || gauntlets->class_char != MISC_MAGIC || gauntlets->kind_index != kind)
    return nullptr;
  return gauntlets;
}

// A class index outside the hero classes, the monster row included, falls back to row 0, the
// fighter, so the table is not read out of range.
static const ClassKind &hero_class() {
  const int cls = hero.class_index >= 0 && hero.class_index < kHeroClasses ? hero.class_index : 0;
  return class_kind_table[cls];
}

const char *hero_title() {
  const int cls = hero.class_index >= 0 && hero.class_index < kTitleClasses ? hero.class_index : 0;
  // The clamp keeps the column inside the row: level 0 reads as level 1, and level 20 keeps the
  // title of level 17.
  const int32_t level = std::clamp<int32_t>(hero.stats.level, 1, kTitleLevels);
  return title_table[cls][level - 1];
}

// Lower is better. The armour's value takes the place of the base 10, so a base of 10 with armour
// of value 5 gives 5, while ring, bracers and cloak bonuses are subtracted.
int32_t compute_armour_class(bool soft_ignored) {
  int32_t ac = hero.stats.ac;
  if (worn_armour != nullptr) {
    const int32_t kind = worn_armour->kind_index;
    const bool soft = kind == 0 || kind == 2 || kind == 4;
    if (!(soft_ignored && soft)) ac += worn_armour->value - 10;
  }
  // The division drops the fraction towards zero: a monk of level 5 gets -10 / 3 = -3.
  if (hero.class_index == kMonk) ac += (-2 * hero.stats.level) / 3;
  ac -= sum_ring_bonus(kRingProtection);
  for (int slot : {kBracersSlot, kCloakSlot})
    if (worn_misc[slot] != nullptr) ac -= worn_misc[slot]->value;
  if (relic_in_use[kCloakRelic] != 0) ac -= 5;
  // Items with negative bonuses can raise the sum, but the result does not get worse than 10.
  return std::min(ac, 10);
}

// One roll of the class's hit die: 1 more than a number below the die.
static int32_t roll_hit_die(int32_t die) { return die > 0 ? 1 + next_random() % die : 1; }

// Hit points a level brings: a first roll decides whether the level gives
// only one point; otherwise a second roll gives them. `second` makes it.
static int32_t roll_level_hit_points(int32_t (*second)(int32_t die)) {
  const int32_t die = hero_class().hit_die;
  const int32_t bonus = compute_constitution_bonus();
  // The first roll is only a test and is then thrown away. With a die of 12 and a bonus of -2, a
  // roll of 1 or 2 falls below 1 and the level brings a single point.
  if (roll_hit_die(die) + bonus < 1) return 1;
  return second(die) + bonus;
}

// Below exp_cap the thresholds double from first_level_exp; from the cap on, each further exp_cap
// points bring one level. A fighter with 200 points passes 80 and 160, so he is level 3 and the
// next level needs 320. At 1310720 he is level 16, and the next level needs 2621440.
uint32_t update_experience_level() {
  const ClassKind &row = hero_class();
  // Boosted levels are not earned by experience, so they are left out of the comparison and added
  // back when the level is stored.
  const int32_t base = hero.stats.level - hero.stats.level_boost;
  const uint32_t exp = hero.stats.exp;
  const uint32_t cap = static_cast<uint32_t>(row.exp_cap);
  const uint32_t first = static_cast<uint32_t>(row.first_level_exp);
  int32_t level = 1;
  uint64_t next = 0;
  if (exp < cap && first > 0) {
    uint64_t threshold = first;
    while (exp >= threshold) {
      ++level;
      threshold *= 2;
    }
    next = threshold;
  } else if (cap > 0) {
    level = 15 + static_cast<int32_t>(exp / cap);
    next = static_cast<uint64_t>(cap) * (exp / cap + 1);
  }
  // The threshold is kept in 64 bits so that doubling it cannot wrap; the returned value stops at
  // the largest 32-bit number.
  const uint32_t needed = static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
  // No level gained, or a lower one after experience was lost: the level is stored, but hit points
  // stay as they are, since drain_hero_level takes those itself.
  if (level <= base) {
    hero.stats.level = hero.stats.level_boost + level;
    return needed;
  }
  int32_t gained = 0;
  // One roll for each level gained: going from 3 to 5 rolls twice.
  for (int32_t i = base; i < level; ++i) gained += roll_level_hit_points(roll_hit_die);
  hero.max_stats.hp += gained;
  // The maximum has already been raised, so the gain fits unless the hero stood above his maximum
  // before.
  hero.stats.hp = std::min(hero.stats.hp + gained, hero.max_stats.hp);
  show_message(
      "Welcome, %s, to level %d",
      title_table[hero.class_index >= 0 && hero.class_index < kTitleClasses ? hero.class_index : 0]
                 [std::min(level, kTitleLevels) - 1],
      level);
  hero.stats.level = hero.stats.level_boost + level;
  return needed;
}

static int32_t roll_one_die(int32_t die) { return roll_dice(1, die); }

void drain_hero_level(int16_t cause) {
  show_message("You suddenly feel less skillful.");
  hero.stats.level -= 1;
  if (hero.stats.level <= 0) show_death_screen(cause);
  // A boosted level goes first and costs neither experience nor hit points.
  if (hero.stats.level_boost > 0) {
    hero.stats.level_boost -= 1;
    return;
  }
  const uint32_t cap = static_cast<uint32_t>(hero_class().exp_cap);
  const uint32_t exp = hero.stats.exp;
  // Halving matches the doubling thresholds and costs one level: 200 points become 100, level 3
  // becomes 2. Where half would still reach the cap, levels are exp_cap apart, so one cap is taken
  // off: a fighter's 3000000 become 1689280, level 17 to 16.
  hero.stats.exp = (cap > 0 && exp / 2 >= cap) ? exp - cap : exp / 2;
  const int32_t loss = roll_level_hit_points(roll_one_die);
  hero.max_stats.hp -= loss;
  // The loss leaves at least 1 current hit point; what kills at this step is the maximum falling
  // to 0 or less.
  hero.stats.hp = std::max(hero.stats.hp - loss, 1);
  if (hero.max_stats.hp <= 0) show_death_screen(cause);
}

// Ring bonuses are taken out first, so that the limit of 25 and the recorded maximum concern the
// hero's own strength, then put back. With 19 including a +2 ring, a gain of 9 makes 17 + 9 = 26,
// cut to 25, and the hero ends at 27.
void change_strength(int32_t amount) {
  const int32_t rings = sum_ring_bonus(kRingAddStrength);
  const int32_t base = std::min(hero.stats.str - rings + amount, 25);
  // The maximum rises with a gain but is not lowered by a loss.
  hero.max_stats.str = static_cast<int16_t>(std::max<int32_t>(hero.max_stats.str, base));
  hero.stats.str = static_cast<int16_t>(base + rings);
  // The test includes the rings, so a positive ring bonus can keep a hero alive whose own strength
  // is 0.
  if (hero.stats.str <= 0) show_death_screen(kCauseTooWeak);
  // What the hero can carry follows from his strength, so the load is judged anew.
  update_encumbrance(true, &hero);
}

void confuse_hero() {
  if (has_flag(hero, CF_CONFUSION_PROOF)) {
    show_message("You feel dizzy for a moment, but it quickly passes.");
    return;
  }
  show_message("Wait, what's going on here. Huh? What? Who?");
  const int32_t turns = 50 + next_random() % 30;
  // A fuse already burning is prolonged, so one fuse at a time ends the confusion and an earlier
  // one cannot cut it short.
  if (locate_fuse_slot(end_confusion) != nullptr)
    extend_fuse(end_confusion, turns);
  else
    register_fuse(end_confusion, nullptr, turns, kPhaseAfter);
  set_flag(hero, CF_CONFUSED);
}

// Worn and wielded things are matched by address, so an equal item in the pack does not count.
// Relics are matched by kind, because relic_in_use is kept per kind.
bool is_item_in_use(const ItemRec *item) {
  if (item == nullptr) return false;
  if (item == worn_armour || item == wielded_weapon) return true;
  for (const ItemRec *ring : worn_rings)
    if (ring == item) return true;
  for (const ItemRec *misc : worn_misc)
    if (misc == item) return true;
  if (item->class_char == RELIC)
    for (int32_t kind : kRelicsInUse)
      if (item->kind_index == kind && relic_in_use[kind] != 0) return true;
  return false;
}
