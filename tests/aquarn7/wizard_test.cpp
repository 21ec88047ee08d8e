// The menus of acquirement and genocide: choosing a class and kind, the
// values a made item gets, the wizard's blessing, relics and monsters,
// escape and bad letters, and the paged monster menu with its refusals.
#include <chance.h>
#include <curses.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <scrolls.h>
#include <wizard.h>
#include <wizard_tools.h>

#include <cstdlib>
#include <string>

#include "magic_fixture.h"

namespace {

constexpr int32_t kScrollGenocide = 13;
constexpr int32_t kScrollAcquirement = 15;
constexpr int32_t kRingProtection = 0;
constexpr int32_t kRelicCloak = 1;

class WizardTools : public Magic {
 protected:
  void SetUp() override {
    Magic::SetUp();
    for (bool &known : ring_known) known = false;
    opt_terse = false;
  }
  void TearDown() override {
    // The monsters the menu makes may carry loot.
    for (ListNode *node = monster_list; node != nullptr; node = node->next) {
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      while (monster->pack != nullptr) {
        ListNode *carried = monster->pack;
        unlink_node(monster->pack, carried);
        free_item_node(carried);
      }
    }
    opt_terse = false;
    Magic::TearDown();
  }
  // Runs the item menu on `keys`; the item it gave the hero, or null.
  static const ItemRec *create(const std::string &keys) {
    flushinp();
    GameScreen::keys(keys + std::string(20, ' '));
    create_item_interactive();
    return hero.pack != nullptr ? static_cast<const ItemRec *>(hero.pack->data) : nullptr;
  }
  static std::string overlay(int y) { return GameScreen::text(y, overlay_window); }
  // A line of the class menu: the name, then the key at the third tab stop.
  static std::string menu_line(const std::string &name, char key) {
    return name + std::string(24 - name.size(), ' ') + key;
  }
};

// Every class key with a letter gives that class and the kind listed under
// it; without the wizard a new item is never cursed and its bonus is 0 to 3.
TEST_F(WizardTools, APlayerMakesTheKindOfTheLetterHeChose) {
  struct Case {
    const char *keys;
    char cls;
    int32_t kind;
  };
  const Case cases[] = {
      {"!c", POTION, 2}, {"?f", SCROLL, 5}, {":b", FOOD, 1},  {")d", WEAPON, 3},
      {"]B", ARMOUR, 1}, {"=z", RING, 25},  {"/a", STICK, 0}, {";e", MISC_MAGIC, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      seed_random(seed);
      const ItemRec *item = create(c.keys);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->class_char, c.cls);
      EXPECT_EQ(item->kind_index, c.kind);
      EXPECT_EQ(item->item_flags & IF_CURSED, 0u);
      EXPECT_NE(item->item_flags & IF_BONUS_KNOWN, 0u);
      if (c.cls == WEAPON) {
        EXPECT_GE(item->hit_bonus, 0);
        EXPECT_LE(item->hit_bonus, 3);
        EXPECT_EQ(item->hit_bonus, item->damage_bonus);
      }
      if (c.cls == ARMOUR) {
        const int32_t gain = armour_kind_table[1].base_ac - item->value;
        EXPECT_GE(gain, 0);
        EXPECT_LE(gain, 3);
        EXPECT_EQ(item->weight, armour_kind_table[1].weight);
      }
      if (c.cls == POTION) {
        EXPECT_EQ(item->weight, item_class_table[0].worth);
      }
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
      pack_count = 0;
      hero.stats.load = 0;
    }
  }
  EXPECT_TRUE(potion_known[2]);
}

TEST_F(WizardTools, AKindWithNoChanceOfItsOwnIsOfferedOnlyToTheWizard) {
  const int32_t kept = potion_chances[1];
  potion_chances[1] = potion_chances[0];
  const ItemRec *item = create("!b");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind_index, 2);
  EXPECT_EQ(overlay(1).substr(0, 16), "b) see invisible");
  free_item_node(hero.pack);
  hero.pack = nullptr;
  pack_count = 0;
  wizard = true;
  item = create("!bn");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind_index, 1);
  potion_chances[1] = kept;
}

