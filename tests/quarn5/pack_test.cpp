// The hero's pack: the starting pack, picking up with stacks and groups, a
// full pack, dropping, the chooser and the inventory styles.
#include <hero_setup.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <turn_state.h>
#include <windows.h>

#include <string>
#include <vector>

#include "items_fixture.h"

namespace {

using Pack = q5test::ItemGame;

// Calls the pack code directly on the game's global state and checks the linked list, the counters
// and the rows of a null curses screen. Items are given to add_item_to_pack as a record, or laid
// on the hero's square and taken by passing null. Keys must be queued before a call that reads
// them, and message_pos is set to 0 before a message is read back from row 0. The pack is printed
// in list order, which is not always letter order, because an item joins others of its class and
// keeps the letter it was given.
std::vector<std::string> pack_lines() {
  std::vector<std::string> lines;
  for (EntityRec *rec = hero.c.pack; rec != nullptr; rec = rec->next)
    lines.push_back(std::string(1, static_cast<char>(rec->o.pack_letter)) + ") " +
                    describe_item(rec, 0));
  return lines;
}

// Count and group are written after set_weapon_stats so that the caller's values stand whatever it
// fills in. Two daggers set up by that call alone end in different groups, so a test that needs a
// shared group has to set it here.
EntityRec *arrows(int count, int group) {
  EntityRec *rec = q5test::ItemGame::item(')', kWeaponArrow, count);
  set_weapon_stats(rec, kWeaponArrow);
  rec->o.count = count;
  rec->o.group = group;
  return rec;
}

TEST_F(Pack, StartingPack) {
  seed = 7;
  accumulate_kind_odds();
  set_up_hero();
  std::vector<std::string> lines = pack_lines();
  // This must stop the test on a short pack, since the lines below index five entries and follow
  // four next links.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "a) Some food");
  EXPECT_EQ(lines[1], "b) +1 ring mail [protection 4] (being worn)");
  EXPECT_EQ(lines[2], "c) A +1,+1 mace (weapon in hand)");
  EXPECT_EQ(lines[3], "d) A +1,+0 short bow");
  EntityRec *quiver = hero.c.pack->next->next->next->next;
  EXPECT_EQ(lines[4], "e) 29 +0,+0 arrows");  // 25 to 39, by the seed
  EXPECT_GT(quiver->o.group, 0);
  EXPECT_STREQ(quiver->o.thrown_damage, "2x3");
  EXPECT_EQ(quiver->o.launcher, kWeaponShortBow);
  EXPECT_EQ(pack_count, 5);
  EXPECT_EQ(food_left, 1300);
  EXPECT_EQ(hero.c.stats.hp, 12);
  EXPECT_EQ(hero.c.stats.str, 16);
  EXPECT_STREQ(hero.c.stats.damage, "1x4");
  EXPECT_EQ(std::string(last_message), "");  // set-up is silent
}

TEST_F(Pack, StartingArrowsFollowTheSeed) {
  seed = 7;
  accumulate_kind_odds();
  set_up_hero();
  int first = hero.c.pack->next->next->next->next->o.count;
  q5test::free_item_list(hero.c.pack);
  hero.c.pack = nullptr;
  // The letter marks are cleared with the list, so the second set-up begins with no letter taken.
  for (int &used : pack_used) used = 0;
  // The draws move the seed on, so it is set back to 7 to get the same count again.
  seed = 7;
  set_up_hero();
  EXPECT_EQ(hero.c.pack->next->next->next->next->o.count, first);
}

TEST_F(Pack, PickingUpStacksByKindAndKeepsClassesTogether) {
  potion_colours[0] = "amber";
  add_item_to_pack(item('!', 0), 1);
  add_item_to_pack(item('?', 3), 1);
  on_floor(item('!', 0), hero.c.pos);
  add_item_to_pack(nullptr, 1);
  on_floor(item('!', 1), hero.c.pos);
  message_pos = 0;
  add_item_to_pack(nullptr, 0);
  // The letters a and b went to the first potion and the scroll, so the new kind gets c although
  // it is placed before b in the list.
  EXPECT_EQ(row(0), "You now have an aquamarine potion (c)");
  std::vector<std::string> lines = pack_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a) 2 amber potions");
  EXPECT_EQ(lines[1], "c) An aquamarine potion");  // joins the end of the potions
  EXPECT_EQ(lines[2], "b) A scroll titled 'zim zok'");
  // Potions count one by one even in a shared entry: two amber, one aquamarine and one scroll make
  // 4 in three entries.
  EXPECT_EQ(pack_count, 4);
  EXPECT_EQ(level_objects, nullptr);
  EXPECT_EQ(level_map[20][10].glyph, '.');
  EXPECT_TRUE(has_flag(hero.c.pack->o.flags, OF_PICKED_UP));
}

