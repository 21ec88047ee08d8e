// Saving throws: the roll of 20 the hero needs against poison and magic, what
// a ring of protection and his level take off, and a monster's save against a
// bolt.
#include <chance.h>
#include <rings.h>
#include <saving_throws.h>

#include "fixture.h"

namespace {

using SavingThrows = q4test::Game;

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

TEST_F(SavingThrows, TheHeroNeedsFourteenAgainstPoisonAndSeventeenAgainstMagic) {
  struct Case {
    const char *what;
    int kind, level, protection, roll;
    bool saves;
  } cases[] = {
      {"poison at level 1", kSaveAgainstPoison, 1, 0, 14, true},
      {"poison at level 1, one short", kSaveAgainstPoison, 1, 0, 13, false},
      {"poison at level 4 takes 2 off", kSaveAgainstPoison, 4, 0, 12, true},
      {"poison at level 4, one short", kSaveAgainstPoison, 4, 0, 11, false},
      {"no ring helps against poison", kSaveAgainstPoison, 1, 2, 13, false},
      {"magic at level 1", kSaveAgainstMagic, 1, 0, 17, true},
      {"magic at level 1, one short", kSaveAgainstMagic, 1, 0, 16, false},
      {"a +2 ring of protection takes 2 off", kSaveAgainstMagic, 1, 2, 15, true},
      {"a +2 ring of protection, one short", kSaveAgainstMagic, 1, 2, 14, false},
  };
  EntityRec ring{};
  ring.o.item_class = '=';
  ring.o.kind = kRingOfProtection;
  for (const Case &c : cases) {
    hero.c.stats.level = c.level;
    ring.o.armour_value = c.protection;
    current_rings[1] = c.protection != 0 ? &ring : nullptr;
    next_roll(c.roll);
    EXPECT_EQ(roll_saving_throw(c.kind), c.saves) << c.what;
  }
  current_rings[1] = nullptr;
}

TEST_F(SavingThrows, AMonsterResistsABoltOnSeventeenLessHalfItsLevel) {
  struct Case {
    int level, roll;
    bool resists;
  } cases[] = {{1, 17, true}, {1, 16, false}, {6, 14, true}, {6, 13, false}};
  EntityRec monster{};
  for (const Case &c : cases) {
    monster.c.stats.level = c.level;
    next_roll(c.roll);
    EXPECT_EQ(monster_resists(monster), c.resists) << "level " << c.level << ", roll " << c.roll;
  }
}

}  // namespace
