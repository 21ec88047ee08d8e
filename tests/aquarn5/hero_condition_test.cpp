// The hero's condition: experience levels, the load and armour class.
#include <armour_class.h>
#include <gtest/gtest.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <timers.h>
#include <world_state.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "monster_fixture.h"

namespace {

using HeroCondition = MonsterFixture;

// Each row climbs from level 1 in one call. A threshold belongs to the higher level: 89 points
// leave the hero at 1, and 90 make him 2. From 1474560 on, a further level comes with every
// 1474560 points, so twice that gives 17.
TEST_F(HeroCondition, TheFightersExperienceTableSetsHisLevel) {
  const std::pair<uint32_t, int32_t> cases[] = {
      {89, 1}, {90, 2}, {1474559, 15}, {1474560, 16}, {2949120, 17}};
  for (auto [exp, level] : cases) {
    hero.stats.level = 1;
    hero.stats.exp = exp;
    msg_col = 0;
    update_experience_level(false);
    EXPECT_EQ(hero.stats.level, level) << exp;
  }
  EXPECT_NE(screen.line(0, message_window).find("Welcome, Lord, to level 17"), std::string::npos);
}

TEST_F(HeroCondition, TheNextThresholdSaturatesAtTheTop) {
  hero.stats.level = 1;
  hero.stats.exp = UINT32_MAX;
  EXPECT_EQ(update_experience_level(false), UINT32_MAX);
  // The division gives 2912, so the level is 2927. The next threshold, 2913 times 1474560, no
  // longer fits in 32 bits, which is why the largest value is returned in its place.
  EXPECT_EQ(hero.stats.level, static_cast<int32_t>(UINT32_MAX / 1474560u) + 15);
}

TEST_F(HeroCondition, ADrainLowersTheLevelSilently) {
  hero.stats.level = 3;
  hero.stats.exp = 100;
  hero.stats.hp = 20;
  // 100 points lie between 90 and 180, so the level falls from 3 to 2 and the next threshold is
  // 180. The hit points are left for the caller to lower.
  EXPECT_EQ(update_experience_level(false), 180u);
  EXPECT_EQ(hero.stats.level, 2);
  EXPECT_EQ(hero.stats.hp, 20);
  EXPECT_EQ(screen.line(0, message_window).find_first_not_of(' '), std::string::npos);
}

TEST_F(HeroCondition, AFrailMagicianStillGainsAPointAPerLevel) {
  hero.class_index = 1;
  hero.stats.con = 3;
  hero.stats.level = 1;
  hero.stats.hp = hero.max_stats.hp = 5;
  hero.stats.exp = 130u << 4;  // level 6
  update_experience_level(false);
  EXPECT_EQ(hero.stats.level, 6);
  // Five levels gained from a maximum of 5 give at least 10, even with the penalty of a
  // constitution of 3.
  EXPECT_GE(hero.max_stats.hp, 10);
}

TEST_F(HeroCondition, FourFifthsOfTheCapacityNeverWeighsHeavily) {
  struct Case {
    int32_t weight;
    std::set<int32_t> levels;
  };
  // Four fifths of 1900 is 1520. At that weight a hero may become burdened, and a single unit more
  // makes it heavily burdened.
  const Case cases[] = {{1140, {kUnburdened}},
                        {1520, {kUnburdened, kBurdened}},
                        {1521, {kUnburdened, kHeavilyBurdened}}};
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *sack = static_cast<ItemRec *>(node->data);
  sack->class_char = ':';
  sack->count = 1;
  link_node_front(hero.pack, node);
  hero.stats.capacity = 1900;
  for (const Case &c : cases) {
    sack->weight = c.weight;
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
      // Reset before each call, so that the set holds what this call chose and not what an earlier
      // one left.
      encumbrance_level = kUnburdened;
      update_encumbrance(false);
      seen.insert(encumbrance_level);
      EXPECT_EQ(hero.stats.load, c.weight);
    }
    // Equal sets mean that each listed level turned up in 200 tries and that no other did.
    EXPECT_EQ(seen, c.levels) << c.weight;
  }
  unlink_node(hero.pack, node);
  free_item_node(node);
}

TEST_F(HeroCondition, ArmourClassNeverReadsAboveTen) {
  ItemRec rags{};
  rags.class_char = kArmourClass;
  rags.value = 15;
  worn_armour = &rags;
  // The worn item's value is the class itself, cut to 10 when it is higher.
  EXPECT_EQ(compute_armour_class(), 10);
  rags.value = 4;
  EXPECT_EQ(compute_armour_class(), 4);
  worn_armour = nullptr;
}

TEST_F(HeroCondition, AnOverloadOnTheFloorAsksForADropAndInADoorwayWaits) {
  ListNode *ration = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(ration->data)->class_char = kFoodClass;
  static_cast<ItemRec *>(ration->data)->count = 1;
  link_node_front(hero.pack, ration);
  hero.stats.capacity = 100;
  hero.stats.load = 200;
  // On floor: after the "-- More --" of the warning, the drop prompt.
  screen.keys(" a");
  check_overload(nullptr);
  EXPECT_EQ(hero.pack, nullptr);
  // The load is set by hand again, because the check goes by this field and the pack is now empty.
  hero.stats.load = 200;
  mvaddch(hero.pos.y, hero.pos.x, '+');  // in a doorway the check waits a turn
  check_overload(nullptr);
  // The waiting check has registered itself as a fuse to try again.
  EXPECT_NE(locate_fuse_slot(check_overload), nullptr);
  cancel_fuse(check_overload);
}

TEST_F(HeroCondition, StrengthStopsAtTwentyFive) {
  hero.stats.str = hero.max_stats.str = 24;
  change_strength(3);
  EXPECT_EQ(hero.stats.str, 25);
  EXPECT_EQ(hero.max_stats.str, 25);
  // 24 + 3 is cut to 25 for both the current and the maximum strength, and the capacity follows
  // from the cut value: 47 times 50 is 2350.
  EXPECT_EQ(hero.stats.capacity, (25 + 22) * 50);
}

}  // namespace
