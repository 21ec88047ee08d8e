// Items: their names by class and knowledge, creation, the pack's order and
// limit, the confused choice, letting go of worn rings and dropping stacks.
#include <chance.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <dropping.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <throwing.h>
#include <timers.h>
#include <trading_post.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "item_fixture.h"
#include "support/null_curses.h"

namespace {

using testsupport::NullCurses;

// The looks dealt to the kinds. Tests here name kinds by looks of their own;
// the dealt ones are given back, since a save made by a later test in the
// program must find each look in its list.
struct KindLooks {
  // Only the pointers are kept, not the text they point to. Each array has one slot per kind, so a
  // whole table fits when it is copied in or out.
  const char *potions[kPotionKinds];
  const char *rings[kRingKinds];
  const char *stick_looks[kStickKinds];
  const char *stick_kinds[kStickKinds];

  // Reads the four global tables as they stand at the call, so it has to run after the looks are
  // dealt and before a test puts in its own.
  static KindLooks of_the_game() {
    KindLooks looks{};
    std::copy(std::begin(potion_colours), std::end(potion_colours), looks.potions);
    std::copy(std::begin(ring_stones), std::end(ring_stones), looks.rings);
    std::copy(std::begin(stick_materials), std::end(stick_materials), looks.stick_looks);
    std::copy(std::begin(stick_types), std::end(stick_types), looks.stick_kinds);
    return looks;
  }
  // Writes all four tables back, whichever of them the test changed, so a test that renames a kind
  // needs no cleanup of its own.
  void give_back() const {
    std::copy(std::begin(potions), std::end(potions), potion_colours);
    std::copy(std::begin(rings), std::end(rings), ring_stones);
    std::copy(std::begin(stick_looks), std::end(stick_looks), stick_materials);
    std::copy(std::begin(stick_kinds), std::end(stick_kinds), stick_types);
  }
};

// Gives each test a fighter with an empty pack and purse at column 5, row 5 of a single painted
// room. Pack, level, timers and knowledge tables are globals shared by the whole program, so what
// a test changes beyond the resets here it must put back itself.
class Items : public ::testing::Test {
 protected:
  // As a member it is built before SetUp runs and destroyed after TearDown, so the windows are
  // created and deleted within its lifetime.
  NullCurses curses{24, 85};

  void SetUp() override {
    screen_lines = 24;
    // The game is told of 80 columns though the windows have 85. Limits on text follow this
    // number, not the window's width.
    screen_cols = 80;
    view_window = newwin(24, 85, 0, 0);
    monster_window = newwin(24, 85, 0, 0);
    overlay_window = newwin(24, 85, 0, 0);
    message_window = newwin(4, 85, 0, 0);
    prepare_item_kinds();
    // Has to follow prepare_item_kinds and come before the test body, or TearDown would give back
    // looks other than the dealt ones.
    looks_ = KindLooks::of_the_game();
    // A message column left over from an earlier message can bring up a "-- More --" wait, which
    // would eat keys meant for the test.
    msg_col = msg_len = 0;
    hero = CreatureRec{};
    hero.class_index = kFighter;
    hero.stats.capacity = 10000;
    hero.pos = {5, 5};
    purse = 0;
    pack_count = 0;
    level_type = LEVEL_NORMAL;
    depth = 1;
    levels_without_food = food_this_level = 0;
    opt_terse = false;
    opt_overlay = true;
    clear_timers();
    for (int32_t &count : relic_in_use) count = 0;
    // Every room is made absent first, so rooms[0] is the only one a lookup can find. Its walls
    // then stand at columns 1 and 20 and rows 1 and 10, with the hero's square inside.
    for (RoomRec &room : rooms) room = RoomRec{0, 0, 0, 0, ROOM_ABSENT, nullptr, nullptr};
    rooms[0] = RoomRec{1, 1, 20, 10, 0, nullptr, nullptr};
    paint_room_walls(&rooms[0]);
  }