TEST_F(Pack, MissilesOfOneGroupShareASlot) {
  add_item_to_pack(arrows(10, 5), 1);
  add_item_to_pack(item(']', 1), 1);
  on_floor(arrows(10, 5), hero.c.pos);
  add_item_to_pack(nullptr, 1);
  ASSERT_EQ(pack_entries(), 2);
  EXPECT_EQ(hero.c.pack->o.count, 20);
  // A group of missiles counts as one however many it holds: 20 arrows and the armour make 2.
  // Potions in a stack are counted singly instead.
  EXPECT_EQ(pack_count, 2);
  on_floor(arrows(10, 6), hero.c.pos);
  add_item_to_pack(nullptr, 1);
  // The same kind with group 6 does not merge with group 5, so it takes an entry and a letter of
  // its own.
  ASSERT_EQ(pack_entries(), 3);
  EXPECT_EQ(hero.c.pack->next->o.group, 6);  // right after the arrows, before the armour
  EXPECT_EQ(hero.c.pack->next->o.pack_letter, 'c');
  EXPECT_EQ(hero.c.pack->next->next->o.item_class, ']');
  EXPECT_EQ(pack_count, 3);
  // Daggers of two groups take two entries.
  EntityRec *d1 = item(')', kWeaponDagger, 2);
  set_weapon_stats(d1, kWeaponDagger);
  EntityRec *d2 = item(')', kWeaponDagger, 2);
  set_weapon_stats(d2, kWeaponDagger);
  EXPECT_NE(d1->o.group, d2->o.group);
  add_item_to_pack(d1, 1);
  add_item_to_pack(d2, 1);
  EXPECT_EQ(pack_entries(), 5);
}

TEST_F(Pack, FullPackRefusesOneMore) {
  EntityRec *stack = item('!', 0, 22);
  add_item_to_pack(stack, 1);
  // The count is set by hand to one for each of the 22 potions. The arrows then add one as a group
  // and bring it to 23, where another potion is refused even though its stack is already in the
  // pack.
  pack_count = 22;
  add_item_to_pack(arrows(10, 5), 1);
  ASSERT_EQ(pack_count, 23);
  EntityRec *potion = on_floor(item('!', 0), hero.c.pos);
  message_pos = 0;
  keys(" ");
  add_item_to_pack(nullptr, 0);
  EXPECT_EQ(row(0), "You moved onto an amber potion");
  EXPECT_EQ(level_objects, potion);  // it stays on the floor
  EXPECT_EQ(stack->o.count, 22);
  EXPECT_EQ(pack_count, 23);
  EXPECT_TRUE(keys_used_up());  // "there's no room in your pack" waited for a space

  // A missile joining its group still fits.
  unlink_node(&level_objects, potion);
  free(potion);
  on_floor(arrows(4, 5), hero.c.pos);
  add_item_to_pack(nullptr, 1);
  // 10 and 4 arrows make 14 in the old entry, and the count stays at 23 because the group was
  // already counted.
  EXPECT_EQ(hero.c.pack->next->o.count, 14);
  EXPECT_EQ(pack_count, 23);
  EXPECT_EQ(level_objects, nullptr);
}

TEST_F(Pack, FullPackMessagesWhenTerse) {
  terse = 1;
  add_item_to_pack(item('!', 0, 23), 1);
  pack_count = 23;
  EntityRec *scroll = item('?', 2);
  message_pos = 0;
  add_item_to_pack(scroll, 0);
  EXPECT_EQ(row(0), "No room");
  EXPECT_EQ(pack_entries(), 1);
  // A refused record was never linked into the pack, so it still belongs to the test.
  free(scroll);
}

