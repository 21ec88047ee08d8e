// Saving throws: one roll of 20 against a number that falls as the creature's
// level rises.
#include <chance.h>
#include <rings.h>
#include <saving_throws.h>
#include <world.h>

namespace {

constexpr int kSaveDie = 20;
constexpr int kSaveBase = 14;
constexpr int kMonsterSaveBase = 17;

}  // namespace

bool roll_saving_throw(int kind) {
  if (kind == kSaveAgainstMagic) kind -= ring_sum(kRingOfProtection);
  return random_below(kSaveDie) + 1 >= kind + kSaveBase - hero.c.stats.level / 2;
}

bool monster_resists(const EntityRec &monster) {
  int level = monster.c.stats.level;
  return random_below(kSaveDie) + 1 >= kMonsterSaveBase - level / 2;
}