// Escape leaves either menu with nothing made; without the wizard the relic
// and monster keys do nothing; a letter past the list names the class.
TEST_F(WizardTools, EscapeAndBadChoicesMakeNothing) {
  struct Case {
    const char *keys;
    const char *message;
  };
  const Case cases[] = {
      {"\x1b", ""},
      {",m\x1b", ""},
      {"!\x1b", ""},
      {"!1z", "There is no such potion"},
      {"]k", "There is no such armor"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    msg_col = 0;
    last_message[0] = '\0';
    EXPECT_EQ(create(c.keys), nullptr);
    EXPECT_EQ(said(), c.message);
    EXPECT_EQ(monster_list, nullptr);
    flushinp();
  }
}

TEST_F(WizardTools, TheMenuListsTheClassesAndTheWizardsExtras) {
  create("\x1b");
  EXPECT_EQ(overlay(0), menu_line("Item", 'K') + "ey");
  EXPECT_EQ(overlay(2), menu_line("ring", '='));
  EXPECT_EQ(overlay(7), menu_line("weapon", ')'));
  EXPECT_EQ(overlay(8), menu_line("miscellaneous magic", ';'));
  EXPECT_EQ(overlay(9), menu_line("food", ':'));
  EXPECT_EQ(overlay(10), "");
  EXPECT_EQ(overlay(12), "What do you want to create?");
  wizard = true;
  create("\x1b");
  EXPECT_EQ(overlay(10), menu_line("artifact", ','));
  EXPECT_EQ(overlay(11), menu_line("monster", 'm'));
  EXPECT_EQ(overlay(13), "What do you want to create?");
}

TEST_F(WizardTools, TheKindListRunsInTwoColumnsOfThirteen) {
  create("=\x1b");
  EXPECT_EQ(overlay(0).substr(0, 13), "a) protection");
  EXPECT_EQ(overlay(0).substr(40), "n) add intelligence");
  EXPECT_EQ(overlay(12).substr(40), "z) teleport control");
  EXPECT_EQ(overlay(23), "Which ring?");
}

// The wizard's blessing: "+" blesses, "-" curses, anything else is plain; a
// ring of protection's bonus is the blessing plus one.
TEST_F(WizardTools, TheWizardsBlessingSetsTheRingsBonus) {
  wizard = true;
  struct Case {
    char answer;
    int32_t low, high;
    uint32_t flags;
  };
  const Case cases[] = {
      {'+', 3, 5, IF_BLESSED}, {'-', -2, 0, IF_CURSED}, {'n', 1, 1, 0}, {'x', 1, 1, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answer);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      seed_random(seed);
      const ItemRec *item = create(std::string("=a") + c.answer);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->kind_index, kRingProtection);
      EXPECT_GE(item->value, c.low);
      EXPECT_LE(item->value, c.high);
      EXPECT_EQ(item->item_flags & (IF_BLESSED | IF_CURSED), c.flags);
      EXPECT_TRUE(ring_known[kRingProtection]);
      free_item_node(hero.pack);
      hero.pack = nullptr;
      pack_count = 0;
    }
  }
}

TEST_F(WizardTools, TheWizardMakesRelics) {
  wizard = true;
  const ItemRec *item = create(",bn");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_char, RELIC);
  EXPECT_EQ(item->kind_index, kRelicCloak);
  EXPECT_EQ(item->value, 1);
  EXPECT_EQ(item->weight, item_class_table[kItemClasses - 1].worth);
}

