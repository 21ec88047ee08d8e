// The saving throws: each class's need by level and kind, the constitution
// and the modifier, the limits of the need, protection and unique monsters.
#include <equipment.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <messages.h>
#include <records.h>
#include <saving_throws.h>
#include <wizard.h>

#include <cstdint>
#include <string>

#include "map_fixture.h"

namespace {

// Checks the number a saving throw needs, by reading it from the message that roll_saving_throw
// leaves in last_message while the wizard flag is set. One test runs a table over the hero's
// class, level, constitution, kind of throw and modifier; the other wears protective items and
// then rolls for a monster. Both set the flag before the rolls they read and clear it afterwards,
// since it is shared state.
class SavingThrows : public MapFixture {};

struct SaveCase {
  const char *what;
  int16_t class_index;
  int32_t level;
  int32_t kind;
  int16_t con;
  int32_t modifier;
  int32_t need;
};

TEST_F(SavingThrows, SavingThrowNeeds) {
  const SaveCase cases[] = {
      {"magician level 1", kMagician, 1, 2, 12, 0, 11},
      {"magician level 6", kMagician, 6, 2, 12, 0, 9},
      {"fighter level 9", kFighter, 9, 0, 12, 0, 10},
      {"cleric level 4", kCleric, 4, 0, 12, 0, 9},
      {"thief level 3", kThief, 3, 1, 12, 0, 11},
      {"constitution 20 against poison", kFighter, 1, 0, 20, 0, 13},
      {"constitution 20 elsewhere", kFighter, 1, 1, 20, 0, 15},
      {"never below 2", kFighter, 40, 4, 12, 0, 2},
      {"never above 20", kFighter, 1, 4, 12, -10, 20},
      {"a modifier helps", kDruid, 1, 3, 12, 3, 13},
  };
  wizard = true;
  for (const SaveCase &c : cases) {
    SCOPED_TRACE(c.what);
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    hero.stats.con = c.con;
    // Marks the message line as empty before each roll, so that no earlier message is still
    // pending there.
    msg_col = 0;
    roll_saving_throw(c.kind, &hero, c.modifier);
    EXPECT_EQ(std::string(last_message), "need a " + std::to_string(c.need) + " to save");
  }
  wizard = false;
}

TEST_F(SavingThrows, ProtectionCountsAtMostFourAndUniquesHaveNoFloor) {
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = kRingProtection;
  ring.value = 3;
  ItemRec cloak{};
  cloak.class_char = MISC_MAGIC;
  cloak.value = 2;
  worn_rings[0] = &ring;
  worn_misc[kCloakSlot] = &cloak;
  wizard = true;
  msg_col = 0;
  // Ring and cloak add up to 5 but only 4 count, so the 13 expected here comes from a bare need of
  // 17.
  roll_saving_throw(4, &hero, 0);
  EXPECT_EQ(std::string(last_message), "need a 13 to save");

  CreatureRec lord{};
  lord.class_index = kMonsterClass;
  lord.stats.level = 40;
  set_flag(lord, CF_UNIQUE);
  msg_col = 0;
  roll_saving_throw(0, &lord, 0);
  EXPECT_EQ(std::string(last_message), "need a -5 to save");
  // Clears the unique flag and changes nothing else, so the step from -5 to 2 is the floor alone.
  lord.flags[0] = 0;
  msg_col = 0;
  roll_saving_throw(0, &lord, 0);
  EXPECT_EQ(std::string(last_message), "need a 2 to save");
  wizard = false;
  // A need of 2 or less always saves; 20 saves one time in twenty.
  int saved = 0;
  for (int i = 0; i < 2000; i++) saved += roll_saving_throw(0, &lord, 0);
  EXPECT_GT(saved, 1800);
}

}  // namespace
