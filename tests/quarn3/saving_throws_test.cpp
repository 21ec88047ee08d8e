// Saving throws: the roll of 20 a creature needs against magic, and the hero
// against magic and poison, as his level rises.
#include <chance.h>
#include <saving_throws.h>

#include "fixture.h"

namespace {

using SavingThrows = q3test::Game;

// Seeds the generator so that its next roll of 20 comes up `roll`.
void next_roll(int roll) {
  for (int32_t start = 1;; start++) {
    seed = start;
    if (random_below(20) + 1 == roll) {
      seed = start;
      return;
    }
  }
}

TEST_F(SavingThrows, SeventeenAgainstMagicAndFourteenAgainstPoisonLessHalfTheLevel) {
  struct Case {
    const char *what;
    bool (*save)();
    int level, roll;
    bool saves;
  } cases[] = {
      {"magic at level 1", saves_against_magic, 1, 17, true},
      {"magic at level 1, one short", saves_against_magic, 1, 16, false},
      {"magic at level 6 takes 3 off", saves_against_magic, 6, 14, true},
      {"magic at level 6, one short", saves_against_magic, 6, 13, false},
      {"poison at level 1", saves_against_poison, 1, 14, true},
      {"poison at level 1, one short", saves_against_poison, 1, 13, false},
      {"poison at level 4 takes 2 off", saves_against_poison, 4, 12, true},
      {"poison at level 4, one short", saves_against_poison, 4, 11, false},
  };
  for (const Case &c : cases) {
    hero.stats.level = c.level;
    next_roll(c.roll);
    EXPECT_EQ(c.save(), c.saves) << c.what;
  }
}

TEST_F(SavingThrows, AnyCreatureFailsAgainstMagicBelowSeventeenLessHalfItsLevel) {
  struct Case {
    int level, roll;
    bool fails;
  } cases[] = {{1, 17, false}, {1, 16, true}, {7, 14, false}, {7, 13, true}};
  hero.stats.level = 20;  // the hero's own level plays no part
  for (const Case &c : cases) {
    next_roll(c.roll);
    EXPECT_EQ(fails_magic_save(c.level), c.fails) << "level " << c.level << ", roll " << c.roll;
  }
}

}  // namespace
