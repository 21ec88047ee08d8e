// Potions, rings, strength and haste.
#include <daemons.h>
#include <item_kinds.h>
#include <lists.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <timers.h>
#include <weapons.h>

#include "fixture.h"

namespace {

using q3test::PackGame;

// Starts each test without monsters or running timers, so a fuse found later was lit by the test
// itself. No potion kind is known, so a test can see whether drinking one identifies it.
class Potions : public PackGame {
 protected:
  void SetUp() override {
    PackGame::SetUp();
    free_monster_list(&level_monsters);
    for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
    askme = false;
    // The maximum starts equal to the current strength; tests that need a gap between them set it
    // themselves.
    max_stats = hero.stats;
    for (bool &known : potion_known) known = false;
  }
  static ListNode *carry(int cls, int kind, int count = 1) {
    ListNode *node = new_item(cls, kind, count);
    add_item_to_pack(node, true);
    return node;
  }
  // Quaffs potion `kind` as the pack's first item.
  void quaff(int kind) {
    // Emptying the pack first makes the new potion item 'a', the letter queued below. inpack is
    // reset by hand because free_item_list is given only the list.
    free_item_list(&hero.pack);
    inpack = 0;
    carry(kPotion, kind);
    message_column = 0;
    keys("a");
    apply_potion_effect();
  }
};

TEST_F(Potions, ConfusionWhileConfusedLengthensIt) {
  quaff(0);
  EXPECT_TRUE(hero.flags & CF_CONFUSED);
  TimerSlot *slot = find_fuse_slot(end_confusion);
  ASSERT_NE(slot, nullptr);
  int32_t first = slot->turns;
  EXPECT_GE(first, 20);
  EXPECT_LE(first, 27);
  quaff(0);
  EXPECT_EQ(find_fuse_slot(end_confusion), slot);
  // The second potion adds its own 20 to 27 turns to the slot already running: 25 turns followed
  // by 22 would give 47. No second slot is used.
  EXPECT_GE(slot->turns - first, 20);
  EXPECT_LE(slot->turns - first, 27);
  EXPECT_TRUE(potion_known[0]);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(inpack, 0);
}

TEST_F(Potions, ASecondHasteFaints) {
  quaff(10);
  EXPECT_TRUE(hero.flags & CF_HASTED);
  EXPECT_NE(find_fuse_slot(end_haste), nullptr);
  message_column = 0;
  // Called directly rather than through another potion. Being hasted already, the hero loses the
  // haste and its fuse as well.
  haste_hero();
  EXPECT_EQ(row(0), "You faint from exhaustion.");
  EXPECT_FALSE(hero.flags & CF_HASTED);
  EXPECT_EQ(find_fuse_slot(end_haste), nullptr);
}

TEST_F(Potions, StrengthBands) {
  // Each row gives a starting strength, an amount, and the range the result must fall in, since
  // the step within a band is random. A gain from 18/40 lands in 51 to 74; a loss from 18/60 falls
  // back to 1 to 50. 18/100 can't rise, 18/0 drops to 17, and 4 less 3 stops at 3.
  struct Case {
    int32_t strength, exceptional;
    int amount;
    int32_t low_strength, low_exceptional, high_exceptional;
  } cases[] = {
      {17, 0, 1, 18, 0, 0},      {18, 0, 1, 18, 1, 50},     {18, 40, 1, 18, 51, 74},
      {18, 60, 1, 18, 76, 89},   {18, 80, 1, 18, 91, 91},   {18, 95, 1, 18, 96, 96},
      {18, 100, 1, 18, 100, 100}, {18, 30, -1, 18, 0, 0},   {18, 60, -1, 18, 1, 50},
      {18, 100, -1, 18, 91, 98}, {18, 0, -1, 17, 0, 0},     {4, 0, -3, 3, 0, 0},
  };
  for (const Case &c : cases) {
    // Thirty seeds try each row's random step repeatedly. Strength and maximum are set afresh each
    // time because change_strength alters the globals.
    for (int32_t s = 1; s <= 30; s++) {
      seed = s;
      hero.stats.strength = c.strength;
      hero.stats.exceptional = c.exceptional;
      max_stats = hero.stats;
      change_strength(c.amount);
      EXPECT_EQ(hero.stats.strength, c.low_strength) << c.strength << "/" << c.exceptional;
      EXPECT_GE(hero.stats.exceptional, c.low_exceptional) << c.strength << "/" << c.exceptional;
      EXPECT_LE(hero.stats.exceptional, c.high_exceptional) << c.strength << "/" << c.exceptional;
      // A gain that passes the old maximum raises it too; a loss leaves the maximum where it was,
      // so that it can be restored later.
      if (c.amount > 0) {
        EXPECT_EQ(max_stats.strength, hero.stats.strength);
        EXPECT_EQ(max_stats.exceptional, hero.stats.exceptional);
      } else {
        EXPECT_EQ(max_stats.exceptional, c.exceptional);
      }
    }
  }
}

TEST_F(Potions, PoisonNeverLeavesLessThanThree) {
  hero.stats.strength = 3;
  quaff(2);
  EXPECT_EQ(hero.stats.strength, 3);
  EXPECT_EQ(row(0), "You feel very sick now.");
}

TEST_F(Potions, RestoreStrengthIdentifiesNothing) {
  max_stats.strength = 18;
  max_stats.exceptional = 40;
  hero.stats.strength = 14;
  quaff(11);
  EXPECT_EQ(hero.stats.strength, 18);
  EXPECT_EQ(hero.stats.exceptional, 40);
  EXPECT_FALSE(potion_known[11]);
}

TEST_F(Potions, MagicDetectionWithoutFloorItemsHasAStrangeFeeling) {
  ListNode *monster = new_list_node(sizeof(CreatureRec));
  link_at_head(&level_monsters, monster);
  // The only magic item hangs in the monster's pack and none is put on the floor. The potion then
  // reports nothing and stays unidentified.
  ListNode *magic = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(magic->data)->cls = kPotion;
  link_at_head(&static_cast<CreatureRec *>(monster->data)->pack, magic);
  quaff(7);
  EXPECT_EQ(row(0), "You have a strange feeling for a moment, then it passes.");
  EXPECT_FALSE(potion_known[7]);
  free_monster_list(&level_monsters);
}

TEST_F(Potions, AWieldedPotionLeavesTheHandEmptyAndFoodIsUndrinkable) {
  ListNode *potion = carry(kPotion, 13);
  // cur_weapon points at the pack item's own record, not a copy. Drinking the last potion removes
  // that record, so the pointer has to be cleared with it.
  cur_weapon = static_cast<ItemRec *>(potion->data);
  keys("a");
  apply_potion_effect();
  EXPECT_EQ(cur_weapon, nullptr);
  EXPECT_EQ(row(0), "This potion tastes extremely dull.");
  carry(kFood, kFoodRation);
  message_column = 0;
  // The potion is gone, so the food is now 'a'. It is refused and stays in the pack.
  keys("a");
  apply_potion_effect();
  EXPECT_EQ(row(0), "Yuk! Why would you want to drink that?");
  EXPECT_EQ(inpack, 1);
}

TEST_F(Potions, AddStrengthShowsButKeepsTheMaximum) {
  hero.stats.strength = 18;
  hero.stats.exceptional = 0;
  max_stats = hero.stats;
  ListNode *node = carry(kRing, kRingAddStrength);
  static_cast<ItemRec *>(node->data)->value = 2;
  keys("al");
  put_on_ring();
  EXPECT_EQ(cur_ring[0], node->data);
  // A ring of +2 on 18/0 takes two steps: the first gives at most 18/50, the second goes above 50.
  // The maximum must not follow, because the strength lasts only while the ring is worn.
  EXPECT_GT(hero.stats.exceptional, 50);
  EXPECT_EQ(max_stats.exceptional, 0);
  message_column = 0;
  remove_ring();
  EXPECT_EQ(cur_ring[0], nullptr);
  EXPECT_EQ(max_stats.exceptional, 0);
  EXPECT_NE(row(0).find("Was wearing a"), std::string::npos) << row(0);
}

TEST_F(Potions, RingHandsAndTheirFoodCost) {
  ListNode *first = carry(kRing, kRingRegeneration);
  ListNode *second = carry(kRing, kRingSustainStrength);
  keys("ax r");  // a wrong hand is asked again, behind a --More--
  put_on_ring();
  EXPECT_EQ(cur_ring[1], first->data);
  message_column = 0;
  // No hand is asked for this time: with the right one taken, the ring goes on the left, index 0.
  keys("b");
  put_on_ring();
  EXPECT_EQ(cur_ring[0], second->data);
  EXPECT_EQ(compute_ring_food_cost(0), 1);
  EXPECT_EQ(compute_ring_food_cost(1), 2);
  // cur_ring points at these same records, so changing the kind changes the worn ring without
  // taking it off.
  static_cast<ItemRec *>(second->data)->kind = kRingSearching;
  static_cast<ItemRec *>(first->data)->kind = kRingSlowDigestion;
  int searching = 0, slow = 0;
  // These costs are random, so 300 draws are summed. The bounds centre on 100 and -150, about one
  // draw in three for searching and one in two for slow digestion.
  for (int i = 0; i < 300; i++) {
    searching += compute_ring_food_cost(0);
    slow += compute_ring_food_cost(1);
  }
  EXPECT_GT(searching, 60);
  EXPECT_LT(searching, 140);
  EXPECT_LT(slow, -100);
  EXPECT_GT(slow, -200);
  static_cast<ItemRec *>(second->data)->kind = kRingStealth;
  EXPECT_EQ(compute_ring_food_cost(0), 0);
  carry(kRing, kRingProtection);
  message_column = 0;
  keys("c");
  put_on_ring();
  EXPECT_EQ(row(0), "You already have a ring on each hand");
  // The globals outlast the test, so the pointers to this pack's rings are cleared here.
  cur_ring[0] = cur_ring[1] = nullptr;
  EXPECT_TRUE(keys_used_up());
}

}  // namespace