  void TearDown() override {
    looks_.give_back();
    // These pointers refer to records inside pack nodes, so they are cleared before the loop below
    // frees those nodes.
    worn_armour = wielded_weapon = nullptr;
    for (ItemRec *&slot : worn_rings) slot = nullptr;
    for (ItemRec *&slot : worn_misc) slot = nullptr;
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      // Unlinking moves hero.pack on to the next node. That both ends the loop and keeps the list
      // from pointing at a freed node.
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    // Frees what the tests left lying on the level, such as dropped stacks; the pack loop does not
    // reach those.
    release_level();
    delwin(message_window);
    delwin(overlay_window);
    delwin(monster_window);
    delwin(view_window);
  }

  static ItemRec *rec(ListNode *node) { return static_cast<ItemRec *>(node->data); }

  // An item of a class and kind, for names and the pack.
  static ListNode *item(char class_char, int32_t kind, int32_t count = 1, uint32_t flags = 0) {
    // The caller owns the node until name() frees it or the pack or level takes it over. TearDown
    // frees only pack and level, so a node refused by the pack must be freed by the test.
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *r = rec(node);
    r->class_char = class_char;
    r->kind_index = kind;
    r->count = count;
    r->item_flags = flags;
    return node;
  }

  // Lays an item on the hero's square.
  static void lay_under_hero(ListNode *node) {
    rec(node)->pos = hero.pos;
    // Linking at the front means the item laid last heads level_items.
    link_node_front(level_items, node);
    // The square has to show the item too: the tests check what the map shows there once the item
    // is taken.
    mvaddch(hero.pos.y, hero.pos.x, static_cast<chtype>(rec(node)->class_char));
  }

  // Consumes the node, so it suits items that are in neither the pack nor the level. The text is
  // copied into a string before the record it describes is freed.
  static std::string name(ListNode *node, bool lower = false) {
    std::string text = describe_item(rec(node), lower);
    free_item_node(node);
    return text;
  }

  // Writes each entry as its class character, its kind and a space, in list order: a food ration
  // followed by a scroll of kind 6 gives ":0 ?6 ".
  static std::string pack_classes() {
    std::string text;
    for (ListNode *p = hero.pack; p != nullptr; p = p->next) {
      text += static_cast<char>(rec(p)->class_char);
      text += std::to_string(rec(p)->kind_index);
      text += ' ';
    }
    return text;
  }

