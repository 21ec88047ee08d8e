// Wielding, wearing, dropping, throwing and eating.
#include <armour.h>
#include <combat.h>
#include <curses.h>
#include <eating.h>
#include <item_kinds.h>
#include <lists.h>
#include <pack.h>
#include <weapon_kinds.h>
#include <weapons.h>

#include "fixture.h"

namespace {

using q3test::PackGame;

class Weapons : public PackGame {
 protected:
  void SetUp() override {
    PackGame::SetUp();
    food_left = 500;
    // A room of floor around the hero.
    for (int y = 5; y < 15; y++)
      for (int x = 30; x < 50; x++) mvaddch(y, x, '.');
  }
  // Makes an item and puts it in the pack. Food and potions join a stack that is already there, so
  // the tests keep the returned pointer only for weapons and armour, which stay records of their
  // own here.
  static ItemRec *carry(int cls, int kind, int count = 1, int group = 0) {
    ListNode *node = new_item(cls, kind, count, group);
    auto *item = static_cast<ItemRec *>(node->data);
    if (cls == kWeapon) {
      // A weapon gets its dice and flags from the table of kinds, as a fight reads them from the
      // item itself.
      snprintf(item->damage, sizeof item->damage, "%s", weapon_kind_table[kind].damage);
      item->flags = weapon_kind_table[kind].flags;
    }
    add_item_to_pack(node, true);
    return item;
  }
};

TEST_F(Weapons, EatingFillsUpToTwoThousand) {
  // A ration is worth at least 1100, as the second meal shows, so 1500 goes past the limit
  // whatever is drawn and the result is exactly 2000.
  food_left = 1500;
  hunger_state = 2;
  carry(kFood, kFoodRation);
  carry(kFood, kFoodRation);
  keys("a");
  eat_command();
  EXPECT_EQ(food_left, 2000);
  EXPECT_EQ(hunger_state, 0);
  EXPECT_TRUE(row(0) == "Yum, that tasted good" || row(0) == "Yuk, this food tastes awful")
      << row(0);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->data)->count, 1);
  EXPECT_EQ(inpack, 1);
  message_column = 0;
  food_left = 0;
  keys("a");
  eat_command();
  EXPECT_GE(food_left, 1100);
  EXPECT_LT(food_left, 1500);
  EXPECT_EQ(hero.pack, nullptr);
}

TEST_F(Weapons, DroppingIsRefusedOffTheFloorAndArrowsDropWhole) {
  ItemRec *arrows = carry(kWeapon, kWeaponArrow, 20, 4);
  carry(kPotion, 3, 1);
  carry(kPotion, 3, 1);
  // The 20 arrows count as one thing and the two potions as two, which makes 3.
  EXPECT_EQ(inpack, 3);
  // No key is queued here: the refusal comes before the hero is asked what to drop.
  mvaddch(hero.pos.y, hero.pos.x, '+');
  drop_command();
  EXPECT_EQ(row(0), "There is something there already");
  mvaddch(hero.pos.y, hero.pos.x, '.');
  message_column = 0;
  // Potions are listed before weapons, so the arrows have the letter b although they were picked
  // up first.
  keys("b");
  drop_command();
  ASSERT_NE(level_items, nullptr);
  EXPECT_EQ(level_items->data, arrows);
  EXPECT_EQ(arrows->count, 20);
  EXPECT_EQ(inpack, 2);
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>(')'));
  // One potion of the stack is split off, beside the arrows.
  hero.pos.x++;
  message_column = 0;
  keys("a");
  drop_command();
  EXPECT_EQ(static_cast<ItemRec *>(level_items->data)->count, 1);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->data)->count, 1);
  EXPECT_EQ(inpack, 1);
}

TEST_F(Weapons, ThrowingOneArrowOfAGroupLeavesThePackCount) {
  carry(kWeapon, kWeaponArrow, 20, 4);
  keys("a");
  // The arguments are the line step and the column step, so the arrow flies to the right.
  throw_command(0, 1);
  EXPECT_EQ(inpack, 1);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->data)->count, 19);
  ASSERT_NE(level_items, nullptr);
  const auto *arrow = static_cast<const ItemRec *>(level_items->data);
  EXPECT_EQ(arrow->count, 1);
  EXPECT_EQ(arrow->group, 4);
  // It flew to the wall's side: the last floor square or next to it.
  EXPECT_GE(arrow->pos.x, 48);
}

