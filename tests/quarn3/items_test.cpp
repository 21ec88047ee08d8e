// Item kinds, their looks, making items and naming them.
#include <files.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <sticks.h>
#include <weapon_kinds.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "fixture.h"

namespace {

using q3test::Game;

TEST(ItemKinds, EveryChanceTableSumsToAHundred) {
  deal_out_kinds();
  // The tables hold running sums, so the last entry of each is the total of its chances.
  EXPECT_EQ(item_class_odds[kItemClassRows - 1], 100);
  EXPECT_EQ(potion_odds[kPotionKinds - 1], 100);
  EXPECT_EQ(scroll_odds[kScrollKinds - 1], 100);
  EXPECT_EQ(ring_odds[kRingKinds - 1], 100);
  EXPECT_EQ(stick_odds[kStickKinds - 1], 100);
}

TEST(ItemKinds, NoTwoKindsShareALookAndTitlesHaveTwoToFiveWords) {
  for (int32_t s = 1; s <= 50; s++) {
    seed = s * 31;
    int32_t records = live_records;
    deal_out_kinds();
    // The first round is left out because no titles may exist yet when this test runs alone, and
    // dealing then adds records.
    if (s > 1) {
      EXPECT_EQ(live_records, records);  // old titles are freed
    }
    // The set compares texts rather than pointers and shrinks when two kinds share one, so a full
    // size means all are different.
    EXPECT_EQ(std::set<std::string>(potion_colour, potion_colour + kPotionKinds).size(),
              static_cast<size_t>(kPotionKinds));
    EXPECT_EQ(std::set<std::string>(ring_stone, ring_stone + kRingKinds).size(),
              static_cast<size_t>(kRingKinds));
    EXPECT_EQ(std::set<std::string>(stick_material, stick_material + kStickKinds).size(),
              static_cast<size_t>(kStickKinds));
    for (int k = 0; k < kStickKinds; k++) {
      // The type has to agree with the table the material came from: wood makes a staff, anything
      // else a wand.
      bool wood = false;
      for (const char *w : wood_table) wood = wood || strcmp(w, stick_material[k]) == 0;
      EXPECT_STREQ(stick_type[k], wood ? "staff" : "wand");
    }
    for (int k = 0; k < kScrollKinds; k++) {
      std::istringstream words(scroll_title[k]);
      int n = 0;
      for (std::string w; words >> w;) n++;
      EXPECT_GE(n, 2) << scroll_title[k];
      EXPECT_LE(n, 5) << scroll_title[k];
      // Reading words skips blanks, so a trailing space would pass the count above and needs its
      // own check.
      EXPECT_EQ(scroll_title[k][strlen(scroll_title[k]) - 1] == ' ', false);
    }
  }
}

TEST(ItemKinds, TheHeroStartsFedAndOneInAHundredIsStrong) {
  int strong = 0;
  for (int32_t s = 1; s <= 2000; s++) {
    seed = s;
    // Zeroed for each seed, or the food set in the previous round would pass the check.
    food_left = 0;
    set_up_hero();
    EXPECT_EQ(food_left, kStartingFood);
    EXPECT_EQ(hero.stats.hp, 12);
    if (hero.stats.strength == 18) {
      strong++;
      EXPECT_GE(hero.stats.exceptional, 1);
      EXPECT_LE(hero.stats.exceptional, 100);
    } else {
      EXPECT_EQ(hero.stats.strength, 16);
      EXPECT_EQ(hero.stats.exceptional, 0);
    }
  }
  // One in a hundred of 2000 seeds is about 20; the bounds leave room for chance.
  EXPECT_GT(strong, 5);
  EXPECT_LT(strong, 50);
}

class Items : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    deal_out_kinds();
    snprintf(fruit_name, sizeof fruit_name, "%s", "slime-mold");
    // reset_game_state leaves this table alone, so potions that another test made known are hidden
    // again.
    for (int k = 0; k < kPotionKinds; k++) potion_known[k] = false;
  }
  static ItemRec item(int cls, int kind, int count = 1) {
    ItemRec rec{};
    rec.cls = cls;
    rec.kind = kind;
    rec.count = count;
    return rec;
  }
};

