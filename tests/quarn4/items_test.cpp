// Item kinds, disguises, the starting pack, random items and descriptions.
#include <armour.h>
#include <files.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <pack.h>
#include <weapons.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "fixture.h"

namespace {

using Items = q4test::Game;

// Builds an item by value, outside the game's counted storage, so it must not be passed to
// free_counted. The value goes into armour_value, which the cases below use as armour class, ring
// bonus, stick charges or amount of gold.
EntityRec make(int item_class, int kind, int count = 1, uint16_t flags = 0, int value = 0) {
  EntityRec item{};
  item.o.item_class = static_cast<uint8_t>(item_class);
  item.o.kind = static_cast<uint8_t>(kind);
  item.o.count = static_cast<uint8_t>(count);
  item.o.flags = flags;
  item.o.armour_value = static_cast<int16_t>(value);
  return item;
}

TEST_F(Items, DisguisesDifferWithinAGame) {
  // Several seeds, one of them negative, so the rules do not rest on one lucky shuffle.
  for (int32_t start : {1, 2, 99, -5, 123456}) {
    seed = start;
    make_scroll_titles();
    shuffle_potion_colours();
    shuffle_ring_stones();
    assign_stick_materials();
    // A set drops duplicates, so its size equals the number of kinds only if no two kinds share a
    // disguise.
    std::set<std::string> colours, stones, materials;
    for (const KindKnowledge &k : potion_knowledge) colours.insert(k.disguise);
    for (const KindKnowledge &k : ring_knowledge) stones.insert(k.disguise);
    for (const KindKnowledge &k : stick_knowledge) materials.insert(k.disguise);
    EXPECT_EQ(colours.size(), static_cast<size_t>(kPotionKinds));
    EXPECT_EQ(stones.size(), static_cast<size_t>(kRingKinds));
    EXPECT_EQ(materials.size(), static_cast<size_t>(kStickKinds));
    for (int kind = 0; kind < kScrollKinds; kind++) {
      const char *title = scroll_knowledge[kind].disguise;
      // Compares addresses, not text: the disguise must point at the title stored for that same
      // kind.
      EXPECT_EQ(title, scroll_titles[kind]);
      EXPECT_LE(strlen(title), static_cast<size_t>(kScrollTitleWidth));
      EXPECT_GT(strlen(title), 0u);
      EXPECT_NE(title[strlen(title) - 1], ' ');
    }
    for (int kind = 0; kind < kStickKinds; kind++) {
      std::string type = stick_type[kind];
      EXPECT_TRUE(type == "wand" || type == "staff");
    }
    // The last entry of each table must be 100, where a running total of percentages ends.
    EXPECT_EQ(potion_odds[kPotionKinds - 1], 100);
    EXPECT_EQ(scroll_odds[kScrollKinds - 1], 100);
    EXPECT_EQ(ring_odds[kRingKinds - 1], 100);
    EXPECT_EQ(stick_odds[kStickKinds - 1], 100);
  }
}

TEST_F(Items, RingWorthIncludesItsStone) {
  for (int kind = 0; kind < kRingKinds; kind++) {
    // Stays -1 if the disguise is not in the stone table, which puts the expected sum off by at
    // least one and makes the check below fail.
    int stone_worth = -1;
    for (const Stone &stone : stone_table)
      if (strcmp(stone.name, ring_knowledge[kind].disguise) == 0) stone_worth = stone.worth;
    EXPECT_EQ(ring_worth[kind], ring_kind_table[kind].worth + stone_worth);
  }
}

TEST_F(Items, StartingPackAndStatistics) {
  set_up_hero();
  // The fifth item, the arrows, has a random count and is checked apart in the else branch, so the
  // closing nullptr is not compared with anything.
  const char *expected[] = {"Some food", "+1 ring mail [armor class 6] (being worn)",
                            "A +1,+1 mace (weapon in hand)", "A +1,+0 short bow", nullptr};
  int i = 0;
  for (EntityRec *p = hero.c.pack; p != nullptr; p = p->next, i++) {
    if (i < 4) {
      EXPECT_STREQ(describe_item(*p, false), expected[i]);
    } else {
      EXPECT_GE(p->o.count, 25);
      EXPECT_LE(p->o.count, 39);
      // A nonzero group number marks the arrows as one batch.
      EXPECT_NE(p->o.group, 0);
      EXPECT_EQ(std::string(describe_item(*p, false)),
                std::to_string(p->o.count) + " +0,+0 arrows");
    }
  }
  EXPECT_EQ(i, 5);
  EXPECT_EQ(pack_count, 5);
  // The starting food may vary by about a tenth around 1300: from 1300 - 130 = 1170 to 1300 + 129
  // = 1429.
  EXPECT_GE(food_left, 1170);
  EXPECT_LE(food_left, 1429);
  EXPECT_EQ(hero.c.stats.hit_points, 12);
}

TEST_F(Items, Descriptions) {
  // Fixed disguises replace those drawn by the fixture, so the expected texts do not depend on the
  // shuffle.
  potion_knowledge[3] = KindKnowledge{"amber", 0, nullptr};
  scroll_knowledge[5] = KindKnowledge{"zim zok", 0, nullptr};
  ring_knowledge[0] = KindKnowledge{"agate", 0, nullptr};
  stick_knowledge[2] = KindKnowledge{"ebony", 0, nullptr};
  stick_type[2] = "wand";
  stick_knowledge[3] = KindKnowledge{"maple", 0, nullptr};
  stick_type[3] = "staff";
  char called[] = "x";
  char fizzy[] = "fizzy";
  // For armour whose bonus is known, the sign is turned round because a lower class is better:
  // ring mail has base 7, so a value of 6 reads +1, and plate mail has base 3, so a value of 5
  // reads -2.
  struct Case {
    EntityRec item;
    uint8_t known, is_terse;
    char *called;
    const char *text;
  } cases[] = {
      {make('!', 3), 0, 0, nullptr, "An amber potion"},
      {make('!', 3, 2), 0, 0, nullptr, "2 amber potions"},
      {make('!', 3), 1, 0, nullptr, "A potion of gain strength(amber)"},
      {make('!', 3, 3), 0, 0, fizzy, "3 potions called fizzy(amber)"},
      {make('?', 5), 0, 0, nullptr, "A scroll titled 'zim zok'"},
      {make('?', 5, 2), 1, 0, nullptr, "2 scrolls of identify"},
      {make('?', 5), 0, 0, called, "A scroll called x"},
      {make('=', 0, 1, OF_KNOWN, -1), 1, 0, nullptr, "A -1 ring of protection(agate)"},
      {make('=', 0, 1, 0, 2), 1, 0, nullptr, "A ring of protection(agate)"},
      {make('=', 0), 0, 0, called, "A ring called x(agate)"},
      {make('=', 0), 0, 0, nullptr, "An agate ring"},
      {make(']', kRingMail, 1, OF_KNOWN, 6), 0, 0, nullptr, "+1 ring mail [armor class 6]"},
      {make(']', kRingMail, 1, OF_KNOWN, 6), 0, 1, nullptr, "+1 ring mail [6]"},
      {make(']', 7, 1, OF_KNOWN, 5), 0, 0, nullptr, "-2 plate mail [armor class 5]"},
      {make(']', kRingMail, 1, 0, 6), 0, 0, nullptr, "Ring mail"},
      {make(')', kArrowKind, 25), 0, 0, nullptr, "25 arrows"},
      {make(')', 0), 0, 0, nullptr, "A mace"},
      {make(')', kArrowKind, 1), 0, 0, nullptr, "An arrow"},
      {make('/', 2), 0, 0, nullptr, "An ebony wand"},
      {make('/', 3), 0, 0, nullptr, "A maple staff"},
      {make('/', 2, 1, OF_KNOWN, 4), 1, 0, nullptr, "A wand of lightning [4 charges](ebony)"},
      {make('/', 2, 1, OF_KNOWN, 4), 1, 1, nullptr, "A wand of lightning [4](ebony)"},
      {make('/', 2, 1, 0, 4), 1, 0, nullptr, "A wand of lightning(ebony)"},
      {make('/', 3), 0, 0, called, "A staff called x(maple)"},
      {make(':', 0), 0, 0, nullptr, "Some food"},
      {make(':', 0, 3), 0, 0, nullptr, "3 rations of food"},
      {make(':', 1), 0, 0, nullptr, "An apple"},
      {make(':', 1, 2), 0, 0, nullptr, "2 apples"},
      {make(',', 0), 0, 0, nullptr, "The Amulet of Zalvek"},
      {make('*', 0, 1, 0, 40), 0, 0, nullptr, "40 pieces of gold"},
  };
  // Food of kind 1 is described by the player's fruit name, which gives "An apple" and "2 apples"
  // above.
  strcpy(fruit_name, "apple");
  for (Case &c : cases) {
    // The result can be null for an item without a knowledge record. The known and called columns
    // of such a case have no effect.
    KindKnowledge *k = knowledge_of(c.item);
    if (k != nullptr) {
      k->known = c.known;
      k->called = c.called;
    }
    terse = c.is_terse;
    EXPECT_STREQ(describe_item(c.item, false), c.text);
    // The names are local arrays, so the table must not keep a pointer to one after the test. It
    // also lets the next case of the same kind start without a name.
    if (k != nullptr) k->called = nullptr;
  }
  terse = 0;
  EntityRec worn = make('=', 0);
  current_rings[kLeftHand] = &worn;
  // Passing true starts the text with a small letter, for use inside a sentence. The hand is added
  // because the slot points at this very item.
  EXPECT_STREQ(describe_item(worn, true), "an agate ring (on left hand)");
  // The ring is a local variable, so the slot is emptied before it goes out of scope.
  current_rings[kLeftHand] = nullptr;
}

TEST_F(Items, LongNamesStayInTheBuffer) {
  std::string long_name(400, 'n');
  // These directives would take effect if the name were ever used as a format string instead of as
  // an argument.
  long_name += "%s%n";
  char *called = strdup(long_name.c_str());
  potion_knowledge[0].called = called;
  potion_knowledge[0].known = 0;
  EntityRec potion = make('!', 0);
  std::string text = describe_item(potion, false);
  // The name alone is 404 characters, so the description has to be cut to fit, while its beginning
  // stays intact.
  EXPECT_LT(text.size(), 256u);
  EXPECT_EQ(text.substr(0, 20), "A potion called nnnn");
  // Taken out of the table before it is freed, so that no later reset or description reaches
  // released memory.
  potion_knowledge[0].called = nullptr;
  free(called);
}

TEST_F(Items, BonusText) {
  EXPECT_STREQ(format_bonus_text(1, 0, ')'), "+1,+0");
  EXPECT_STREQ(format_bonus_text(-2, -1, ')'), "-2,-1");
  // Armour shows only the first number, so the 5 is left out. Zero is written with a plus sign.
  EXPECT_STREQ(format_bonus_text(0, 5, ']'), "+0");
}

TEST_F(Items, GenocideIsMadeOnceAndDroughtGivesFood) {
  int genocides = 0;
  for (int i = 0; i < 20000; i++) {
    // Reset before each draw, because a long enough stretch without food forces food and would
    // distort the random choice.
    levels_without_food = 0;
    EntityRec *item = make_random_item();
    ASSERT_NE(item, nullptr);
    if (item->o.item_class == '?' && item->o.kind == kScrollOfGenocide) genocides++;
    free_counted(item);
  }
  // Exactly one: the 20000 draws are enough to meet the scroll, and once it has been made it must
  // not come again.
  EXPECT_EQ(genocides, 1);
  // Four levels without food make the next item food, and making it sets the counter back to 0.
  levels_without_food = 4;
  EntityRec *food = make_random_item();
  EXPECT_EQ(food->o.item_class, ':');
  EXPECT_EQ(levels_without_food, 0);
  free_counted(food);
}

TEST_F(Items, RandomItemsKeepTheirRules) {
  for (int i = 0; i < 5000; i++) {
    levels_without_food = 0;
    EntityRec *item = make_random_item();
    const ObjectView &o = item->o;
    switch (o.item_class) {
      case '=':
        // Rings of these kinds carry a bonus, which is -1, 1 or 2 but not 0.
        if (o.kind == 0 || o.kind == 1 || o.kind == 7 || o.kind == 8) {
          EXPECT_TRUE(o.armour_value == -1 || o.armour_value == 1 || o.armour_value == 2);
          // Holds in both directions: a ring with -1 is cursed, and one with a positive bonus is
          // not.
          EXPECT_EQ(o.armour_value == -1, has_flag(o.flags, OF_CURSED));
        }
        break;
      case '/':
        // Sticks of kind 0 get 10 to 19 charges, the other kinds 3 to 7.
        if (o.kind == 0) {
          EXPECT_GE(o.armour_value, 10);
          EXPECT_LE(o.armour_value, 19);
        } else {
          EXPECT_GE(o.armour_value, 3);
          EXPECT_LE(o.armour_value, 7);
        }
        break;
      case ']':
        EXPECT_LT(o.kind, kArmourKinds);
        break;
      case ')':
        EXPECT_LT(o.kind, kWeaponKinds);
        break;
    }
    // Given back on every pass, so 5000 items do not pile up in the game's storage.
    free_counted(item);
  }
}

}  // namespace