 private:
  KindLooks looks_{};
};

TEST_F(Items, NamesFollowClassAndKnowledge) {
  constexpr int kHealing = 3;
  // Fixed looks make the expected texts exact, and "amber" against "pink" also tells whether the
  // article follows the word that comes next.
  potion_colours[kHealing] = "amber";
  potion_colours[1] = "pink";
  ring_stones[2] = "opal";
  stick_materials[4] = "maple";
  stick_types[4] = "wand";
  potion_known[kHealing] = false;
  EXPECT_EQ(name(item(POTION, kHealing, 2, IF_BONUS_KNOWN)), "2 amber potions.");
  EXPECT_EQ(name(item(POTION, kHealing)), "An amber potion.");
  // The lower form changes two things: the first letter is small and the closing full stop is
  // gone.
  EXPECT_EQ(name(item(POTION, kHealing), true), "an amber potion");
  potion_known[kHealing] = true;
  EXPECT_EQ(name(item(POTION, kHealing, 1, IF_CURSED | IF_BONUS_KNOWN)),
            "A cursed potion of healing (amber).");
  potion_known[kHealing] = false;
  potion_known[1] = true;
  ListNode *gain = item(POTION, 1);
  // For this kind value selects the ability, 1 being strength. The ability takes the brackets, so
  // the colour "pink" does not appear.
  rec(gain)->value = 1;
  EXPECT_EQ(name(gain), "A potion of gain ability (strength).");
  potion_known[1] = false;

  ListNode *sword = item(WEAPON, 1, 1, IF_BONUS_KNOWN);
  rec(sword)->hit_bonus = 1;
  rec(sword)->damage_bonus = 2;
  // The "(weapon in hand)" note depends on this pointer naming the very record described, not on
  // an equal item.
  wielded_weapon = rec(sword);
  EXPECT_EQ(name(sword), "A +1, +2 long sword (weapon in hand).");
  // name() has just freed the sword, so the pointer must be cleared before anything compares or
  // follows it.
  wielded_weapon = nullptr;
  EXPECT_EQ(name(item(WEAPON, 3, 12)), "12 arrows.");

  EXPECT_EQ(name(item(FOOD, 0, 3)), "3 food rations.");
  EXPECT_EQ(name(item(FOOD, 12, 2)), "2 peachs.");
  EXPECT_EQ(name(item(FOOD, 1)), "An apple.");

  ListNode *mail = item(ARMOUR, 5, 1, IF_BONUS_KNOWN | IF_PROTECTED);
  // The record holds 4, not the bonus; the name turns that value into the +1 shown.
  rec(mail)->value = 4;
  EXPECT_EQ(name(mail), "+1 chain mail [protected].");

  ring_known[2] = false;
  EXPECT_EQ(name(item(RING, 2)), "An opal ring.");
  stick_known[4] = false;
  EXPECT_EQ(name(item(STICK, 4)), "A maple wand.");
  EXPECT_EQ(name(item(GOLD, 0, 25)), "25 Pieces of Gold.");
  EXPECT_EQ(name(item(RELIC, 0)), "Two very fine daggers marked KTRE.");
  misc_known[3] = false;
  EXPECT_EQ(name(item(MISC_MAGIC, 3)), "A pair of boots.");

  ListNode *mace = item(WEAPON, 0);
  // The label is an array inside the record, so the copy is bounded by its size and there is
  // nothing to free separately.
  snprintf(rec(mace)->label, sizeof rec(mace)->label, "%s", "mine");
  EXPECT_EQ(name(mace), "A mace <mine>.");
}

// A guess or label is plain text, and a long one is cut to the screen.
TEST_F(Items, GuessesAreTextAndLongNamesAreCut) {
  constexpr int kKind = 5;
  potion_known[kKind] = false;
  potion_colours[kKind] = "red";
  // The percent signs would be taken as conversions if the guess were ever used as a format
  // string. They must come out unchanged.
  potion_guess[kKind] = strdup("100% %s %n sure");
  EXPECT_EQ(name(item(POTION, kKind)), "A potion named 100% %s %n sure (red).");
  free(potion_guess[kKind]);
  // Holds 255 letters and a terminator. Uncut, the name would be 15 characters of "A potion named
  // ", the 255 letters and 7 of " (red).", 277 in all.
  potion_guess[kKind] = static_cast<char *>(malloc(256));
  memset(potion_guess[kKind], 'x', 255);
  potion_guess[kKind][255] = '\0';
  const std::string cut = name(item(POTION, kKind));
  // With 80 screen columns the cut leaves 76 characters, and the next check shows that it is the
  // end that is lost.
  EXPECT_EQ(cut.size(), static_cast<size_t>(screen_cols - 4));
  EXPECT_EQ(cut.substr(0, 16), "A potion named x");
  free(potion_guess[kKind]);
  // The table outlives the test, so a later potion of this kind would otherwise be named from
  // freed memory.
  potion_guess[kKind] = nullptr;
}

TEST_F(Items, BonusAndBlessingTexts) {
  struct Case {
    int32_t hit, damage;
    const char *text;
  };
  // The hit bonus is shown even when it is 0, always with a sign; the damage bonus is added only
  // when it is not 0. So 0 and 2 give "+0, +2", while -1 and 0 give just "-1".
  for (const Case &c :
       {Case{0, 0, "+0"}, Case{-1, 0, "-1"}, Case{0, 2, "+0, +2"}, Case{3, -2, "+3, -2"}})
    EXPECT_STREQ(format_bonus_text(c.hit, c.damage), c.text);
  // Until the bonus is known the prefix stays empty, so a name does not give a curse away. Once it
  // is known, an item neither blessed nor cursed reads "normal ".
  EXPECT_STREQ(get_blessing_prefix(IF_CURSED), "");
  EXPECT_STREQ(get_blessing_prefix(IF_CURSED | IF_BONUS_KNOWN), "cursed ");
  EXPECT_STREQ(get_blessing_prefix(IF_BLESSED | IF_BONUS_KNOWN), "blessed ");
  EXPECT_STREQ(get_blessing_prefix(IF_BONUS_KNOWN), "normal ");
}

TEST_F(Items, RandomItemsKeepTheirRules) {
  seed_random(11);
  for (int i = 0; i < 3000; i++) {
    // Food that is made changes these counters, and they can steer what is made next. Clearing
    // them gives every pass the same starting point.
    levels_without_food = food_this_level = 0;
    ListNode *node = make_random_item(kAnyCategory, false);
    const ItemRec *made = rec(node);
    EXPECT_EQ(made->item_flags & IF_CURSED, 0u) << made->class_char << made->kind_index;
    if (made->class_char == RING) {
      // With curses barred, a kind whose curse entry is 100 must not be made at all; clearing the
      // flag on such an item would not be enough.
      EXPECT_NE(ring_kind_table[made->kind_index].curse, 100);
    }
    if (made->class_char == MISC_MAGIC) {
      EXPECT_NE(misc_magic_kind_table[made->kind_index].curse, 100);
    }
    free_item_node(node);
    // The last class in the table must never be drawn by the ordinary class roll.
    EXPECT_NE(pick_one(item_class_table, item_class_chances, kItemClasses), kItemClasses - 1);
  }
  // After four levels without food the draw yields food. Making it sets this counter back to 0 and
  // records the amount in food_this_level.
  levels_without_food = 4;
  ListNode *food = make_random_item(kAnyCategory, true);
  EXPECT_EQ(rec(food)->class_char, FOOD);
  EXPECT_EQ(levels_without_food, 0);
  EXPECT_EQ(food_this_level, rec(food)->count);
  free_item_node(food);
}

TEST_F(Items, ItemsOfAKind) {
  // The bonus of 2 ends up as a value of 6, and a positive bonus marks the armour as blessed.
  ListNode *armour = make_item_of_kind(ARMOUR, 0, 2, 0);
  EXPECT_EQ(rec(armour)->value, 6);
  EXPECT_EQ(rec(armour)->item_flags & (IF_BLESSED | IF_CURSED), IF_BLESSED);
  free_item_node(armour);
  // The arrows get group 2, so the counter moves on before its number is used.
  next_group = 1;
  // One negative bonus is enough for a curse: here the third argument is 0 and the fourth is -1.
  ListNode *arrows = make_item_of_kind(WEAPON, 3, 0, -1);
  EXPECT_GE(rec(arrows)->count, 8);
  EXPECT_LE(rec(arrows)->count, 15);
  EXPECT_EQ(rec(arrows)->group, 2);
  EXPECT_STREQ(rec(arrows)->thrown_dice, "1d6");
  EXPECT_NE(rec(arrows)->item_flags & IF_CURSED, 0u);
  free_item_node(arrows);
}

TEST_F(Items, ThePackKeepsItsOrder) {
  // The items go in out of order on purpose. Classes sort as food, scrolls, rings, potions, and
  // the two rings of kind 4 stay separate entries, which is why pack_count reaches 6.
  add_item_to_pack(item(POTION, 1), true, nullptr);
  add_item_to_pack(item(RING, 4), true, nullptr);
  add_item_to_pack(item(SCROLL, 6), true, nullptr);
  add_item_to_pack(item(FOOD, 0), true, nullptr);
  add_item_to_pack(item(RING, 9), true, nullptr);  // a new kind: after the last ring
  add_item_to_pack(item(RING, 4), true, nullptr);  // a kind carried: before it
  EXPECT_EQ(pack_classes(), ":0 ?6 =4 =4 =9 !1 ");
  EXPECT_EQ(pack_count, 6);
  // Letters count entries from the head of the list, so the third entry is 'c'.
  EXPECT_EQ(find_pack_letter(hero.pack, rec(hero.pack->next->next)), 'c');
}

TEST_F(Items, AFullPackTakesOnlyWhatJoinsAnEntry) {
  ListNode *arrows = item(WEAPON, 3, 10);
  // The group number is what lets two bundles of arrows join, so the later bundle is given the
  // same 7.
  rec(arrows)->group = 7;
  add_item_to_pack(item(FOOD, 0), true, nullptr);
  add_item_to_pack(arrows, true, nullptr);
  // Only the counter is raised; the list still has two entries. The refusal therefore goes by
  // pack_count, not by the length of the list.
  pack_count = kPackLimit;
  ListNode *refused = item(POTION, 0);
  EXPECT_FALSE(add_item_to_pack(refused, false, nullptr));
  EXPECT_STREQ(last_message, "You can't carry anything else.");
  // A refusal leaves the node with the caller, and no list holds it for TearDown to free.
  free_item_node(refused);
  ListNode *more = item(WEAPON, 3, 5);
  rec(more)->group = 7;
  ListNode *taken = nullptr;
  EXPECT_TRUE(add_item_to_pack(more, true, &taken));
  // The third argument receives the entry that took the arrows in, 10 + 5 = 15. After a join use
  // that entry, not the node handed over.
  EXPECT_EQ(taken, arrows);
  EXPECT_EQ(rec(arrows)->count, 15);
  lay_under_hero(item(FOOD, 0, 2));
  msg_col = 0;  // no "-- More --" wait after the refusal
  // A null node means "take what lies on the hero's square". The two rations join the one carried,
  // making 3, so the full pack is no obstacle.
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_EQ(rec(hero.pack)->count, 3);
  EXPECT_EQ(std::string(last_message), "You now have 3 food rations (a)");
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('.'));
  EXPECT_EQ(pack_count, kPackLimit);
}

