// The hero of a new game: his starting statistics and food.
#include <chance.h>
#include <hero_setup.h>
#include <records.h>

#include <cstdint>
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
  food_left = kStartingFood;
  max_stats = stats;
}