TEST_F(Pack, DroppingOnePotionLeavesTheStack) {
  add_item_to_pack(item('!', 0, 3), 1);
  // One for each potion. The arrows make it 4, dropping one potion gives 3, and dropping all the
  // arrows gives 2.
  pack_count = 3;
  add_item_to_pack(arrows(12, 4), 1);
  message_pos = 0;
  keys("a");
  drop_command();
  EXPECT_EQ(row(0), "Dropped an amber potion");
  EXPECT_EQ(hero.c.pack->o.count, 2);
  ASSERT_NE(level_objects, nullptr);
  EXPECT_EQ(level_objects->o.count, 1);
  EXPECT_TRUE(same_pos(level_objects->o.pos, hero.c.pos));
  EXPECT_EQ(level_map[20][10].glyph, '!');
  EXPECT_TRUE(has_flag(level_map[20][10].flags, CELL_DROPPED));
  EXPECT_EQ(pack_count, 3);

  // Nothing more can go down on that square.
  message_pos = 0;
  // Set to 1 first, so that the 0 below shows the refused drop taking no time. No key is queued,
  // because the square is checked before an item is asked for.
  after = 1;
  drop_command();
  EXPECT_EQ(row(0), "There is something there already");
  EXPECT_EQ(after, 0);

  // A stack of arrows leaves whole, with its letter free again.
  hero.c.pos = GridPos{21, 10};
  message_pos = 0;
  keys("b");
  drop_command();
  EXPECT_EQ(row(0), "Dropped 12 arrows");
  EXPECT_EQ(pack_entries(), 1);
  // Index 1 stands for the letter b, which the arrows had.
  EXPECT_EQ(pack_used[1], 0);
  EXPECT_EQ(pack_count, 2);
}

TEST_F(Pack, CursedItemsInUseStay) {
  EntityRec *mail = item(']', 1);
  set_flag(mail->o.flags, OF_CURSED);
  add_item_to_pack(mail, 1);
  // cur_armor is what marks the mail as worn. A refused drop must leave both this pointer and the
  // pack entry as they were.
  cur_armor = mail;
  message_pos = 0;
  keys("a");
  drop_command();
  EXPECT_EQ(row(0), "You can't.  It appears to be cursed");
  EXPECT_EQ(pack_entries(), 1);
  EXPECT_EQ(cur_armor, mail);
}

TEST_F(Pack, DroppingTheWieldedWeaponLetsGoOfIt) {
  EntityRec *mace = item(')', 0);
  add_item_to_pack(mace, 1);
  cur_weapon = mace;
  message_pos = 0;
  keys("a");
  drop_command();
  // The pointer must be cleared, or the hero would still wield a mace that lies on the floor.
  EXPECT_EQ(cur_weapon, nullptr);
  EXPECT_EQ(row(0), "Dropped a mace");
  EXPECT_EQ(hero.c.pack, nullptr);
}

TEST_F(Pack, ScareMonsterScrollTurnsToDustTheSecondTime) {
  on_floor(item('?', kScrollScareMonster), hero.c.pos);
  add_item_to_pack(nullptr, 1);
  ASSERT_EQ(pack_entries(), 1);
  message_pos = 0;
  keys("a");
  drop_command();
  ASSERT_NE(level_objects, nullptr);
  message_pos = 0;
  // The same call that took the scroll the first time destroys it now, so the first pick-up has to
  // leave a mark on it that outlasts the drop. Nothing reaches the pack and the floor is cleared.
  add_item_to_pack(nullptr, 0);
  EXPECT_EQ(row(0), "The scroll turns to dust as you pick it up");
  EXPECT_EQ(level_objects, nullptr);
  EXPECT_EQ(hero.c.pack, nullptr);
  EXPECT_EQ(level_map[20][10].glyph, '.');
}