TEST_F(Items, GoldGoesToThePurse) {
  lay_under_hero(item(GOLD, 0, 40));
  // Gold counts as picked up although no pack entry is made: its count goes straight into the
  // purse.
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_EQ(purse, 40);
  EXPECT_STREQ(last_message, "You found 40 gold pieces.");
  EXPECT_EQ(hero.pack, nullptr);
}

TEST_F(Items, ACursedScareMonsterScrollTurnsToDust) {
  lay_under_hero(item(SCROLL, 7, 1, IF_CURSED));
  // The call still reports success when the scroll is destroyed, so true does not promise a new
  // pack entry.
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_STREQ(last_message, "The scroll turns to dust as you pick it up.");
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(level_items, nullptr);
}

// Three potions, a confused hero typing "c": the first with 1/3 of the random
// three quarters, the second with 2/3 of the rest, else the third.
TEST_F(Items, AConfusedHeroChoosesAtRandom) {
  for (int kind = 0; kind < 3; kind++) add_item_to_pack(item(POTION, kind), true, nullptr);
  set_flag(hero, CF_CONFUSED);
  seed_random(5);
  constexpr int kTrials = 4000;
  int chosen[3] = {0, 0, 0};
  for (int i = 0; i < kTrials; i++) {
    NullCurses::push_keys("c");
    ListNode *node = choose_pack_item(hero.pack, "quaff", POTION, false, false);
    ASSERT_NE(node, nullptr);
    // Each choice leaves a message behind. Without this reset the next round could spend its "c"
    // on a wait instead of the choice.
    msg_col = 0;
    chosen[rec(node)->kind_index]++;
  }
  // A quarter of the time the typed "c" is obeyed. The shares are 0.25, about 0.333 and about
  // 0.417, the last being 0.167 from the random part plus 0.25; together they make 1.
  const double expected[3] = {0.75 / 3, 0.75 * 4 / 9, 0.75 * 2 / 9 + 0.25};
  // With 4000 trials the standard error is below 0.008, so 0.03 leaves nearly four of them as
  // margin.
  for (int k = 0; k < 3; k++) EXPECT_NEAR(chosen[k] / double(kTrials), expected[k], 0.03) << k;
}

