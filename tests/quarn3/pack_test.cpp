// Picking up, stacking, ordering, listing and choosing pack items.
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <pack.h>

#include <string>

#include "fixture.h"

namespace {

using q3test::PackGame;

// Sets the globals that shape the message texts to fixed values before each test. The helpers read
// hero.pack straight from the list, so a test can check order, stacking and letters without going
// through the listing code.
class Pack : public PackGame {
 protected:
  void SetUp() override {
    PackGame::SetUp();
    notify = true;
    step = false;
    amulet_carried = false;
    for (bool &known : scroll_known) known = true;
    for (bool &known : potion_known) known = true;
  }
  // Links the item into level_items and draws its class character on the hero's square, so that
  // list and map agree. A following add_item_to_pack(nullptr, ...) takes the item from there.
  // Returns the same node, so a test can compare it with what ends up in the pack or stays behind.
  static ListNode *lay_under_hero(ListNode *node) {
    static_cast<ItemRec *>(node->data)->pos = hero.pos;
    link_at_head(&level_items, node);
    mvaddch(hero.pos.y, hero.pos.x, static_cast<const ItemRec *>(node->data)->cls);
    return node;
  }
  // Gives one character for each pack node in list order. A stack adds a single character whatever
  // its count: food, a mace and 20 arrows read ":))".
  static std::string classes() {
    std::string text;
    for (ListNode *node = hero.pack; node != nullptr; node = node->next)
      text += static_cast<char>(static_cast<const ItemRec *>(node->data)->cls);
    return text;
  }
  // Steps from the head, which is 'a', to the node with the given letter; 'b' takes one step.
  // Returns -1 when the pack ends before that letter, so a missing item can't be mistaken for a
  // count.
  static int count_of(int letter) {
    ListNode *node = hero.pack;
    for (int at = 'a'; node != nullptr && at < letter; at++) node = node->next;
    return node != nullptr ? static_cast<const ItemRec *>(node->data)->count : -1;
  }
};

TEST_F(Pack, ClassesStayTogetherAndANewRingGoesAfterTheFood) {
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  add_item_to_pack(new_item(kWeapon, 0), true);
  add_item_to_pack(new_item(kWeapon, kWeaponArrow, 20, 5), true);
  EXPECT_EQ(classes(), ":))");
  ListNode *mace = hero.pack->next;
  EXPECT_EQ(pack_letter(mace), 'b');
  add_item_to_pack(new_item(kRing, kRingStealth), true);
  EXPECT_EQ(classes(), ":=))");
  // The mace's node has not moved, but the ring now stands before it. Letters follow the position
  // in the list, so any insertion further up shifts them.
  EXPECT_EQ(pack_letter(mace), 'c');
  // A second mace goes before the first; a potion after the food.
  add_item_to_pack(new_item(kWeapon, 0), true);
  EXPECT_EQ(pack_letter(mace), 'd');
  add_item_to_pack(new_item(kPotion, 5), true);
  EXPECT_EQ(classes(), ":!=)))");
  // Food, potion, ring, two maces and the arrows make six: the 20 arrows count as one unit.
  EXPECT_EQ(inpack, 6);
}

TEST_F(Pack, FloorItemsStackAndReport) {
  rooms[0] = RoomRec{{30, 5}, {20, 10}, {0, 0}, 0, 0, 0, {}};
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  potion_colour[5] = "white";
  lay_under_hero(new_item(kPotion, 5));
  // take_item_here has no parameters; the character of the item stepped on reaches it through the
  // global take.
  take = '!';
  take_item_here();
  EXPECT_EQ(row(0), "You now have a potion of healing(white) (b)");
  EXPECT_EQ(level_items, nullptr);
  // mvinch returns the character together with its attributes; the mask leaves only the character
  // to compare.
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('.'));
  message_column = 0;
  terse = true;
  lay_under_hero(new_item(kPotion, 5));
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(row(0), "2 potions of healing(white). (b)");
  EXPECT_EQ(count_of('b'), 2);
  // One food and two potions: each potion of a stack counts as a unit, unlike the arrows of a
  // group.
  EXPECT_EQ(inpack, 3);
}

TEST_F(Pack, TheTwentyThirdUnitIsRefusedButMissilesRejoinTheirGroup) {
  add_item_to_pack(new_item(kWeapon, kWeaponArrow, 10, 7), true);
  // The ten arrows count as one unit and each scroll as another, so 1 + 21 fills the pack exactly.
  for (int i = 0; i < 21; i++) add_item_to_pack(new_item(kScroll, 6), true);
  EXPECT_EQ(inpack, kPackLimit);
  ListNode *more = lay_under_hero(new_item(kScroll, 6));
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(row(0), "You can't carry anything else.");
  EXPECT_EQ(level_items, more);
  // The refused scroll is still on the floor. It has to go before the arrows are laid down, or
  // level_items could not be empty after they are picked up.
  unlink_node(&level_items, more);
  free_item_node(more);
  message_column = 0;
  // The last argument, 7, matches that of the arrows already carried. They join that group, 10 + 3
  // = 13, and need no new unit, which is why a full pack still takes them.
  lay_under_hero(new_item(kWeapon, kWeaponArrow, 3, 7));
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(inpack, kPackLimit);
  EXPECT_EQ(classes(), "?)");
  EXPECT_EQ(count_of('b'), 13);
}

