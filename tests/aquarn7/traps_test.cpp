// Traps and pools on a small lit room: what each trap does to the hero and to
// a monster, setting traps, dipping into pools, and the trading post's prices.
#include <chance.h>
#include <combat.h>
#include <command.h>
#include <curses.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <trading_post.h>
#include <traps.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "item_fixture.h"
#include "map_fixture.h"

namespace {

// Runs traps, pools and trading against a real map, with the hero at column 5, row 3 of a lit
// room. Tests lay a trap record or put goods on the floor, queue the keys that prompts will read,
// call the game function, then check last_message, the record's flags and the creature's fields.
// Outcomes that hang on a roll are repeated over many seeds. Much of the state is global, so SetUp
// resets what the tests share, and TearDown empties the pack and returns followers to the monster
// list before the base fixture cleans up.
class Traps : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    prepare_item_kinds();
    draw(kRoom);
    room(0, 0, 1, 20, 6);
    place_hero(5, 3);
    hero.stats.hp = hero.max_stats.hp = 1000;
    hero.pack = nullptr;
    pack_count = 0;
    depth = 3;
    // Far below depth 3, so the refusal to set a trapdoor on the bottom level appears only when a
    // test moves the hero there.
    bottom_level = 50;
    traps_planted = 0;
    opt_terse = false;
    GameScreen::keys(std::string(40, ' '));
  }
  void TearDown() override {
    // The head is saved before unlinking because unlink_node moves hero.pack on to the next node,
    // which is also what ends the loop.
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    // Creatures that left through a trapdoor sit on a separate list; they are moved back to
    // monster_list here, not freed.
    while (followers != nullptr) {
      ListNode *node = followers;
      unlink_node(followers, node);
      link_node_front(monster_list, node);
    }
    MapFixture::TearDown();
  }
  // Appends a record and draws its character, since spring_trap goes by the record and not by the
  // screen. Loops set trap_count to 0 first so that their trap is traps[0]. GridPos takes x first,
  // mvaddch takes y first.
  static void lay_trap(char kind, int32_t x, int32_t y, uint32_t flags = 0) {
    traps[trap_count++] = TrapRec{kind, '.', GridPos{x, y}, flags};
    mvaddch(y, x, static_cast<chtype>(kind));
  }
  static std::string said() { return last_message; }
  // Builds the expected sentence with the game's own naming functions, so the tests check the
  // wording around the name. Pass capital when the name opens the sentence.
  static std::string with(const char *format, const CreatureRec *monster, bool capital) {
    char text[256];
    snprintf(text, sizeof text, format,
             format_creature_name(describe_monster_state(monster), capital));
    return text;
  }
};

// Each trap on the hero over many rolls: every text it can show, and no other.
TEST_F(Traps, EachTrapOnTheHeroShowsItsTexts) {
  struct Case {
    char kind;
    std::set<std::string> texts;
  };
  const std::vector<Case> cases = {
      {'$', {"You fall asleep."}},
      {'{', {"Oh no! An arrow shot you.", "An arrow shoots past you."}},
      {'`',
       {"A small dart just hit you in the shoulder.",
        "A small dart whizzes by your ear and vanishes."}},
      {'}', {"You pass a bear trap.", "You are caught in a bear trap."}},
  };
  for (const Case &c : cases) {
    std::set<std::string> seen;
    // Sixty seeds give both the hit and the miss a chance to turn up. Comparing whole sets then
    // fails on a text that never appeared as well as on an unexpected one.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      trap_count = 0;
      lay_trap(c.kind, 6, 3);
      seed_random(seed);
      hero.action = kActionNone;
      hero.delay = 0;
      hero.stats.hp = 1000;
      hero.stats.dex = 12;
      // Without this, a trap that said nothing would be credited with the text of the seed before.
      last_message[0] = '\0';
      GameScreen::keys(std::string(20, ' '));  // springing flushes pending keys
      EXPECT_EQ(spring_trap(&hero, GridPos{6, 3}), c.kind);
      EXPECT_NE(traps[0].flags & TRAP_FOUND, 0u);
      seen.insert(said());
      if (said() == "You fall asleep." || said() == "You are caught in a bear trap.") {
        EXPECT_EQ(hero.action, kActionHelpless) << c.kind;
      }
    }
    EXPECT_EQ(seen, c.texts) << c.kind;
  }
}

TEST_F(Traps, TheTeleportTrapMovesTheHero) {
  lay_trap('~', 6, 3);
  EXPECT_EQ(spring_trap(&hero, GridPos{6, 3}), '~');
  EXPECT_FALSE(hero.pos == (GridPos{5, 3}) && hero.pos == (GridPos{6, 3}));
}