TEST_F(Items, TheChooserSaysWhatIsWrong) {
  add_item_to_pack(item(FOOD, 0), true, nullptr);
  add_item_to_pack(item(POTION, 0), true, nullptr);
  add_item_to_pack(item(POTION, 2), true, nullptr);
  // "a" is carried but is food, "q" names no entry, and escape gives up. The first two must ask
  // again rather than end the choice.
  NullCurses::push_keys("aq\x1b");
  EXPECT_EQ(choose_pack_item(hero.pack, "quaff", POTION, false, false), nullptr);
  NullCurses::push_keys("c");
  // Letters are those of the whole pack, not of the entries that pass: the second potion is "c"
  // because the food holds "a".
  EXPECT_EQ(choose_pack_item(hero.pack, "quaff", POTION, false, false), hero.pack->next->next);
  msg_col = 0;
  // No key is queued here: when nothing in the pack fits, the chooser must return without asking.
  EXPECT_EQ(choose_pack_item(hero.pack, "read", SCROLL, false, false), nullptr);
  EXPECT_STREQ(last_message, "Nothing to read");
  // One entry that passes: "*" shows it, and the next key answers.
  msg_col = 0;
  NullCurses::push_keys("*a");
  EXPECT_EQ(choose_pack_item(hero.pack, "eat", FOOD, false, false), hero.pack);
  EXPECT_STREQ(last_message, "a) A food ration.");
}

