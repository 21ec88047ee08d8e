// The saving throws: what a creature needs on the die by class and level,
// and the bonus of constitution against poison.
#include <gtest/gtest.h>
#include <saving_throws.h>

#include <cstdint>

#include "monster_fixture.h"

namespace {

using SavingThrows = MonsterFixture;

// The smallest modifier with which the creature always saves: one below the
// need on d20.
int32_t sure_modifier(int32_t type, const CreatureRec *creature) {
  for (int32_t modifier = -40; modifier <= 60; ++modifier) {
    bool always = true;
    for (int i = 0; i < 400 && always; ++i) always = roll_saving_throw(type, creature, modifier);
    if (always) return modifier;
  }
  return 1000;
}

TEST_F(SavingThrows, AThiefOfLevelNineNeedsNineAgainstPoison) {
  hero.class_index = 3;
  hero.stats.level = 9;
  hero.stats.con = 12;
  EXPECT_EQ(sure_modifier(0, &hero), 9 - 1);
  hero.stats.con = 19;
  EXPECT_EQ(sure_modifier(0, &hero), 8 - 1);
  EXPECT_EQ(sure_modifier(4, &hero), 15 - 4 - 1);  // constitution helps only against poison
}

}  // namespace