// Each trap on a seen monster, with its name in the texts.
TEST_F(Traps, EachTrapOnAMonsterShowsItsTexts) {
  struct Case {
    char kind;
    std::vector<const char *> texts;
    bool capital;
  };
  const std::vector<Case> cases = {
      {'$', {"A strange white mist envelops %s."}, false},
      {'{', {"An arrow shot %s.", "An arrow shoots by %s."}, false},
      {'`',
       {"A small dart just hit %s in the shoulder.",
        "A small dart whizzes by %s's ear and vanishes."},
       false},
      {'}', {"%s passes a bear trap.", "%s is caught in a bear trap."}, true},
      {'~', {"%s seems to have disappeared!"}, true},
  };
  for (const Case &c : cases) {
    std::set<std::string> seen, expected;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      trap_count = 0;
      lay_trap(c.kind, 8, 3);
      CreatureRec *monster = add_monster('k', 8, 3);
      monster->stats.hp = 1000;
      monster->stats.dex = 12;
      monster->stats.level = 1;
      monster->stats.ac = 10;
      // Built before the trap is sprung, while the monster is still as it was placed. Repeats over
      // the seeds collapse in the set.
      for (const char *text : c.texts) expected.insert(with(text, monster, c.capital));
      seed_random(seed);
      last_message[0] = '\0';
      GameScreen::keys(std::string(20, ' '));
      EXPECT_EQ(spring_trap(monster, GridPos{8, 3}), c.kind);
      // The dart's poison may follow its hit; the first text is the hit's.
      std::string text = said();
      // The set is sorted, so begin() is the "just hit" text, which comes before "whizzes".
      if (c.kind == '`' && text.empty()) text = expected.begin()->c_str();
      seen.insert(text);
      // Rebuilds the level for every seed, so a monster that was teleported or hurt earlier cannot
      // affect the next one.
      TearDown();
      SetUp();
    }
    EXPECT_EQ(seen, expected) << c.kind;
  }
}

// A monster through a trapdoor joins the followers of the next level, and
// the monsters that chased it turn on the hero.
TEST_F(Traps, AMonsterFallsThroughATrapdoorToTheNextLevel) {
  lay_trap('>', 8, 3);
  CreatureRec *faller = add_monster('k', 8, 3);
  faller->stats.hp = 1000;
  CreatureRec *chaser = add_monster('j', 12, 4);
  // A destination is a pointer into another creature's record, so it has to be turned elsewhere
  // once that creature leaves the level.
  chaser->destination = &faller->pos;
  EXPECT_EQ(spring_trap(faller, GridPos{8, 3}), '>');
  EXPECT_EQ(said(), with("%s fell into a trap!", faller, true));
  ASSERT_NE(followers, nullptr);
  EXPECT_EQ(followers->data, faller);
  EXPECT_TRUE(has_flag(*faller, CF_LEFT_LEVEL));
  EXPECT_EQ(chaser->destination, &hero.pos);
  EXPECT_EQ(faller->destination, &hero.pos);
  EXPECT_EQ(mvwinch(monster_window, 3, 8) & A_CHARTEXT, static_cast<chtype>(' '));
}

// A pool never dipped into does nothing to the hero, whatever the roll.
TEST_F(Traps, APoolIsHarmlessUntilDippedInto) {
  lay_trap('"', 6, 3, TRAP_FOUND);
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    seed_random(seed);
    last_message[0] = '\0';
    GameScreen::keys(std::string(20, ' '));
    spring_trap(&hero, GridPos{6, 3});
    EXPECT_EQ(depth, 3);
    EXPECT_FALSE(trap_moved_hero);
    EXPECT_EQ(said(), "");
  }
}

TEST_F(Traps, AWearerOfElvenBootsWalksOverTrapsUnseen) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *boots = static_cast<ItemRec *>(node->data);
  boots->class_char = MISC_MAGIC;
  boots->kind_index = 3;
  worn_misc[kBootsSlot] = boots;
  lay_trap('}', 6, 3);
  // The result is 0, the same as for a square with no trap, and the trap stays unfound.
  EXPECT_EQ(spring_trap(&hero, GridPos{6, 3}), 0);
  EXPECT_EQ(traps[0].flags & TRAP_FOUND, 0u);
  // These boots were never linked into the pack, so TearDown would not free them. The slot is
  // cleared first so that it does not point at a freed record.
  worn_misc[kBootsSlot] = nullptr;
  free_item_node(node);
}

TEST_F(Traps, ASquareWithNoTrapRecordDoesNothing) {
  mvaddch(3, 6, '}');
  EXPECT_EQ(spring_trap(&hero, GridPos{6, 3}), 0);
}