TEST_F(Items, TakingOffRingsUndoesThem) {
  ListNode *strength = item(RING, 1);
  rec(strength)->value = 2;
  add_item_to_pack(strength, true, nullptr);
  hero.stats.str = hero.max_stats.str = 16;
  worn_rings[0] = rec(strength);
  EXPECT_TRUE(release_item_check(rec(strength)));
  // The ring's value of 2 is taken off the current strength, 16 - 2 = 14, while the maximum is
  // left alone.
  EXPECT_EQ(hero.stats.str, 14);
  EXPECT_EQ(hero.max_stats.str, 16);
  EXPECT_EQ(worn_rings[0], nullptr);

  ListNode *fire1 = item(RING, 21);
  ListNode *fire2 = item(RING, 21);
  add_item_to_pack(fire1, true, nullptr);
  add_item_to_pack(fire2, true, nullptr);
  worn_rings[1] = rec(fire1);
  // Two rings give the same resistance, so the flag must outlast the first removal and go only
  // with the second.
  worn_rings[5] = rec(fire2);
  set_flag(hero, CF_FIRE_RESISTANT);
  EXPECT_TRUE(release_item_check(rec(fire1)));
  EXPECT_TRUE(has_flag(hero, CF_FIRE_RESISTANT));
  EXPECT_TRUE(release_item_check(rec(fire2)));
  EXPECT_FALSE(has_flag(hero, CF_FIRE_RESISTANT));

  ListNode *cursed = item(RING, 0, 1, IF_CURSED);
  add_item_to_pack(cursed, true, nullptr);
  worn_rings[2] = rec(cursed);
  msg_col = 0;
  EXPECT_FALSE(release_item_check(rec(cursed)));
  EXPECT_STREQ(last_message, "You can't.  It appears to be cursed.");
}

