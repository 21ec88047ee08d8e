// The wizard's keys and the items he makes.
#include <combat.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <pack.h>
#include <wizard.h>

#include "fixture.h"

namespace {

using q3test::PackGame;

// Turns the wizard's keys on for a test and off again. The worn and wielded pointers are cleared
// before the base class tears down, so they do not outlast the items they point to.
class Wizard : public PackGame {
 protected:
  void SetUp() override {
    PackGame::SetUp();
    wizard_mode = true;
  }
  void TearDown() override {
    wizard_mode = false;
    cur_weapon = cur_armour = nullptr;
    PackGame::TearDown();
  }
};

TEST_F(Wizard, CreatedItems) {
  // The keys name the class, the kind and, where it is asked for, a sign for good or bad. Kinds go
  // on in letters after 9, so "!d" is potion 13. A class of 0 marks keys that must make nothing:
  // an unknown class or a kind beyond the last.
  struct Case {
    std::string keys;
    int cls, kind;
  } cases[] = {
      {")0+", kWeapon, 0}, {"]7-", kArmour, 7}, {"!d", kPotion, 13}, {"=0-", kRing, 0},
      {"/1", kStick, 1},   {"x0", 0, 0},         {"!z", 0, 0},        {"]8", 0, 0},
  };
  for (const Case &c : cases) {
    free_item_list(&hero.pack);
    inpack = 0;
    message_column = 0;
    keys(c.keys + " ");
    run_wizard_command('C');
    // The extra space may not have been needed, and the next case must not read it.
    drain_keys();
    if (c.cls == 0) {
      EXPECT_EQ(hero.pack, nullptr) << c.keys;
      continue;
    }
    ASSERT_NE(hero.pack, nullptr) << c.keys;
    const auto *item = static_cast<const ItemRec *>(hero.pack->data);
    EXPECT_EQ(item->cls, c.cls) << c.keys;
    EXPECT_EQ(item->kind, c.kind) << c.keys;
    if (c.cls == kWeapon) {
      EXPECT_GE(item->hit_bonus, 1);
      EXPECT_LE(item->hit_bonus, 3);
    }
    // A higher value is worse armour, so a bad one ends above 3 and is cursed.
    if (c.cls == kArmour) {
      EXPECT_GT(item->value, 3);
      EXPECT_TRUE(item->flags & IF_CURSED);
    }
    if (c.cls == kRing) {
      EXPECT_EQ(item->value, -1);
    }
  }
}

TEST_F(Wizard, ArmingStopsAtTheLastLevel) {
  hero.stats.level = 15;
  hero.stats.exp = level_threshold(14) + 1;
  // Spaces answer the prompts that the messages may raise.
  keys("                    ");
  run_wizard_command(ctrl_key('H'));
  drain_keys();
  EXPECT_EQ(hero.stats.level, 20);
  EXPECT_EQ(hero.stats.exp, level_threshold(19) + 1);
  ASSERT_NE(cur_weapon, nullptr);
  EXPECT_EQ(cur_weapon->kind, 6);
  ASSERT_NE(cur_armour, nullptr);
  EXPECT_EQ(cur_armour->value, -5);
}

TEST_F(Wizard, SmallKeys) {
  inpack = 3;
  run_wizard_command(ctrl_key('A'));
  EXPECT_EQ(row(0), "3 things in your pack");
  message_column = 0;
  run_wizard_command('@');
  EXPECT_EQ(row(0), "@ 10,40");
  message_column = 0;
  // At depth 1 the key for going up has nowhere to go.
  depth = 1;
  run_wizard_command(ctrl_key('U'));
  EXPECT_EQ(depth, 1);
}

}  // namespace
