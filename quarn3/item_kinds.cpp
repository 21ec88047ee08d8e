// The hero's starting statistics. Stand-ins until the item kinds are built:
// no looks are given and no kind can be named.
#include <chance.h>
#include <item_kinds.h>
#include <records.h>

#include <cstring>

namespace {

constexpr int32_t kStartingHp = 12;
constexpr int kStrongHeroDraw = 7;  // one game in a hundred starts with 18/xx
constexpr int32_t kStrongStrength = 18;
constexpr int32_t kStrength = 16;
constexpr int32_t kNoArmour = 10;

}  // namespace

void set_up_hero() {
  StatBlock &stats = hero.stats;
  stats.level = 1;
  stats.exp = 0;
  stats.hp = kStartingHp;
  max_hp = kStartingHp;
  if (random_below(100) == kStrongHeroDraw) {
    stats.strength = kStrongStrength;
    stats.exceptional = random_below(100) + 1;
  } else {
    stats.strength = kStrength;
    stats.exceptional = 0;
  }
  memcpy(stats.damage, "1d4", sizeof "1d4");
  stats.armour = kNoArmour;
  hero.pack = nullptr;
  max_stats = stats;
}
void accumulate_kind_odds() {}
void make_scroll_titles() {}
void shuffle_potion_colours() {}
void shuffle_ring_stones() {}
void assign_stick_materials() {}
bool kind_names_of(int, int, KindNames *) { return false; }