TEST_F(Items, DroppingAStackOrOneOfIt) {
  mvaddch(hero.pos.y, hero.pos.x, '.');
  ListNode *arrows = item(WEAPON, 3, 12);
  // Having a group makes the stack drop whole: the pack's own node moves to the level with all 12
  // arrows.
  rec(arrows)->group = 4;
  ListNode *potions = item(POTION, 0, 3);
  add_item_to_pack(arrows, true, nullptr);
  add_item_to_pack(potions, true, nullptr);
  EXPECT_EQ(drop_command(arrows), 1);
  EXPECT_EQ(level_items, arrows);
  EXPECT_EQ(rec(arrows)->count, 12);
  EXPECT_EQ(pack_count, 1);
  msg_col = 0;
  // Ungrouped potions drop one at a time. A separate node with count 1 goes to the level while the
  // pack's node stays with 2, so pack_count does not change.
  EXPECT_EQ(drop_command(potions), 1);
  EXPECT_EQ(rec(potions)->count, 2);
  EXPECT_EQ(rec(level_items)->count, 1);
  EXPECT_EQ(pack_count, 1);
  EXPECT_EQ(std::string(last_message).substr(0, 10), "Dropped a ");
  // The character on the square decides what a drop does. On '"' it succeeds with another message;
  // on a door, '+', it is refused and returns 0.
  mvaddch(hero.pos.y, hero.pos.x, '"');
  msg_col = 0;
  EXPECT_EQ(drop_command(potions), 1);
  EXPECT_EQ(std::string(last_message).substr(0, 5), "Your ");
  mvaddch(hero.pos.y, hero.pos.x, '+');
  msg_col = 0;
  EXPECT_EQ(drop_command(potions), 0);
  EXPECT_STREQ(last_message, "Can't leave it here");
}

TEST_F(Items, TheInventoryListsEveryEntry) {
  add_item_to_pack(item(FOOD, 0, 2), true, nullptr);
  // Gold goes to the purse, so the mace is listed as "b" and the prompt follows on the third line.
  add_item_to_pack(item(GOLD, 0, 5), true, nullptr);
  add_item_to_pack(item(WEAPON, 0), true, nullptr);
  NullCurses::push_keys(" ");
  EXPECT_TRUE(list_pack_items(hero.pack));
  EXPECT_EQ(NullCurses::line(0, overlay_window).substr(0, 19), "a) 2 food rations. ");
  EXPECT_EQ(NullCurses::line(1, overlay_window).substr(0, 10), "b) A mace.");
  EXPECT_EQ(NullCurses::line(2, overlay_window).substr(0, 27), "--Press space to continue--");
  EXPECT_EQ(purse, 5);
}

// A price stands before the name, right-aligned in eight columns, also
// beside a name as wide as the screen allows.
TEST_F(Items, MenuLinesCanShowPrices) {
  constexpr int kKind = 6;
  potion_known[kKind] = false;
  // Zeroed memory with 199 of its 200 bytes filled leaves the last one as the terminator.
  potion_guess[kKind] = static_cast<char *>(calloc(200, 1));
  memset(potion_guess[kKind], 'x', 199);
  for (int i = 0; i < 2; i++) add_item_to_pack(item(POTION, kKind), true, nullptr);
  NullCurses::push_keys("\x1b");
  EXPECT_EQ(choose_pack_item(hero.pack, "sell", kAnyKind, true, true), nullptr);
  char worth[16];
  // The expected price is worked out from the item itself, so the test checks the layout and not
  // the amount. A worth of 50 would be padded to "b)    [50] A ".
  snprintf(worth, sizeof worth, "[%d]", compute_item_worth(rec(hero.pack)));
  char priced[32];
  snprintf(priced, sizeof priced, "b)%8s A ", worth);
  EXPECT_EQ(NullCurses::line(1, overlay_window).substr(0, strlen(priced)), priced);
  EXPECT_EQ(NullCurses::line(2, overlay_window).substr(0, 10), "sell what?");
  free(potion_guess[kKind]);
  potion_guess[kKind] = nullptr;
}

