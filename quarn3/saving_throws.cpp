// Saving throws: one roll of 20 against a number that falls as the creature's
// level rises.
#include <chance.h>
#include <records.h>
#include <saving_throws.h>

namespace {

constexpr int kSaveDie = 20;
constexpr int kMagicSaveBase = 17;
constexpr int kPoisonSaveBase = 14;

}  // namespace

bool fails_magic_save(int32_t level) {
  return random_below(kSaveDie) + 1 < kMagicSaveBase - level / 2;
}

bool saves_against_magic() { return !fails_magic_save(hero.stats.level); }

bool saves_against_poison() {
  return random_below(kSaveDie) + 1 >= kPoisonSaveBase - hero.stats.level / 2;
}