TEST_F(Pack, MonstersAfterAnItemTurnToTheHero) {
  EntityRec *monster = static_cast<EntityRec *>(calloc(1, sizeof(EntityRec)));
  monster_list = monster;
  EntityRec *potion = on_floor(item('!', 0), hero.c.pos);
  // The goal points into the item's own record. When a pick-up merges the item into a stack that
  // record is freed, so the goal has to be turned to the hero's position or it would point at
  // freed memory.
  monster->c.goal = &potion->o.pos;
  add_item_to_pack(nullptr, 1);
  EXPECT_EQ(monster->c.goal, &hero.c.pos);
  EntityRec *other = on_floor(item('!', 0), hero.c.pos);
  monster->c.goal = &other->o.pos;
  add_item_to_pack(nullptr, 1);  // merged into the stack and freed
  EXPECT_EQ(monster->c.goal, &hero.c.pos);
}

TEST_F(Pack, PickUpUnderTheHero) {
  // Gold goes to the purse and leaves the room.
  EntityRec *gold = on_floor(item('*', 0), hero.c.pos);
  // For gold the armour field holds the amount, here 25, the same as the room's gold_value.
  gold->o.armour = 25;
  room_table[0].gold_value = 25;
  message_pos = 0;
  take_item_here('*');
  EXPECT_EQ(purse, 25);
  EXPECT_EQ(row(0), "You found 25 gold pieces");
  EXPECT_EQ(level_objects, nullptr);
  EXPECT_EQ(room_table[0].gold_value, 0);
  EXPECT_EQ(level_map[20][10].glyph, '.');

  // The "m" prefix only names what lies there.
  on_floor(item(':', 0), hero.c.pos);
  // With move_on set the food is named but left where it is. The same food then serves the
  // levitating case and the real pick-up below.
  move_on = 1;
  message_pos = 0;
  take_item_here(':');
  EXPECT_EQ(row(0), "You moved onto some food");
  EXPECT_EQ(hero.c.pack, nullptr);

  // Levitating over it picks nothing up.
  move_on = 0;
  set_flag(hero.c.flags, CF_LEVITATING);
  take_item_here(':');
  EXPECT_EQ(hero.c.pack, nullptr);

  clear_flag(hero.c.flags, CF_LEVITATING);
  message_pos = 0;
  take_item_here(':');
  EXPECT_EQ(row(0), "You now have some food (a)");
  EXPECT_EQ(pack_entries(), 1);
}

TEST_F(Pack, FloorUnderTheHero) {
  EXPECT_EQ(read_glyph_here(), '.');
  room_table[0].flags = ROOM_DARK;
  // In a dark room the floor shows as a blank while see_floor is 0. Blindness brings back the dot,
  // and a gone room gives a passage sign even though the hero is still blind.
  see_floor = 0;
  EXPECT_EQ(pick_floor_glyph(), ' ');
  set_flag(hero.c.flags, CF_BLIND);
  EXPECT_EQ(pick_floor_glyph(), '.');
  room_table[0].flags = ROOM_GONE;
  EXPECT_EQ(pick_floor_glyph(), '#');
  // A sign other than floor is read from the cell as it stands, whatever the flags of the room
  // say.
  level_map[20][10].glyph = '%';
  EXPECT_EQ(read_glyph_here(), '%');
}

TEST_F(Pack, TakingFromAStackCopiesOne) {
  EntityRec *mace = item(')', 0, 3);
  mace->o.label = strdup("clubs");
  add_item_to_pack(mace, 1);
  // One of three is copied into a new record and two stay behind. last_pick points to the stack,
  // which is still in the pack, and not to the copy that the caller now owns and must free.
  EntityRec *one = take_from_pack(mace, 1, 0);
  ASSERT_NE(one, mace);
  EXPECT_EQ(one->o.count, 1);
  EXPECT_EQ(mace->o.count, 2);
  EXPECT_EQ(last_pick, mace);
  EXPECT_STREQ(one->o.label, "clubs");
  EXPECT_NE(one->o.label, mace->o.label);  // each frees its own
  free(one->o.label);
  free(one);
}

