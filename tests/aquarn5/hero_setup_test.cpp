// Character creation: the rolled abilities, the starting kit by class and the
// offer to roll again.
#include <chance.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <item_kinds.h>

#include <set>
#include <string>

#include "game_screen.h"

namespace {

struct ClassCase {
  int16_t class_index;
  int16_t StatBlock::*prime;
};

TEST(Character, RolledAbilitiesStayWithinTheirRangesAndSumAtMost62) {
  const ClassCase cases[] = {
      {0, &StatBlock::str}, {1, &StatBlock::intel}, {2, &StatBlock::wis}, {3, &StatBlock::dex}};
  for (const ClassCase &c : cases) {
    std::set<int> primes;
    for (uint32_t seed = 1; seed <= 300; seed++) {
      seed_random(seed);
      hero = CreatureRec{};
      roll_abilities(c.class_index);
      const StatBlock &s = hero.stats;
      const int prime = s.*c.prime;
      primes.insert(prime);
      EXPECT_TRUE(prime == 16 || prime == 18) << c.class_index << " " << prime;
      EXPECT_LE(s.str + s.intel + s.wis + s.dex + s.con, kMostSummedAbilities);
      for (int16_t StatBlock::*ability :
           {&StatBlock::str, &StatBlock::intel, &StatBlock::wis, &StatBlock::dex, &StatBlock::cha})
        if (ability != c.prime) {
          EXPECT_GE(s.*ability, 7);
          EXPECT_LE(s.*ability, 11);
        }
      EXPECT_LE(s.con, 18);
      EXPECT_GE(s.hp, 12);
      EXPECT_LE(s.hp, 21);
      EXPECT_EQ(s.level, 1);
      EXPECT_EQ(std::string(s.damage), "1d4");
    }
    EXPECT_EQ(primes.size(), 2u) << c.class_index;
  }
}

TEST(Character, TheStartingKitFollowsTheClass) {
  const std::set<int32_t> weapons = {0, 1, 12, 13, 14, 15, 17, 18};
  std::set<int32_t> fighter_armour, other_armour;
  for (uint32_t seed = 1; seed <= 400; seed++) {
    seed_random(seed);
    EXPECT_EQ(choose_starting_weapon(0), 6);  // the two-handed sword
    EXPECT_EQ(weapons.count(choose_starting_weapon(1)), 1u);
    fighter_armour.insert(choose_starting_armour(0));
    other_armour.insert(choose_starting_armour(2));
    EXPECT_EQ(choose_starting_armour(3), 2);  // studded leather
  }
  // A fighter's roll starts at 50: never leather, ring mail, studded leather
  // or scale mail.
  EXPECT_GE(*fighter_armour.begin(), 4);
  EXPECT_EQ(*other_armour.begin(), 0);
  EXPECT_EQ(*other_armour.rbegin(), kArmourKinds - 1);
}

TEST(Character, TheClassOptionSkipsTheMenuAndARerollReplacesTheKit) {
  GameScreen screen;
  seed_random(5);
  class_choice = 3;
  const int32_t blocks = alloc_count;
  screen.keys("yn");  // roll again once, then keep the hero
  create_character();
  EXPECT_EQ(screen.line(2, overlay_window)
                .rfind("You have rolled a thief with the following attributes:", 0),
            0u);
  EXPECT_EQ(screen.line(9, overlay_window).rfind("     +0 studded leather armor.", 0), 0u);
  EXPECT_EQ(hero.class_index, 3);
  // Weapon, armour and ration, each a node and a record: the first roll's
  // kit was freed.
  EXPECT_EQ(alloc_count, blocks + 6);
  // Food heads the pack; a new class goes after it, so the armour comes
  // before the weapon taken first.
  ASSERT_NE(hero.pack, nullptr);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->next->next->data), wielded_weapon);
  EXPECT_EQ(wielded_weapon->class_char, ')');
  EXPECT_NE(wielded_weapon->item_flags & IF_BONUS_KNOWN, 0u);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->next->data), worn_armour);
  EXPECT_EQ(worn_armour->weight, 200);
  const ItemRec *food = static_cast<ItemRec *>(hero.pack->data);
  EXPECT_EQ(food->class_char, ':');
  EXPECT_EQ(food->weight, 20);
  EXPECT_EQ(hero.stats.ac, 10);
  EXPECT_EQ(hero.max_stats.dex, hero.stats.dex);
  while (hero.pack != nullptr) {
    ListNode *node = hero.pack;
    unlink_node(hero.pack, node);
    free_item_node(node);
  }
  wielded_weapon = worn_armour = nullptr;
  class_choice = -1;
}

}  // namespace