TEST_F(Items, DescriptionsByClassAndKnowledge) {
  potion_colour[5] = "amber";
  potion_colour[6] = "red";
  stick_material[0] = "oak";
  stick_type[0] = "staff";
  ring_stone[0] = "opal";
  ring_stone[3] = "ruby";
  // Scroll titles are heap strings that the next deal_out_kinds frees, so the new one must come
  // from strdup. The colours, stones and materials are plain pointers and can take literals.
  free(scroll_title[6]);
  scroll_title[6] = strdup("zim zok");
  char guess[] = "fizzy";
  ItemRec light = item(kStick, kStickLight);
  light.value = 3;
  light.flags = IF_KNOWN;
  ItemRec mail = item(kArmour, 1);
  // The bonus shown is the kind's base less the value: for ring mail 7 prints +0 here and 6 prints
  // +1 in the next test.
  mail.value = 7;
  mail.flags = IF_KNOWN;
  ItemRec mace = item(kWeapon, 0);
  mace.flags = IF_KNOWN;
  mace.hit_bonus = mace.dmg_bonus = 1;
  ItemRec bow = item(kWeapon, 2);
  bow.flags = IF_KNOWN;
  bow.hit_bonus = 1;
  ItemRec arrows = item(kWeapon, kWeaponArrow, 25);
  arrows.flags = IF_KNOWN;
  ItemRec ring = item(kRing, kRingProtection);
  ring.value = 2;
  ring.flags = IF_KNOWN;
  // No item class has this value, so the description falls back to the letter itself, shown in
  // caret form as ^A.
  ItemRec odd = item('\x01', 0);
  struct Case {
    ItemRec rec;
    bool known, guessed, terse_text;
    const char *text;
  } cases[] = {
      {item(kPotion, 5), false, false, false, "An amber potion."},
      {item(kPotion, 5, 2), false, false, false, "2 amber potions."},
      {item(kPotion, 6), false, false, false, "A red potion."},
      {item(kPotion, 5), true, false, false, "A potion of healing(amber)."},
      {item(kPotion, 5, 3), false, true, false, "3 potions called fizzy(amber)."},
      {light, true, false, false, "A staff of light [3 charges](oak)."},
      {light, true, false, true, "A staff of light [3](oak)."},
      {item(kStick, kStickLight), false, false, false, "A oak staff."},
      {item(kStick, kStickLight), false, true, false, "A staff called fizzy(oak)."},
      {mail, false, false, false, "+0 ring mail."},
      {item(kArmour, 1), false, false, false, "Ring mail."},
      {mace, false, false, false, "A +1,+1 mace."},
      {bow, false, false, false, "A +1 short bow."},
      {arrows, false, false, false, "25 +0 arrows."},
      {item(kWeapon, kWeaponArrow, 3), false, false, false, "3 arrows."},
      {item(kFood, kFoodRation), false, false, false, "Some food."},
      {item(kFood, kFoodRation, 2), false, false, false, "2 rations of food."},
      {item(kFood, kFoodFruit), false, false, false, "A slime-mold."},
      {item(kFood, kFoodFruit, 2), false, false, false, "2 slime-molds."},
      {ring, true, false, false, "A +2 ring of protection(opal)."},
      {item(kRing, kRingSearching), true, false, false, "A ring of searching(ruby)."},
      {item(kRing, kRingSearching), false, true, false, "A ring called fizzy(ruby)."},
      {item(kRing, kRingProtection), false, false, false, "An opal ring."},
      {item(kScroll, 6), false, false, false, "A scroll titled 'zim zok'."},
      {item(kScroll, 6, 2), true, false, false, "2 scrolls of identify."},
      {item(kAmulet, 0), false, false, false, "The Amulet of Zalvek."},
      {odd, false, false, false, "Something bizarre ^A."},
  };
  for (Case &c : cases) {
    KindNames names{};
    // Only classes whose kinds can be known or guessed at get a true result; for the others the
    // pointers in `names` must not be used.
    bool magic = kind_names_of(c.rec.cls, c.rec.kind, &names);
    if (magic) {
      *names.known = c.known;
      *names.guess = c.guessed ? guess : nullptr;
    }
    terse = c.terse_text;
    EXPECT_STREQ(describe_item(&c.rec, false), c.text);
    // The guess points to a local array, so it must not stay in the table after the test.
    if (magic) *names.guess = nullptr;
  }
}