TEST_F(Pack, ChooserTakesALetterAndComplainsOfOthers) {
  add_item_to_pack(item(':', 0), 1);
  add_item_to_pack(item('!', 0), 1);
  message_pos = 0;
  // No item has the letter x, the space dismisses the complaint, and b is then taken.
  keys("x b");
  EntityRec *chosen = choose_pack_item("quaff", '!');
  EXPECT_EQ(chosen, hero.c.pack->next);
  EXPECT_EQ(row(0), "");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, ChooserCancelledPutsTheLastCommandBack) {
  add_item_to_pack(item(':', 0), 1);
  // The values stand for a command under way and the one before it. After escape the earlier
  // command and its direction are back, so a repeat would not run the cancelled one.
  last_command = 'q';
  prev_last_command = 'e';
  prev_last_dir = 'h';
  after = 1;
  keys("\x1b");
  EXPECT_EQ(choose_pack_item("eat", ':'), nullptr);
  EXPECT_EQ(last_command, 'e');
  EXPECT_EQ(last_dir, 'h');
  EXPECT_EQ(after, 0);
  EXPECT_EQ(row(0), "");
}

TEST_F(Pack, ChooserWithoutItemsAndOnRepeat) {
  message_pos = 0;
  EXPECT_EQ(choose_pack_item("drop", 0), nullptr);
  EXPECT_EQ(row(0), "You aren't carrying anything");
  add_item_to_pack(item(':', 0), 1);
  // On a repeat no key is read: the chooser goes by last_pick, which means "ran out" when null and
  // is otherwise returned without asking.
  again = 1;
  message_pos = 0;
  EXPECT_EQ(choose_pack_item("eat", ':'), nullptr);
  EXPECT_EQ(row(0), "You ran out");
  last_pick = hero.c.pack;
  EXPECT_EQ(choose_pack_item("eat", ':'), hero.c.pack);
}

