// The hero's load and capacity, experience levels and titles, strength,
// and armour class.
#include <armour_class.h>
#include <chance.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <messages.h>
#include <powers.h>
#include <rings.h>
#include <squares.h>
#include <status.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world_state.h>

#include <cstdint>
#include <initializer_list>

// Derives the hero's load, level, strength and armour class from his record and his gear.
// change_strength ends in update_encumbrance, which stores the new capacity and load;
// check_overload compares those stored figures, so they must be up to date before it runs. Levels
// follow from experience alone: gain_hero_level raises the experience to the next threshold and
// lets update_experience_level grant the level.
int32_t encumbrance_level = kUnburdened;

namespace {

constexpr int kHeroClasses = 4;

constexpr int32_t kRingOfProtection = 0;
constexpr int32_t kRingOfAddStrength = 1;
constexpr int32_t kRingOfBurden = 16;
constexpr int32_t kCloakRelic = 1;
constexpr int32_t kCloakRelicBonus = 5;
constexpr int32_t kWorstArmourClass = 10;
constexpr int32_t kMaxStrength = 25;
constexpr int32_t kCapacityBase = 22;
constexpr int32_t kCapacityPerPoint = 50;
constexpr int32_t kDeathByWeakness = -12;
// drop_command reads its keys, and a closed input ends the game there; the
// loop stops after this many refusals all the same, so it can never spin.
constexpr int kMaxDropTries = 100;

struct ExperienceRow {
  uint32_t first;  // experience at which level 2 begins
  uint32_t cap;    // from here on one level per cap points
};
// Each cap is its first value times 2 to the 14th, so both rules meet without a gap. A fighter
// reaches level 2 at 90, level 3 at 180 and level 15 at 737280; at 1474560 the second rule gives 1
// + 15 = 16, just what another doubling would give.
constexpr ExperienceRow kExperienceTable[kHeroClasses] = {
    {90, 1474560}, {130, 2129920}, {110, 1802240}, {75, 1228800}};
constexpr int32_t kHitPointDie[kHeroClasses] = {10, 4, 8, 6};
constexpr int32_t kLevelsBelowCap = 15;

bool stands_on_floor() {
  const int ch = map_char(hero.pos.y, hero.pos.x);
  return ch == '.' || ch == '#';
}

}  // namespace

int32_t compute_carry_capacity() {
  // Strength 10 gives (10 + 22) * 50 = 1600, cut to 1440 when weak and to 800 when fainting.
  int32_t capacity = (get_effective_strength() + kCapacityBase) * kCapacityPerPoint;
  if (hunger_state == kHungerWeak) capacity -= capacity / 10;
  if (hunger_state == kHungerFainting) capacity /= 2;
  return capacity;
}

int32_t weigh_pack() {
  // The sum is kept in 64 bits so that a huge pack is clamped at the end and cannot overflow on
  // the way.
  int64_t sum = 0;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next)
    sum += weigh_item(static_cast<const ItemRec *>(node->data));
  if (sum < 0) sum = 0;
  for (const ItemRec *ring : worn_rings) {
    if (ring != nullptr && ring->kind_index == kRingOfBurden) {
      // The ring adds a quarter, so 1000 becomes 1250. The break makes a second such ring add
      // nothing.
      sum += sum / 4;
      break;
    }
  }
  return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

void update_encumbrance(bool recompute_capacity) {
  if (recompute_capacity) hero.stats.capacity = compute_carry_capacity();
  const int32_t weight = weigh_pack();
  // With a capacity of 1600 a fifth is 320: loads above 1280 are heavy and loads above 960 are a
  // burden.
  const int32_t fifth = hero.stats.capacity / 5;
  hero.stats.load = weight;
  if (weight > 4 * fifth) {
    // If the draw fails, the old level stays, so a hero can remain unburdened, or heavily burdened
    // after shedding some weight, until a later call succeeds. Dropping to three fifths or less
    // takes effect at once.
    if (next_random() % 100 < 80) encumbrance_level = kHeavilyBurdened;
  } else if (weight > 3 * fifth) {
    if (next_random() % 100 < 60) encumbrance_level = kBurdened;
  } else {
    encumbrance_level = kUnburdened;
  }
}