TEST_F(Pack, ScareMonsterTurnsToDustTheSecondTime) {
  // Counted before the scroll is made, so an equal count at the end shows that the dust left no
  // record behind.
  int32_t records = live_records;
  ListNode *scroll = lay_under_hero(new_item(kScroll, kScrollScareMonster));
  add_item_to_pack(nullptr, true);
  EXPECT_EQ(hero.pack, scroll);
  EXPECT_TRUE(static_cast<ItemRec *>(scroll->data)->flags & IF_PICKED_UP);
  // Drops the scroll by hand. unlink_node is given only the list, so inpack has to be lowered
  // along with it. The IF_PICKED_UP flag stays on the record, and the second pick-up depends on
  // it.
  unlink_node(&hero.pack, scroll);
  inpack--;
  lay_under_hero(scroll);
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(row(0), "The scroll turns to dust as you pick it up.");
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(live_records, records);
  EXPECT_EQ(inpack, 0);
}

TEST_F(Pack, GoldAndTheAmulet) {
  rooms[2].gold_spot = hero.pos;
  rooms[2].gold = 37;
  collect_gold();
  EXPECT_EQ(row(0), "You found 37 gold pieces.");
  EXPECT_EQ(purse, 37);
  EXPECT_EQ(rooms[2].gold, 0);
  message_column = 0;
  // One column further on, no room has its gold spot under the hero, so there is nothing to
  // collect and the purse is left alone.
  hero.pos.x++;
  collect_gold();
  EXPECT_EQ(row(0), "That gold must have been counterfeit");
  EXPECT_FALSE(has_amulet());
  add_item_to_pack(new_item(kAmulet, 0), true);
  EXPECT_TRUE(has_amulet());
}

TEST_F(Pack, OneItemInventoriesAtOnce) {
  show_one_pack_item();
  EXPECT_EQ(row(0), "You aren't carrying anything");
  message_column = 0;
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  show_one_pack_item();
  EXPECT_EQ(row(0), "a) Some food.");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, TheInventoryPromptAsksForALetterOfThePack) {
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  add_item_to_pack(new_item(kWeapon, 0), true);
  keys("b");
  show_one_pack_item();
  EXPECT_EQ(row(0), "b) A mace.");
  message_column = 0;
  // A pack of two has no 'x', so the answer is the valid range. The space after it is read as
  // well.
  keys("x ");
  terse = false;
  show_one_pack_item();
  EXPECT_EQ(row(0), "Range is 'a' to 'b'");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, ChoosingAnItem) {
  ListNode *none = choose_pack_item("eat", kFood);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(row(0), "You aren't carrying anything.");
  message_column = 0;
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  add_item_to_pack(new_item(kWeapon, 0), true);
  after = true;
  // 'q' is outside the pack, the space gets past the complaint, and 'b' then picks the mace. A
  // wrong letter asks again and leaves after set.
  keys("q b");
  EXPECT_EQ(choose_pack_item("wield", kWeapon), hero.pack->next);
  EXPECT_TRUE(after);
  message_column = 0;
  // Escape returns no item, clears after and wipes the prompt from the message line.
  keys("\x1b");
  EXPECT_EQ(choose_pack_item("wield", kWeapon), nullptr);
  EXPECT_FALSE(after);
  EXPECT_EQ(row(0), "");
  // The list of a filter with no match gives up.
  after = true;
  keys("*");
  EXPECT_EQ(choose_pack_item("quaff", kPotion), nullptr);
  EXPECT_EQ(row(0), "You don't have anything appropriate");
  EXPECT_FALSE(after);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, ThePromptTextsShortWhenTerse) {
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  keys("a");
  // Only the prompt matters here; the 'a' is queued just to answer it, and the chosen item is
  // ignored.
  choose_pack_item("eat", 0);
  EXPECT_EQ(row(0), "Which object do you want to eat? (* for list):");
  message_column = 0;
  terse = true;
  keys("a");
  choose_pack_item("eat", 0);
  EXPECT_EQ(row(0), "eat what? (* for list):");
}

TEST_F(Pack, ListingSeveralItemsUsesTheHelpWindowOrMessages) {
  add_item_to_pack(new_item(kFood, kFoodRation), true);
  add_item_to_pack(new_item(kWeapon, 0), true);
  keys(" ");
  EXPECT_TRUE(list_pack_items(hero.pack, 0));
  EXPECT_EQ(row(0, help_window), "a) Some food.");
  EXPECT_EQ(row(1, help_window), "b) A mace.");
  EXPECT_EQ(row(LINES - 1, help_window), "--Press space to continue--");
  // With step set, the items come as messages on row 0, each replacing the one before. The single
  // space gets past the food, so the mace is what remains.
  step = true;
  keys(" ");
  EXPECT_TRUE(list_pack_items(hero.pack, 0));
  EXPECT_EQ(row(0), "b) A mace.");
  EXPECT_TRUE(keys_used_up());
  free_item_list(&hero.pack);
  message_column = 0;
  EXPECT_FALSE(list_pack_items(hero.pack, 0));
  EXPECT_EQ(row(0), "You are empty handed.");
}

}  // namespace