TEST_F(Pack, ChooserListsOnStar) {
  add_item_to_pack(item(':', 0), 1);
  add_item_to_pack(item('!', 0), 1);
  add_item_to_pack(item('!', 1), 1);
  inventory_style = 2;
  message_pos = 0;
  keys("* c");
  EXPECT_EQ(choose_pack_item("quaff", '!'), hero.c.pack->next->next);
  // The food is filtered out, but the others keep their pack letters, so the list starts at b.
  EXPECT_EQ(row(0, help_window), "b) An amber potion");
  EXPECT_EQ(row(1, help_window), "c) An aquamarine potion");
  EXPECT_EQ(row(2, help_window), "");
  EXPECT_EQ(listed_count, 1);  // the letter typed after the list

  // Nothing fits: no time is spent.
  message_pos = 0;
  after = 1;
  keys("*");
  EXPECT_EQ(choose_pack_item("read", '?'), nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(row(0), "You don't have anything appropriate");
}

TEST_F(Pack, OneLineListGoesToTheMessageLine) {
  add_item_to_pack(item(':', 0), 1);
  // A single entry needs no box or page of its own, so both styles put it on the message line and
  // no key is waited for.
  for (int style : {0, 2}) {
    inventory_style = style;
    message_pos = 0;
    EXPECT_EQ(list_pack_items(hero.c.pack, 0), 1);
    EXPECT_EQ(row(0), "a) Some food") << style;
  }
  q5test::free_item_list(hero.c.pack);
  hero.c.pack = nullptr;
  message_pos = 0;
  // The return value tells whether something was listed: 0 for an empty pack, 1 otherwise.
  EXPECT_EQ(list_pack_items(hero.c.pack, 0), 0);
  EXPECT_EQ(row(0), "You are empty handed");
  terse = 1;
  message_pos = 0;
  list_pack_items(hero.c.pack, 0);
  EXPECT_EQ(row(0), "Empty handed");
}

TEST_F(Pack, OverwriteStyleOpensABoxAtTheTopRight) {
  mvaddstr(3, 0, "the map");
  // The map is sent to the physical screen first, so that there is something for the box to cover
  // and give back.
  refresh();
  add_item_to_pack(item(':', 0), 1);
  add_item_to_pack(item('!', 0), 1);
  inventory_style = 0;
  keys(" ");
  EXPECT_EQ(list_pack_items(hero.c.pack, 0), 1);
  // The box was drawn over the screen and is gone again.
  EXPECT_EQ(row(3), "the map");
  EXPECT_EQ(row(0, help_window), "a) Some food");
  EXPECT_EQ(row(1, help_window), "b) An amber potion");
  EXPECT_TRUE(keys_used_up());
  // curscr holds what the terminal shows. The list lines remain in help_window, so only this
  // window can prove that the box was taken away.
  std::string physical = testsupport::NullCurses::line(0, curscr);
  EXPECT_EQ(physical.find("Some food"), std::string::npos);
}

TEST_F(Pack, ClearStyleFillsPages) {
  // More entries than the pack allows, to fill more than one page.
  auto add = [](EntityRec *rec) {
    // Reset before each add, so that the limit of 23 is never reached.
    pack_count = 0;
    add_item_to_pack(rec, 1);
  };
  for (int k = 0; k < kPotionKinds; k++) add(item('!', k));
  for (int k = 0; k < 9; k++) add(item('?', k));
  for (int k = 0; k < 3; k++) add(item('=', k));
  ASSERT_EQ(pack_entries(), 26);
  inventory_style = 2;
  // One space for each page: 23 of the 26 entries fill the first, and x, y and z are left for the
  // second.
  keys("  ");
  EXPECT_EQ(list_pack_items(hero.c.pack, 0), 1);
  EXPECT_EQ(listed_count, 26);
  // The second page holds the last three.
  EXPECT_EQ(row(0, help_window), "x) An agate ring");
  EXPECT_EQ(row(2, help_window), "z) An amethyst ring");
  EXPECT_EQ(row(3, help_window), "");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, SlowStyleShowsEachLineOnTheMessageLine) {
  add_item_to_pack(item(':', 0), 1);
  add_item_to_pack(item('!', 0), 1);
  add_item_to_pack(item('!', 1), 1);
  inventory_style = 1;
  message_pos = 0;
  // Three lines have two waits between them, so two spaces bring up the last one.
  keys("  ");
  list_pack_items(hero.c.pack, 0);
  EXPECT_EQ(row(0), "c) An aquamarine potion");
  EXPECT_TRUE(keys_used_up());
  // Escape at "--More--" ends the listing.
  message_pos = 0;
  // Escape at the first wait drops the other two lines. The result is still 1, and
  // escape_ends_more must be back at 0 so that later messages are not affected.
  keys("\x1b");
  EXPECT_EQ(list_pack_items(hero.c.pack, 0), 1);
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(escape_ends_more, 0);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Pack, InventoryOfOneItem) {
  EntityRec *food = item(':', 0);
  add_item_to_pack(food, 1);
  // The letter is changed to show that the lookup goes by the letter kept in the item and not by
  // its place in the list. With one item in the pack no key is asked for.
  food->o.pack_letter = 'd';
  message_pos = 0;
  show_one_pack_item();
  EXPECT_EQ(row(0), "d) Some food");
  add_item_to_pack(item('!', 0), 1);
  message_pos = 0;
  keys("d");
  show_one_pack_item();
  EXPECT_EQ(row(0), "d) Some food");
  message_pos = 0;
  keys("q");
  show_one_pack_item();
  EXPECT_EQ(row(0), "'q' not in pack");
}

TEST_F(Pack, LettingGoOfRings) {
  EntityRec *strength = item('=', kRingAddStrength);
  strength->o.armour = 2;
  EntityRec *sight = item('=', kRingSeeInvisible);
  add_item_to_pack(strength, 1);
  add_item_to_pack(sight, 1);
  cur_ring[0] = strength;
  cur_ring[1] = sight;
  // The rings are placed in cur_ring by hand, without the command that puts them on, so the flag
  // has to be set here for its removal to be seen.
  set_flag(hero.c.flags, CF_SEE_INVISIBLE);
  EXPECT_EQ(release_item_check(strength), 1);
  EXPECT_EQ(cur_ring[0], nullptr);
  EXPECT_EQ(release_item_check(sight), 1);
  EXPECT_EQ(cur_ring[1], nullptr);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_SEE_INVISIBLE));
  // Null stands for nothing in use, and that can always be let go.
  EXPECT_EQ(release_item_check(nullptr), 1);
}

}  // namespace