void check_overload(void *) {
  in_overload_check = true;  // no turn passes while the hero must drop things
  if (hero.stats.load > hero.stats.capacity) {
    // Any pending repeat is removed first, so the check is queued at most once when it is
    // registered again below.
    cancel_fuse(check_overload);
    if (stands_on_floor()) {
      show_message("Your pack is too heavy for you");
      for (int tries = 0; tries < kMaxDropTries && !drop_command(nullptr); ++tries) {
        msg_col = 0;
        show_message("You must drop something");
      }
    } else {
      // Off the floor, for instance in a doorway, nothing can be dropped, so the check comes back
      // one turn later.
      register_fuse(check_overload, nullptr, 1, kPhaseAfter);
    }
  }
  in_overload_check = false;
}

uint32_t update_experience_level(bool reset_spent_points) {
  const int32_t cls = hero.class_index;
  // A class outside the table changes nothing, and the returned experience makes gain_hero_level
  // harmless as well.
  if (cls < 0 || cls >= kHeroClasses) return hero.stats.exp;
  const ExperienceRow &row = kExperienceTable[cls];
  const uint32_t exp = hero.stats.exp;
  int32_t level = 1;
  // Held in 64 bits, since the later multiples of the cap can exceed 32 bits.
  uint64_t next = row.first;
  if (exp < row.cap) {
    while (next <= exp) {
      ++level;
      next *= 2;
    }
  } else {
    level = static_cast<int32_t>(exp / row.cap) + kLevelsBelowCap;
    next = static_cast<uint64_t>(row.cap) * (exp / row.cap + 1);
  }
  // The threshold saturates rather than wrap near the top of 32 bits.
  const uint32_t threshold = next > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(next);
  // A level that falls or stays the same leaves the hit points alone and shows no greeting.
  if (level <= hero.stats.level) {
    hero.stats.level = level;
    return threshold;
  }
  int32_t total = 0;
  for (int32_t gained = hero.stats.level; gained < level; ++gained) {
    // A poor constitution can push the sum below 1, but a level still brings at least one hit
    // point.
    int32_t gain = 1 + next_random() % kHitPointDie[cls] + compute_constitution_bonus(hero.stats.con);
    total += gain < 1 ? 1 : gain;
  }
  // The maximum goes up before the current value is clamped to it; otherwise the clamp would take
  // the gain away.
  hero.max_stats.hp += total;
  hero.stats.hp += total;
  if (hero.stats.hp > hero.max_stats.hp) hero.stats.hp = hero.max_stats.hp;
  show_message("Welcome, %s, to level %d", hero_title(cls, level), level);
  hero.stats.level = level;
  if (reset_spent_points) {
    spell_points_used = 0;
    prayer_points_used = 0;
  }
  return threshold;
}

uint32_t gain_hero_level(bool reset_spent_points) {
  const uint32_t next = update_experience_level(false);
  // A fighter with 100 experience gets 180 back here, and the second call finds level 3. Levels
  // already earned but not yet credited are granted by this first call.
  if (next > hero.stats.exp) hero.stats.exp = next;
  return update_experience_level(reset_spent_points);
}

void change_strength(int32_t amount) {
  const int32_t rings = sum_ring_bonus(kRingOfAddStrength);
  // Ring bonuses are taken out before the limit of 25 and the maximum are applied, then put back.
  // Strength 21 with rings worth 2, raised by 1, gives 20 of his own and 22 in effect.
  int32_t own = hero.stats.str + amount - rings;
  if (own > kMaxStrength) own = kMaxStrength;
  if (own > hero.max_stats.str) hero.max_stats.str = static_cast<int16_t>(own);
  hero.stats.str = static_cast<int16_t>(own + rings);
  if (hero.stats.str <= 0) show_death_screen(kDeathByWeakness);
  update_encumbrance(true);
}

int32_t compute_armour_class() {
  // Lower is better, so protection is subtracted: armour 5 with a ring of 1 and bracers of 2 gives
  // 2. Without armour the hero's own value counts, 10 at creation.
  int32_t ac = worn_armour != nullptr ? worn_armour->value : hero.stats.ac;
  ac -= sum_ring_bonus(kRingOfProtection);
  for (int slot : {kBracersSlot, kCloakSlot})
    if (worn_misc[slot] != nullptr) ac -= worn_misc[slot]->value;
  if (relic_in_use[kCloakRelic] != 0) ac -= kCloakRelicBonus;
  return ac > kWorstArmourClass ? kWorstArmourClass : ac;
}