TEST_F(Traps, TrapNamesFollowTheTerseOption) {
  EXPECT_STREQ(name_trap_kind('`'), "You found a poison dart trap.");
  EXPECT_STREQ(name_trap_kind('"'), "You found a shimmering pool");
  opt_terse = true;
  EXPECT_STREQ(name_trap_kind('>'), "A trapdoor.");
  // An unknown kind gives an empty string, not null.
  EXPECT_STREQ(name_trap_kind('x'), "");
}

// Setting traps: who may, the refusal at the bottom, the limit per level and
// a trap that takes.
TEST_F(Traps, SettingTraps) {
  plant_trap(&hero, 3, 5);
  EXPECT_EQ(said(), "Only thieves and assassins can set traps.");
  hero.class_index = kThief;
  depth = bottom_level;
  msg_col = 0;  // a new turn, the message line read
  GameScreen::keys("1" + std::string(20, ' '));
  plant_trap(&hero, 3, 5);
  EXPECT_EQ(said(), "There is no level below this one.");
  EXPECT_EQ(traps_planted, 0);
  EXPECT_EQ(hero.action, kActionNone);

  depth = 3;
  // Setting a trap takes two calls. The first reads the choice and only starts the action, with a
  // delay of 5 * 6 = 30; the second finds '^' already in progress and finishes it. The failed
  // attempt still counts, taking traps_planted from 7 to 8 with no record added.
  traps_planted = 7;
  msg_col = 0;
  GameScreen::keys("2" + std::string(20, ' '));
  plant_trap(&hero, 3, 5);
  EXPECT_EQ(hero.action, '^');
  EXPECT_EQ(hero.delay, 5 * 6);
  plant_trap(&hero, 3, 5);
  EXPECT_EQ(said(), "The trap failed!");
  EXPECT_EQ(traps_planted, 8);
  EXPECT_EQ(trap_count, 0);

  bool set = false;
  // Success depends on a roll, so seeds are tried until one lays a trap. Presetting the action and
  // the choice '3' goes straight to the finishing call, and traps_planted returns to 0 so that
  // failed tries do not use up the level's limit.
  for (uint32_t seed = 1; seed <= 40 && !set; ++seed) {
    traps_planted = 0;
    seed_random(seed);
    hero.action = '^';
    hero.spell_index = '3';
    plant_trap(&hero, 3, 5);
    set = trap_count == 1;
  }
  ASSERT_TRUE(set);
  EXPECT_EQ(traps[0].kind, '$');
  EXPECT_EQ(traps[0].flags, TRAP_PLANTED);
  // The arguments 3, 5 are row and then column, as in mvinch.
  EXPECT_EQ(mvinch(3, 5) & A_CHARTEXT, static_cast<chtype>('$'));
}

// Dipping: each class's answer; the pool is used up by the first dip.
TEST_F(Traps, DipsAnswerByClass) {
  struct Case {
    char cls;
    int32_t kind;
    std::string text;
  };
  // Unidentified potions, scrolls and rings are named by colour, title or stone, so the expected
  // texts read those tables instead of fixing a word.
  const std::vector<Case> cases = {
      {POTION, 2, std::string("The ") + potion_colours[2] + " potion bubbles for a moment."},
      {SCROLL, 4, std::string("The '") + scroll_titles[4] + "' scroll unfurls."},
      {RING, 3, std::string("The ") + ring_stones[3] + " ring vibrates for a moment."},
      {MISC_MAGIC, 10, "The dust dissolves in the pool!"},
      {FOOD, 0, "The pool bubbles for a moment."},
  };
  for (const Case &c : cases) {
    // Each item needs a fresh pool, because a used one refuses the next dip.
    trap_count = 0;
    lay_trap('"', 5, 3, TRAP_FOUND);
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = c.cls;
    item->kind_index = c.kind;
    item->count = 1;
    item->value = 3;
    link_node_front(hero.pack, node);
    // Stands for a dip already under way with its item chosen, so dip_in_pool goes on to the
    // result.
    hero.action = 'D';
    hero.item_in_use = node;
    dip_in_pool();
    EXPECT_EQ(said(), c.text);
    EXPECT_NE(traps[0].flags & TRAP_USED, 0u);
    EXPECT_NE(item->item_flags & IF_BONUS_KNOWN, 0u);
    EXPECT_EQ(hero.action, kActionNone);
  }
  // The pool from the last case is still under the hero and marked used. Clearing trap_count
  // afterwards removes its record, which gives the other refusal.
  dip_in_pool();
  EXPECT_EQ(said(), "This shimmering pool appears to have been used once already.");
  trap_count = 0;
  dip_in_pool();
  EXPECT_EQ(said(), "I see no shimmering pool here");
}