TEST_F(Weapons, AnArrowHitsHarderFromTheBow) {
  ItemRec *bow = carry(kWeapon, 2);
  // A bonus of 5 cannot be mistaken for luck: with the bow the arrow does 7 to 12, without it
  // exactly 2.
  bow->dmg_bonus = 5;
  ItemRec *arrows = carry(kWeapon, kWeaponArrow, 10, 3);
  snprintf(arrows->thrown, sizeof arrows->thrown, "%s", "1d6");
  // Matches the kind of the bow, which is what lets the bow add its bonus and the thrown dice
  // count.
  arrows->launcher = 2;
  hero.stats.level = 40;  // every roll hits
  for (int32_t s = 1; s <= 40; s++) {
    seed = s;
    StatBlock target{10, 0, 0, 1, 10, 100, "1d1"};
    cur_weapon = bow;
    ASSERT_TRUE(roll_attack(&hero.stats, &target, arrows, true));
    int fired = 100 - target.hp;
    EXPECT_GE(fired, 1 + 1 + 5);
    EXPECT_LE(fired, 6 + 1 + 5);
    // Filled up again so that the second shot can be measured from 100 as well.
    target.hp = 100;
    cur_weapon = nullptr;
    ASSERT_TRUE(roll_attack(&hero.stats, &target, arrows, true));
    EXPECT_EQ(100 - target.hp, 1 + 1);  // "1d1" and the strength bonus
  }
}

TEST_F(Weapons, AMissWithNoRoomAroundVanishes) {
  int32_t records = live_records;
  for (int y = 5; y < 15; y++)
    for (int x = 30; x < 50; x++) mvaddch(y, x, '#');
  // First a room of '#', where a dropped thing still finds a place; then a room of '-', where none
  // is left.
  ListNode *node = new_list_node(sizeof(ItemRec));
  auto *item = static_cast<ItemRec *>(node->data);
  item->cls = kWeapon;
  item->kind = 4;
  item->pos = GridPos{hero.pos.x + 5, hero.pos.y};
  drop_object_near(node, true);
  EXPECT_NE(level_items, nullptr);
  // Released here so that the count at the end depends on the vanished dagger alone.
  free_item_list(&level_items);
  for (int y = 5; y < 15; y++)
    for (int x = 30; x < 50; x++) mvaddch(y, x, '-');
  node = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(node->data)->cls = kWeapon;
  static_cast<ItemRec *>(node->data)->kind = 4;
  drop_object_near(node, true);
  EXPECT_EQ(row(0), "Your dagger vanishes as it hits the ground.");
  EXPECT_EQ(live_records, records);
}

TEST_F(Weapons, ACursedWeaponStaysInTheHand) {
  ItemRec *mace = carry(kWeapon, 0);
  carry(kWeapon, 1);
  mace->flags |= IF_CURSED;
  cur_weapon = mace;
  after = true;
  // The curse is noticed before a weapon is asked for, so no key is needed, and the attempt still
  // costs the turn.
  wield_command();
  EXPECT_EQ(row(0), "You can't.  It appears to be cursed.");
  EXPECT_TRUE(after);
  EXPECT_EQ(cur_weapon, mace);
  mace->flags &= ~IF_CURSED;
  message_column = 0;
  keys("b");
  wield_command();
  EXPECT_EQ(row(0), "You are now wielding a long sword");
  EXPECT_NE(cur_weapon, mace);
}

TEST_F(Weapons, WearingAndTakingOff) {
  ItemRec *mail = carry(kArmour, 1);
  // The last message shows this value as +1. It can do so because wearing the mail makes it known.
  mail->value = 6;
  keys("a");
  wear_command();
  EXPECT_EQ(row(0), "You are now wearing ring mail.");
  EXPECT_EQ(cur_armour, mail);
  EXPECT_TRUE(mail->flags & IF_KNOWN);
  message_column = 0;
  wear_command();
  EXPECT_EQ(row(0), "You are already wearing some.  You'll have to take it off first");
  message_column = 0;
  remove_worn_command();
  EXPECT_EQ(row(0), "You used to be  wearing a) +1 ring mail");
  EXPECT_EQ(cur_armour, nullptr);
}

TEST_F(Weapons, AConfusedHeroAimsAtRandomAboutOneTimeInFive) {
  hero.flags |= CF_CONFUSED;
  int astray = 0;
  for (int i = 0; i < 200; i++) {
    keys("l");
    ASSERT_TRUE(ask_direction());
    if (!(direction_delta.x == 1 && direction_delta.y == 0)) astray++;
  }
  // One in five of 200 would be 40, less the random aims that happen to go right; the limits leave
  // wide room for chance.
  EXPECT_GT(astray, 15);
  EXPECT_LT(astray, 60);
  hero.flags &= ~CF_CONFUSED;
  // The first key is no direction and is passed over; a capital J then aims down like the small
  // letter.
  keys("\x07J");
  ASSERT_TRUE(ask_direction());
  EXPECT_EQ(direction_delta.y, 1);
  EXPECT_EQ(direction_delta.x, 0);
}

}  // namespace