TEST_F(Items, ThePileMenuTakesTheChosenItem) {
  lay_under_hero(item(FOOD, 0));
  lay_under_hero(item(WEAPON, 0));
  // "z" matches no entry and is passed over; "b" then takes the mace, and the square shows the
  // ration that is left.
  NullCurses::push_keys("zb");
  EXPECT_EQ(choose_pile_pickup(hero.pos.y, hero.pos.x), 1);
  ASSERT_NE(hero.pack, nullptr);
  EXPECT_EQ(rec(hero.pack)->class_char, WEAPON);  // the pile lists the first laid first
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>(FOOD));
  // The star takes no single entry; it leaves picking up as the hero's action.
  NullCurses::push_keys("*");
  EXPECT_EQ(choose_pile_pickup(hero.pos.y, hero.pos.x), 1);
  EXPECT_EQ(hero.action, kActionPickUp);
  msg_col = 0;
  hero.pos = {7, 7};
  EXPECT_EQ(choose_pile_pickup(hero.pos.y, hero.pos.x), 0);
  EXPECT_STREQ(last_message, "Nothing to pick up.");
}

// The daggers fill an empty purse with one piece, which their first demand
// takes at once; they become
// the wielded weapon, and are never let go again.
TEST_F(Items, RelicsActWhenTakenAndStay) {
  ListNode *daggers = item(RELIC, 0);
  ASSERT_TRUE(add_item_to_pack(daggers, true, nullptr));
  EXPECT_EQ(purse, 0);
  EXPECT_EQ(wielded_weapon, rec(daggers));
  EXPECT_EQ(relic_in_use[0], 1);
  // Taking the daggers must light two fuses for the class change. Free slots are skipped, since
  // their routine field means nothing.
  int class_fuses = 0;
  for (const TimerSlot &slot : fuse_table)
    if (slot.phase != kPhaseFree && slot.routine == change_hero_class) class_fuses++;
  EXPECT_EQ(class_fuses, 2);
  seed_random(3);
  msg_col = 0;
  // Each refused attempt also raises the relic's counter: 1 on taking it, 2 after this call, and 3
  // after the drop below, which is refused as well.
  EXPECT_FALSE(release_item_check(rec(daggers)));
  EXPECT_STREQ(last_message, "You cannot bring yourself to release it.");
  EXPECT_EQ(relic_in_use[0], 2);
  msg_col = 0;
  EXPECT_EQ(drop_command(daggers), 0);
  EXPECT_EQ(relic_in_use[0], 3);
}

TEST_F(Items, IdentifyingAJugTwice) {
  ListNode *jug = item(MISC_MAGIC, 0);
  // For a jug, value is the kind of potion inside, here 3, healing.
  rec(jug)->value = 3;
  add_item_to_pack(jug, true, nullptr);
  misc_known[0] = false;
  potion_known[3] = false;
  misc_guess[0] = static_cast<char *>(alloc_counted(4));
  // Read after the guess is allocated, so the count must fall by exactly one when identifying the
  // jug frees it.
  const int32_t blocks = alloc_count;
  identify_pack_item(jug);
  EXPECT_TRUE(misc_known[0]);
  EXPECT_EQ(misc_guess[0], nullptr);
  EXPECT_EQ(alloc_count, blocks - 1);
  EXPECT_FALSE(potion_known[3]);
  EXPECT_NE(rec(jug)->item_flags & IF_BONUS_KNOWN, 0u);
  // Knowledge comes in two steps: the first call reveals the jug and its contents' number, and
  // only the second makes the potion kind itself known.
  identify_pack_item(jug);
  EXPECT_TRUE(potion_known[3]);
  potion_colours[3] = "amber";
  EXPECT_STREQ(describe_item(rec(jug), false),
               "Alchemy jug [containing a potion of healing (amber)].");
  // The knowledge tables are not reset by the fixture's own code, so they are put back for later
  // tests.
  potion_known[3] = false;
  misc_known[0] = false;
}

}  // namespace