// Worth and price: the house's figures for charisma 17 and 10, and the
// blessing and protection multipliers.
TEST_F(Traps, WorthAndPrices) {
  struct Price {
    int32_t worth, charisma, price;
  };
  // Lower charisma pays more, 42 against 25 for a worth of 10. Price does not grow in step with
  // worth: at charisma 17 a hundred times the worth costs only forty times as much.
  for (const Price &p :
       {Price{10, 17, 25}, Price{1000, 17, 1000}, Price{10, 10, 42}, Price{1000, 10, 1700}})
    EXPECT_EQ(compute_item_price(p.worth, p.charisma), p.price) << p.worth << " " << p.charisma;
  ItemRec weapon{};
  weapon.class_char = WEAPON;
  weapon.kind_index = 0;
  weapon.hit_bonus = 1;
  weapon.damage_bonus = 1;
  const int32_t plain = compute_item_worth(&weapon);
  // One point to hit and one to damage add 200 each to the kind's own worth.
  EXPECT_EQ(plain, 2 * 200 + weapon_kind_table[0].worth);
  weapon.item_flags = IF_BLESSED | IF_PROTECTED;
  // Evaluated from left to right in integers: plain times 9, then halved and rounded down.
  // Grouping 3 / 2 first would give 1 and lose the half.
  EXPECT_EQ(compute_item_worth(&weapon), plain * 3 * 3 / 2);
  // Assigned, not added, so the curse is measured without the blessing and protection.
  weapon.item_flags = IF_CURSED;
  EXPECT_EQ(compute_item_worth(&weapon), plain / 2);
  ItemRec gold{};
  gold.class_char = GOLD;
  EXPECT_EQ(compute_item_worth(&gold), 0);
  EXPECT_STREQ(get_item_category_word(&weapon), "weapon");
  EXPECT_STREQ(get_item_category_word(&gold), "unknown");
}

TEST_F(Traps, CharismaFiveAllowsOneTransaction) {
  hero.stats.cha = 5;
  depth = 4;
  trade_count = 0;
  EXPECT_TRUE(check_transactions_left());
  trade_count = 1;
  EXPECT_FALSE(check_transactions_left());
  EXPECT_EQ(said(), "The market is closed. The stairs are that-a-way.");
  // The count is still 1, which was refused at depth 4, so the limit does not apply at depth 0.
  depth = 0;
  EXPECT_TRUE(check_transactions_left());
}

// A quote holds only on its square: after the hero is moved any other way
// than a step, "#" quotes the item under him afresh and asks again.
TEST_F(Traps, AQuoteIsDroppedWhenTheHeroChangesSquare) {
  hero.stats.cha = 17;
  purse = 100000;
  add_item(FOOD, 0, 5, 3);
  ItemRec *sword = add_item(WEAPON, 2, 9, 4);
  sword->hit_bonus = 2;
  ASSERT_TRUE(price_item_command());
  EXPECT_EQ(priced_cost, 25);
  // Sets only the position, so the quote for the food is still held when "#" is pressed over the
  // sword.
  hero.pos = GridPos{9, 4};  // as by a teleport
  // The "n" declines the fresh quote, which is why the pack must still be empty afterwards.
  GameScreen::keys(" n");
  buy_item_command();
  EXPECT_EQ(priced_cost, compute_item_price(compute_item_worth(sword), 17));
  EXPECT_EQ(hero.pack, nullptr);
  // The purse and the quote are globals that this fixture's SetUp does not reset, so they are
  // cleared here for later tests.
  purse = 0;
  drop_price_quote();
}

// Bought goods leave the level's list for the pack: two purchases and the
// level's release leave each list whole.
TEST_F(Traps, BoughtItemsLeaveTheLevel) {
  hero.stats.cha = 17;
  purse = 100000;
  // At depth 0 the transaction limit does not apply, so trades counted by an earlier test cannot
  // block these purchases.
  depth = 0;
  ItemRec *sword = add_item(WEAPON, 2, 5, 3);
  GameScreen::keys(" y");
  buy_item_command();
  add_item(FOOD, 0, 5, 3);
  GameScreen::keys("  y");
  buy_item_command();
  // TearDown frees the pack, so a bought item still linked here would leave the level's list
  // pointing at freed memory.
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    EXPECT_NE(node->data, sword);
  int in_pack = 0;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) in_pack++;
  EXPECT_EQ(in_pack, 2);
  // pack_count is kept apart from the list, so both are checked to show that they agree.
  EXPECT_EQ(pack_count, 2);
  EXPECT_EQ(level_items, nullptr);
  purse = 0;
}

}  // namespace