TEST_F(WizardTools, AFullPackLeavesTheItemBesideTheHero) {
  for (int i = 0; i < kPackLimit; ++i) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *rec = static_cast<ItemRec *>(node->data);
    rec->class_char = SCROLL;
    rec->kind_index = i % kScrollKinds;
    rec->count = 1;
    link_node_front(hero.pack, node);
    pack_count++;
  }
  ListNode *before = hero.pack;
  create("]a");
  EXPECT_EQ(hero.pack, before);
  ASSERT_NE(level_items, nullptr);
  const ItemRec *item = static_cast<const ItemRec *>(level_items->data);
  EXPECT_EQ(item->class_char, ARMOUR);
  EXPECT_LE(std::abs(item->pos.x - hero.pos.x), 3);
  EXPECT_LE(std::abs(item->pos.y - hero.pos.y), 3);
  EXPECT_FALSE(item->pos == hero.pos);
}

TEST_F(WizardTools, TheWizardsMonsterComesFromTheFullList) {
  wizard = true;
  // Two pages of 42 before the last one, then the row of a lord.
  create("m  110\n");
  ASSERT_NE(monster_list, nullptr);
  EXPECT_EQ(static_cast<const CreatureRec *>(monster_list->data)->kind_index, 110);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(overlay(2).substr(0, 5), "[85] ");
  EXPECT_EQ(overlay(21).substr(40, 6), "[125] ");
}

// Genocide offers the 97 ordinary kinds on three pages (42, 42, 13); a word,
// 0, a row past the list or an escape is asked again; a wiped-out kind is
// marked and never made again.
TEST_F(WizardTools, GenocideAsksUntilAShownKindIsChosen) {
  constexpr int32_t kGiantRat = 1;
  monster_made[90] = 0;
  add_monster('R', 7, 3)->kind_index = kGiantRat;
  GameScreen::keys(
      "   rats\n0\n98\n\x1b"
      "1\n" +
      std::string(20, ' '));
  apply_scroll_effect(kScrollGenocide, 0, 1);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(said(),
            std::string("You have wiped out the ") + monster_kind_table[kGiantRat].name + ".");
  EXPECT_EQ(monster_made[kGiantRat], 0);
  EXPECT_EQ(monster_wanders[kGiantRat], 0);
  EXPECT_TRUE(scroll_known[kScrollGenocide]);
  EXPECT_EQ(overlay(0), "Please enter a number in the displayed range -- 1");
  EXPECT_EQ(overlay(2).substr(0, 5), "[85] ");
  EXPECT_EQ(overlay(8).substr(0, 5), "[91] ");
  EXPECT_EQ(overlay(2).substr(40, 5), "[92] ");
  EXPECT_EQ(overlay(8), std::string("[91]  ") + monster_kind_table[91].name);
  EXPECT_EQ(overlay(7).substr(40), std::string("[97]  ") + monster_kind_table[97].name);
  EXPECT_EQ(overlay(7).substr(0, 6), "[90] *");
  EXPECT_EQ(overlay(6).substr(0, 6), "[89]  ");
}

TEST_F(WizardTools, TheMonsterQuestionIsShortWhenTerse) {
  opt_terse = true;
  GameScreen::keys("  5\n");
  EXPECT_EQ(ask_monster_kind(false, "wipe out"), 5);
  EXPECT_EQ(overlay(0).substr(0, 15), "Which monster? ");
  opt_terse = false;
  GameScreen::keys("  5\n");
  EXPECT_EQ(ask_monster_kind(false, "wipe out"), 5);
  EXPECT_EQ(overlay(0), "Which monster do you wish to wipe out? 5");
}

TEST_F(WizardTools, AcquirementOpensTheMenu) {
  seed_random(3);
  GameScreen::keys("?g" + std::string(20, ' '));
  apply_scroll_effect(kScrollAcquirement, 0, 1);
  ASSERT_NE(hero.pack, nullptr);
  const ItemRec *item = static_cast<const ItemRec *>(hero.pack->data);
  EXPECT_EQ(item->class_char, SCROLL);
  EXPECT_EQ(item->kind_index, 6);
  EXPECT_TRUE(scroll_known[kScrollAcquirement]);
  EXPECT_TRUE(scroll_known[6]);
}

}  // namespace
