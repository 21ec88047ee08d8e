// Picking up, stacking, the pack limit, choosing and listing items.
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <pack.h>
#include <weapons.h>

#include <string>

#include "fixture.h"

namespace {

using Pack = q4test::Game;

// The record belongs to no list yet, so the caller must hand it to add_item_to_pack or lay_here.
// Each number is cast to a single byte, and values above 255 would wrap.
EntityRec *new_item(int item_class, int kind, int count = 1, int group = 0) {
  EntityRec *item = alloc_counted();
  item->o.item_class = static_cast<uint8_t>(item_class);
  item->o.kind = static_cast<uint8_t>(kind);
  item->o.count = static_cast<uint8_t>(count);
  item->o.group = static_cast<uint8_t>(group);
  return item;
}

// Lays `item` on the hero's square.
void lay_here(EntityRec *item) {
  // Position, level list and map character are set together, because a pickup on this square needs
  // all three to agree.
  item->o.pos = hero.c.pos;
  link_at_front(level_items, item);
  map_chars[square_index(hero.c.pos.x, hero.c.pos.y)] = item->o.item_class;
}

// One character per pack record in list order, so a stack shows up once whatever its count.
std::string pack_classes() {
  std::string classes;
  for (EntityRec *p = hero.c.pack; p != nullptr; p = p->next) classes += static_cast<char>(p->o.item_class);
  return classes;
}

TEST_F(Pack, FullPackRefusesAPotionButTakesAnArrowOfItsGroup) {
  EntityRec *arrows = new_item(')', kArrowKind, 10, 5);
  add_item_to_pack(arrows, true);
  // These 21 pieces of armour and the one stack of arrows fill the pack. Armour is a new class and
  // goes in front, which leaves the arrows as the 22nd record, letter v.
  for (int i = 0; i < 21; i++) add_item_to_pack(new_item(']', i % 8), true);
  ASSERT_EQ(pack_count, kPackLimit);
  EntityRec *potion = new_item('!', 0);
  lay_here(potion);
  // A null item means "take what lies on the hero's square".
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(std::string(last_message), "you can't carry anything else");
  EXPECT_EQ(level_items, potion);
  message_position = 0;
  // The refused potion is still on the level list. It has to be unlinked before it is freed, or
  // the list would keep a pointer to a dead record.
  unlink_node(level_items, potion);
  free_counted(potion);
  // A stack of three arrows of the same group adds all three.
  lay_here(new_item(')', kArrowKind, 3, 5));
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(level_items, nullptr);
  // The three arrows merge into the old record, 10 + 3 = 13, so a full pack is no obstacle and
  // pack_count stays as it was.
  EXPECT_EQ(arrows->o.count, 13);
  EXPECT_EQ(pack_count, kPackLimit);
  EXPECT_EQ(std::string(last_message), "you now have 13 arrows (v)");
  EXPECT_EQ(map_chars[square_index(hero.c.pos.x, hero.c.pos.y)], '.');
}

TEST_F(Pack, ScareMonsterTurnsToDustTheSecondTime) {
  EntityRec *scroll = new_item('?', kScrollOfScareMonster);
  lay_here(scroll);
  add_item_to_pack(nullptr, true);
  ASSERT_EQ(hero.c.pack, scroll);
  // This flag, set by the first pickup, is what marks the scroll for dust at the next one.
  EXPECT_TRUE(has_flag(scroll->o.flags, OF_PICKED_UP));
  // Dropped again and picked up.
  unlink_node(hero.c.pack, scroll);
  // Unlinking takes out the record alone. If the count stayed at 1, the final check for 0 would
  // fail.
  pack_count--;
  lay_here(scroll);
  // Counted while the scroll lies on the floor, so the drop by one below shows that turning to
  // dust frees its record.
  int records = live_records;
  add_item_to_pack(nullptr, false);
  EXPECT_EQ(std::string(last_message), "the scroll turns to dust as you pick it up");
  EXPECT_EQ(hero.c.pack, nullptr);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(live_records, records - 1);
  EXPECT_EQ(pack_count, 0);
}

TEST_F(Pack, ClassesGroupAndFoodStaysFirst) {
  add_item_to_pack(new_item('!', 1), true);
  add_item_to_pack(new_item(':', 0), true);
  add_item_to_pack(new_item(')', 0), true);
  add_item_to_pack(new_item('!', 2), true);
  add_item_to_pack(new_item('!', 1), true);  // stacks
  add_item_to_pack(new_item(':', 0), true);  // stacks
  add_item_to_pack(new_item(')', 0), true);  // a weapon never stacks
  // A new class goes right after the food.
  EXPECT_EQ(pack_classes(), ":))!!");
  EXPECT_EQ(hero.c.pack->o.count, 2);
  EXPECT_EQ(hero.c.pack->next->next->next->o.count, 2);
  EXPECT_EQ(hero.c.pack->next->next->next->o.kind, 1);
  // The count goes by units here, not records: two food, two weapons and three potions make 7,
  // though the list holds five records.
  EXPECT_EQ(pack_count, 7);
}

TEST_F(Pack, EscapeAtThePromptCostsNoTurn) {
  add_item_to_pack(new_item(':', 0), true);
  // Set beforehand so that the 0 below can come only from the escaped prompt.
  after = 1;
  keys("\x1b");
  EXPECT_EQ(choose_pack_item("eat", ':'), nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(row(0), "");
}

TEST_F(Pack, ChoosingByLetterAfterAWrongOne) {
  add_item_to_pack(new_item(':', 0), true);
  EntityRec *potion = new_item('!', 0);
  add_item_to_pack(potion, true);
  // The food is a and the potion b, so z names nothing; the space passes the complaint and b then
  // chooses.
  keys("z b");
  EXPECT_EQ(choose_pack_item("quaff", '!'), potion);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, EmptyPackAndNothingAppropriate) {
  EXPECT_EQ(choose_pack_item("eat", ':'), nullptr);
  EXPECT_EQ(std::string(last_message), "you aren't carrying anything");
  message_position = 0;
  // Class 0 lists every class.
  EXPECT_FALSE(list_pack_items(hero.c.pack, 0));
  EXPECT_EQ(std::string(last_message), "you are empty handed");
  message_position = 0;
  add_item_to_pack(new_item(':', 0), true);
  EXPECT_FALSE(list_pack_items(hero.c.pack, '!'));
  EXPECT_EQ(std::string(last_message), "you don't have anything appropriate");
}

TEST_F(Pack, OneListedLineGoesToTheMessageLine) {
  add_item_to_pack(new_item(':', 0), true);
  add_item_to_pack(new_item('!', 0), true);
  EXPECT_TRUE(list_pack_items(hero.c.pack, ':'));
  EXPECT_EQ(row(0), "a) Some food");
  // No keys were queued, so a single line must be shown without waiting for one.
  EXPECT_TRUE(keys_used_up());
}

using SmallPack = q4test::GameOn<12>;

TEST_F(SmallPack, ALongListWaitsForASpacePerPage) {
  for (int i = 0; i < 22; i++) add_item_to_pack(new_item(']', i % 8), true);
  // The 22 lines cannot fit on 12 rows; they take two pages, and each uses up one space.
  keys("  ");
  EXPECT_TRUE(list_pack_items(hero.c.pack, 0));
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, LettersShiftWhenAnItemLeaves) {
  add_item_to_pack(new_item(':', 0), true);
  add_item_to_pack(new_item('!', 0), true);
  // Despite its name this is a second kind of potion, so it does not stack with the first and gets
  // a letter of its own.
  EntityRec *scroll = new_item('!', 1);
  add_item_to_pack(scroll, true);
  EXPECT_EQ(pack_letter(scroll), 'c');
  EntityRec *potion = hero.c.pack->next;
  unlink_node(hero.c.pack, potion);
  free_counted(potion);
  EXPECT_EQ(pack_letter(scroll), 'b');
  // A record that is not in the pack has no letter and yields '?'.
  EntityRec loose{};
  EXPECT_EQ(pack_letter(&loose), '?');
}

TEST_F(Pack, GoldIsCollected) {
  EntityRec *gold = new_item('*', 0);
  // For gold this field holds the amount. The same 17 is booked in the room, and taking it must
  // clear that too.
  gold->o.armour_value = 17;
  lay_here(gold);
  rooms[0].gold = 17;
  take = '*';
  take_item_here();
  EXPECT_EQ(purse, 17);
  EXPECT_EQ(rooms[0].gold, 0);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(std::string(last_message), "you found 17 gold pieces");
}

}  // namespace