TEST_F(Items, WhatIsInUseIsNotedAndASentenceStartsLowerCase) {
  ItemRec mail = item(kArmour, 1);
  mail.value = 6;
  mail.flags = IF_KNOWN;
  cur_armour = &mail;
  EXPECT_STREQ(describe_item(&mail, false), "+1 ring mail (being worn).");
  // Both rings hold the same values, so only their addresses can tell which hand wears them.
  ItemRec left = item(kRing, kRingSearching), right = item(kRing, kRingSearching);
  ring_stone[kRingSearching] = "jade";
  cur_ring[0] = &left;
  cur_ring[1] = &right;
  // With true the text starts in lower case and drops its final full stop, ready for use inside a
  // sentence.
  EXPECT_STREQ(describe_item(&left, true), "a jade ring (on left hand)");
  EXPECT_STREQ(describe_item(&right, true), "a jade ring (on right hand)");
}

TEST_F(Items, ALongGuessIsCutNotOverrun) {
  char guess[80];
  // Percent signs would be read as conversions if the guess were ever used as a format. All 79 of
  // them must come through, and so must the note that follows.
  memset(guess, '%', sizeof guess - 1);
  guess[sizeof guess - 1] = '\0';
  potion_guess[0] = guess;
  ItemRec potion = item(kPotion, 0, 99);
  cur_weapon = &potion;
  std::string text = describe_item(&potion, false);
  EXPECT_NE(text.find(guess), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 19), ") (weapon in hand).");
  potion_guess[0] = nullptr;
}

TEST_F(Items, BonusTexts) {
  // The first bonus is printed even when it is 0, the second only when it is not: 0 and 2 give
  // +0,+2, while 1 and 0 give +1.
  struct Case {
    int first, second;
    const char *text;
  } cases[] = {{0, 0, "+0"}, {1, 0, "+1"}, {-2, 0, "-2"}, {0, 2, "+0,+2"}, {1, -1, "+1,-1"}};
  for (const Case &c : cases) EXPECT_STREQ(format_bonus_text(c.first, c.second), c.text);
}

TEST_F(Items, MadeItemsFollowTheirClassRules) {
  int classes[128] = {};
  for (int32_t s = 1; s <= 3000; s++) {
    seed = s;
    // Keeps the rule tested further down from forcing food, so the class is left to the odds.
    no_food = 0;
    ListNode *node = make_random_item();
    const auto *made = static_cast<const ItemRec *>(node->data);
    classes[made->cls & 0x7f]++;
    switch (made->cls) {
      case kRing:
        if (made->kind == kRingProtection || made->kind == kRingAddStrength ||
            made->kind == kRingDexterity || made->kind == kRingIncreaseDamage) {
          EXPECT_TRUE(made->value == -1 || made->value == 1 || made->value == 2);
          // A bonus ring is cursed exactly when its value is -1, and a value of 0 must not occur.
          EXPECT_EQ((made->flags & IF_CURSED) != 0, made->value == -1);
        }
        if (made->kind == kRingAggravateMonster || made->kind == kRingTeleportation) {
          EXPECT_TRUE(made->flags & IF_CURSED);
        }
        break;
      case kStick:
        // For a stick the value is its number of charges: 3 to 7, or 10 to 19 for light.
        EXPECT_GE(made->value, made->kind == kStickLight ? 10 : 3);
        EXPECT_LE(made->value, made->kind == kStickLight ? 19 : 7);
        EXPECT_STREQ(made->damage, made->kind == kStickStriking                 ? "1d8"
                                   : strcmp(stick_type[made->kind], "staff") == 0 ? "2d3"
                                                                                  : "1d1");
        break;
      case kArmour:
        EXPECT_GE(made->value, armour_kind_table[made->kind].base - 3);
        EXPECT_LE(made->value, armour_kind_table[made->kind].base + 3);
        break;
      case kWeapon:
        // Weapons marked IF_MANY come in groups of at least two, and no other weapon does.
        EXPECT_EQ(made->count > 1, (weapon_kind_table[made->kind].flags & IF_MANY) != 0);
        break;
      default:
        break;
    }
    free_item_node(node);
  }
  for (int cls : {kPotion, kScroll, kFood, kWeapon, kArmour, kRing, kStick})
    EXPECT_GT(classes[cls], 50) << static_cast<char>(cls);
}

TEST_F(Items, AFourthLevelWithoutFoodMakesFood) {
  // Four levels without food make the next item food, and making it starts the count again from 0.
  no_food = 4;
  ListNode *node = make_random_item();
  EXPECT_EQ(static_cast<const ItemRec *>(node->data)->cls, kFood);
  EXPECT_EQ(no_food, 0);
  free_item_node(node);
}

}  // namespace
