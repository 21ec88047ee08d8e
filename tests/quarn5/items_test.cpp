// Item names in every class and state of knowledge, random items, and the
// list of discoveries.
#include <item_kinds.h>
#include <item_stats.h>
#include <items.h>
#include <kinds.h>
#include <messages.h>
#include <options.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "items_fixture.h"

namespace {

using Items = q5test::ItemGame;

// The record is made by a function so that its changes to the kind tables happen only when its
// turn comes, not while the list is being built.
struct NameCase {
  const char *what;
  std::function<EntityRec *()> make;
  int lower;
  const char *expected;
};

// Marks this one item as known, which is separate from its kind being known: the kind's mark gives
// the true name, the item's mark shows its bonus or charges. Returns the record so that calls can
// be nested.
EntityRec *known(EntityRec *rec) {
  set_flag(rec->o.flags, OF_KNOWN);
  return rec;
}

// The cases run in order on the same tables, and what one sets stays set for those after it, so
// moving a case can change what others print. The fixture puts the tables back at the end.
TEST_F(Items, DescriptionsByClassAndKnowledge) {
  potion_colours[5] = "amber";
  ring_stones[0] = "agate";
  ring_stones[1] = "ruby";
  stick_materials[0] = "oaken";
  stick_types[0] = "staff";
  // The fixture makes every even stick a wooden staff, so number 8 needs both its material and its
  // type replaced to become an iron wand.
  stick_materials[8] = "iron";
  stick_types[8] = "wand";
  const NameCase cases[] = {
      {"single unknown potion", [] { return item('!', 5); }, 0, "An amber potion"},
      {"stack of unknown potions", [] { return item('!', 5, 3); }, 0, "3 amber potions"},
      {"known potion stack",
       [] {
         potion_kinds[5].known = 1;
         return item('!', 5, 3);
       },
       0, "3 potions of healing(amber)"},
      {"named potion",
       [] {
         // The case before left this kind known, and a known kind shows its true name instead of
         // the one the player gave it.
         potion_kinds[5].known = 0;
         // Must come from the heap, because the fixture frees each given name that differs from
         // the one it saved.
         potion_kinds[5].called = strdup("fizzy");
         return item('!', 5);
       },
       0, "A potion called fizzy(amber)"},
      {"unknown scroll", [] { return item('?', 1); }, 0, "A scroll titled 'zim zok'"},
      {"stack of scrolls", [] { return item('?', 1, 2); }, 0, "2 scrolls titled 'zim zok'"},
      {"named scroll",
       [] {
         scroll_kinds[1].called = strdup("maps");
         return item('?', 1);
       },
       0, "A scroll called maps"},
      {"known scroll",
       [] {
         // The name "maps" from the case before is still set here, so this also shows that the
         // true name wins over it.
         scroll_kinds[1].known = 1;
         return item('?', 1);
       },
       0, "A scroll of magic mapping"},
      {"unknown ring", [] { return item('=', 1); }, 0, "A ruby ring"},
      {"unknown agate ring", [] { return item('=', 0); }, 0, "An agate ring"},
      {"known protection ring with its bonus",
       [] {
         ring_kinds[0].known = 1;
         EntityRec *rec = known(item('=', 0));
         // For a ring the armour field holds the bonus, printed with its sign in square brackets.
         rec->o.armour = -1;
         return rec;
       },
       0, "A ring of protection [-1](agate)"},
      {"named ring with its bonus",
       [] {
         ring_kinds[1].called = strdup("fast");
         EntityRec *rec = known(item('=', 1));
         rec->o.armour = 1;
         return rec;
       },
       0, "A ring called fast [+1](ruby)"},
      {"known ring without a bonus",
       [] {
         // The armour field still has the 11 that item() puts there, yet no number is shown,
         // because this kind of ring has no bonus. The stone is the fourth of the pool, as dealt
         // by the fixture.
         ring_kinds[3].known = 1;
         return known(item('=', 3));
       },
       0, "A ring of searching(carnelian)"},
      {"unknown staff", [] { return item('/', 0); }, 0, "An oaken staff"},
      {"staff of unknown charges",
       [] {
         // Only the kind is known here, not the staff itself, so the charges stay hidden.
         stick_kinds[0].known = 1;
         return item('/', 0);
       },
       0, "A staff of light(oaken)"},
      {"staff with its charges",
       [] {
         stick_kinds[0].known = 1;
         EntityRec *rec = known(item('/', 0));
         // For a stick the same field counts the charges.
         rec->o.armour = 12;
         return rec;
       },
       0, "A staff of light [12 charges](oaken)"},
      {"two unknown wands", [] { return item('/', 8, 2); }, 0, "2 iron wands"},
      {"a ration", [] { return item(':', 0); }, 0, "Some food"},
      {"rations", [] { return item(':', 0, 3); }, 0, "3 rations of food"},
      {"a fruit", [] { return item(':', 1); }, 0, "A slime-mold"},
      {"a fruit in a sentence", [] { return item(':', 1); }, 1, "a slime-mold"},
      {"an apple",
       [] {
         snprintf(fruit, sizeof fruit, "apple");
         return item(':', 1);
       },
       1, "an apple"},
      {"apples",
       [] {
         snprintf(fruit, sizeof fruit, "apple");
         return item(':', 1, 2);
       },
       0, "2 apples"},
      {"unknown mace", [] { return item(')', 0); }, 0, "A mace"},
      {"known mace",
       [] {
         EntityRec *rec = known(item(')', 0));
         rec->o.hit_bonus = 1;
         rec->o.damage_bonus = 1;
         return rec;
       },
       0, "A +1,+1 mace"},
      {"cursed dagger",
       [] {
         EntityRec *rec = known(item(')', 4));
         // The damage bonus stays 0 from calloc and is still printed, as "+0".
         rec->o.hit_bonus = -2;
         return rec;
       },
       1, "a -2,+0 dagger"},
      {"unknown arrows", [] { return item(')', 3, 12); }, 0, "12 arrows"},
      {"known arrows", [] { return known(item(')', 3, 31)); }, 0, "31 +0,+0 arrows"},
      {"labelled mace",
       [] {
         EntityRec *rec = item(')', 0);
         // A label belongs to the single record, unlike a kind's given name, and is freed with it
         // in the loop below.
         rec->o.label = strdup("thumper");
         return rec;
       },
       0, "A mace called thumper"},
      {"unknown armour", [] { return item(']', 1); }, 0, "Ring mail"},
      {"known armour",
       [] {
         EntityRec *rec = known(item(']', 1));
         // Lower armour values protect better. The protection shown is 10 - 6 = 4, and the +1 is
         // the distance from this mail's usual 7.
         rec->o.armour = 6;
         return rec;
       },
       0, "+1 ring mail [protection 4]"},
      {"cursed plate mail",
       [] {
         EntityRec *rec = known(item(']', 7));
         // Here the protection is 10 - 5 = 5, and the usual value of 3 makes the bonus 3 - 5 = -2.
         rec->o.armour = 5;
         return rec;
       },
       1, "-2 plate mail [protection 5]"},
      {"labelled armour",
       [] {
         EntityRec *rec = item(']', 0);
         rec->o.label = strdup("old");
         return rec;
       },
       1, "leather armor called old"},
      {"gold",
       [] {
         EntityRec *rec = item('*', 0);
         // For gold the armour field is the amount.
         rec->o.armour = 25;
         return rec;
       },
       0, "25 Gold pieces"},
      {"the amulet", [] { return item(',', 0); }, 1, "the Amulet of Zalvek"},
  };
  for (const NameCase &c : cases) {
    // These records are in no pack or floor list, so the fixture's cleanup does not reach them and
    // the loop must free each one itself.
    EntityRec *rec = c.make();
    EXPECT_EQ(described(rec, c.lower), c.expected) << c.what;
    free(rec->o.label);
    free(rec);
  }
}

TEST_F(Items, TerseShortensArmourAndCharges) {
  terse = 1;
  EntityRec *mail = known(item(']', 1));
  mail->o.armour = 6;
  EXPECT_EQ(described(mail), "+1 ring mail [4]");
  stick_kinds[2].known = 1;
  stick_materials[2] = "bone";
  // An even number again, which the fixture had made a staff.
  stick_types[2] = "wand";
  EntityRec *wand = known(item('/', 2));
  wand->o.armour = 4;
  EXPECT_EQ(described(wand), "A wand of lightning [4](bone)");
  free(mail);
  free(wand);
}

TEST_F(Items, ItemsInUseCarryANote) {
  EntityRec *mail = known(item(']', 1));
  mail->o.armour = 6;
  EntityRec *mace = known(item(')', 0));
  mace->o.hit_bonus = mace->o.damage_bonus = 1;
  EntityRec *left = item('=', 0);
  EntityRec *right = item('=', 1);
  // An item counts as in use when one of these pointers is its own record; an equal item elsewhere
  // would get no note.
  cur_armor = mail;
  cur_weapon = mace;
  cur_ring[0] = left;
  cur_ring[1] = right;
  EXPECT_EQ(described(mail), "+1 ring mail [protection 4] (being worn)");
  EXPECT_EQ(described(mace), "A +1,+1 mace (weapon in hand)");
  EXPECT_EQ(described(left), "An agate ring (on left hand)");
  EXPECT_EQ(described(right, 1), "an alexandrite ring (on right hand)");
  // The mace is still in hand, but with the option off the note is left out.
  show_in_use_note = 0;
  EXPECT_EQ(described(mace), "A +1,+1 mace");
  for (EntityRec *rec : {mail, mace, left, right}) free(rec);
}

TEST_F(Items, NamesOfAnyLengthStayInsideTheBufferAndAreNeverFormats) {
  EntityRec *mace = item(')', 0);
  mace->o.label = strdup(std::string(3000, 'x').c_str());
  std::string text = described(mace);
  // 1023 characters and the closing zero fill a buffer of 1024 bytes, so the 3000-letter label is
  // cut, not written past the end.
  EXPECT_EQ(text.size(), 1023u);
  EXPECT_EQ(text.rfind("A mace called xxx", 0), 0u);
  free(mace->o.label);
  // Names typed by a player may contain percent signs. If one were used as a format, %s and %n
  // would read or write through arguments that do not exist.
  mace->o.label = strdup("%s%n%d");
  EXPECT_EQ(described(mace), "A mace called %s%n%d");
  potion_kinds[2].called = strdup("%n%n%s");
  EntityRec *potion = item('!', 2);
  EXPECT_EQ(described(potion), "A potion called %n%n%s(black)");
  // The doubled signs come out single, so the fruit is "%x%n", and the plural for two adds the
  // final "s".
  snprintf(fruit, sizeof fruit, "%%x%%n");
  EntityRec *food = item(':', 1, 2);
  EXPECT_EQ(described(food), "2 %x%ns");
  for (EntityRec *rec : {mace, potion, food}) {
    free(rec->o.label);
    free(rec);
  }
}

// Tries a kind above and one below the table's range for each class that has a table. The wording
// is left open; the name just must not be empty.
TEST_F(Items, KindsOutsideTheTablesGetAPlainName) {
  for (int item_class : {'!', '?', '=', '/', ')', ']'}) {
    EntityRec *rec = item(item_class, 1000);
    EXPECT_FALSE(described(rec).empty());
    rec->o.kind = -5;
    EXPECT_FALSE(described(rec).empty());
    free(rec);
  }
}

TEST_F(Items, RunningSumsEndAtOneHundred) {
  // Turns each row's own chance into the sum of all rows so far, so the last real row must reach
  // 100. It is called once per test, and the fixture restores the single chances afterwards, so
  // the sums are not summed again.
  accumulate_kind_odds();
  EXPECT_EQ(class_kinds[kClassKinds - 1].probability, 100);
  EXPECT_EQ(potion_kinds[kPotionKinds - 1].probability, 100);
  EXPECT_EQ(scroll_kinds[kScrollKinds - 1].probability, 100);
  EXPECT_EQ(ring_kinds[kRingKinds - 1].probability, 100);
  EXPECT_EQ(stick_kinds[kStickKinds - 1].probability, 100);
  EXPECT_EQ(weapon_kinds[kWeaponKinds - 1].probability, 100);
  EXPECT_EQ(weapon_kinds[kWeaponKinds].probability, 0);  // the empty row stays empty
  EXPECT_EQ(armour_kinds[kArmourKinds - 1].probability, 100);
  // A row in the middle shows that the sums really run: the first six scroll kinds have 33 chances
  // in 100 between them.
  EXPECT_EQ(scroll_kinds[5].probability, 33);
}

TEST_F(Items, AppearancesAreDealtWithoutRepeats) {
  for (uint32_t start : {1u, 7u, 12345u, 99999u}) {
    seed = start;
    // Dealing a stone adds its worth to the ring's. From zero, the result is the stone's worth
    // alone, and nothing piles up from one seed to the next.
    for (int k = 0; k < kRingKinds; k++) ring_kinds[k].worth = 0;
    shuffle_potion_colours();
    shuffle_ring_stones();
    assign_stick_materials();
    for (int a = 0; a < kPotionKinds; a++)
      for (int b = a + 1; b < kPotionKinds; b++)
        EXPECT_STRNE(potion_colours[a], potion_colours[b]) << start;
    for (int a = 0; a < kRingKinds; a++) {
      for (int b = a + 1; b < kRingKinds; b++) EXPECT_STRNE(ring_stones[a], ring_stones[b]);
      // Stays -1 if the stone is not in the pool, which then fails the comparison below.
      int worth = -1;
      for (const StoneRow &stone : stone_pool)
        if (strcmp(stone.name, ring_stones[a]) == 0) worth = stone.worth;
      EXPECT_EQ(ring_kinds[a].worth, worth) << ring_stones[a];  // base worth 0 here
    }
    for (int a = 0; a < kStickKinds; a++) {
      for (int b = a + 1; b < kStickKinds; b++)
        EXPECT_STRNE(stick_materials[a], stick_materials[b]);
      bool wood = false;
      // Compares pointers, not letters, so it relies on the materials being the pool's own
      // strings. A copied wooden name would be taken for metal here.
      for (const char *name : wood_pool) wood |= name == stick_materials[a];
      EXPECT_STREQ(stick_types[a], wood ? "staff" : "wand") << stick_materials[a];
    }
  }
}

TEST_F(Items, DiamondRingsAreWorthThreeHundredMore) {
  // Not every deal includes a diamond, so seeds are tried until one does.
  for (uint32_t start = 1; start < 200; start++) {
    seed = start;
    int base[kRingKinds];
    for (int k = 0; k < kRingKinds; k++) base[k] = ring_kinds[k].worth;
    shuffle_ring_stones();
    for (int k = 0; k < kRingKinds; k++) {
      if (strcmp(ring_stones[k], "diamond") == 0) {
        EXPECT_EQ(ring_kinds[k].worth, base[k] + 300);
        return;
      }
      // Takes off the worth this deal added, so that the next seed starts from the same base.
      ring_kinds[k].worth = base[k];
    }
  }
  ADD_FAILURE() << "no diamond dealt";
}

TEST_F(Items, ScrollTitlesHaveTwoToFourWordsWithinForty) {
  for (uint32_t start = 1; start <= 300; start++) {
    seed = start;
    make_scroll_titles();
    for (const char *title : scroll_titles) {
      std::string text = title;
      int blanks = 0;
      for (char c : text) blanks += c == ' ';
      // One to three blanks between words mean two to four words; "zim zok" has one blank and two
      // words.
      EXPECT_GE(blanks, 1) << text;
      EXPECT_LE(blanks, 3) << text;
      EXPECT_LE(text.find_last_not_of(' ') + 1, 40u) << text;
    }
  }
}

TEST_F(Items, PickOneFallsBackToTheFirstRow) {
  ItemKind table[3] = {{"a", 0, 0, nullptr, 0}, {"b", 0, 0, nullptr, 0}, {"c", 0, 0, nullptr, 0}};
  // With every chance at zero no roll can hit a row, and the first is returned rather than an
  // index outside the table.
  EXPECT_EQ(pick_one(table, 3), 0);
  // The sums are now 0, 0, 100, so every roll passes the first two rows and lands on the third.
  table[2].probability = 100;
  EXPECT_EQ(pick_one(table, 3), 2);
}

TEST_F(Items, FoodComesAfterFourLevelsWithout) {
  accumulate_kind_odds();
  for (int i = 0; i < 20; i++) {
    // Runs from 4 to 23, all of which must force food whatever the roll says. Making the food sets
    // the counter back to 0.
    levels_without_food = 4 + i;
    EntityRec *rec = make_random_item();
    EXPECT_EQ(rec->o.item_class, ':');
    EXPECT_EQ(levels_without_food, 0);
    free(rec);
  }
}

// Every random item keeps to the ranges its class allows.
TEST_F(Items, RandomItemsKeepToTheirRanges) {
  accumulate_kind_odds();
  // One bit for each group of classes met, so that the test cannot pass by never reaching some of
  // its checks.
  int seen_classes = 0;
  for (int i = 0; i < 3000; i++) {
    // Kept at 0 so that the class comes from the odds and is not forced to be food.
    levels_without_food = 0;
    EntityRec *rec = make_random_item();
    ASSERT_NE(rec, nullptr);
    const ObjectView &o = rec->o;
    bool cursed = has_flag(o.flags, OF_CURSED);
    EXPECT_EQ(rec->next, nullptr);
    switch (o.item_class) {
      case '=':
        seen_classes |= 1;
        // A bonus is -1, 1 or 2 and never 0, and -1 goes with a curse. Rings without one keep the
        // 11 of a new record, and just two of those kinds are cursed.
        if (ring_has_bonus(o.kind)) {
          EXPECT_TRUE(o.armour == -1 || o.armour == 1 || o.armour == 2) << o.armour;
          EXPECT_EQ(cursed, o.armour == -1);
        } else {
          EXPECT_EQ(o.armour, 11);
          EXPECT_EQ(cursed, o.kind == kRingAggravateMonster || o.kind == kRingTeleportation);
        }
        break;
      case ')':
        seen_classes |= 2;
        if (cursed) {
          EXPECT_GE(o.hit_bonus, -3);
          EXPECT_LE(o.hit_bonus, -1);
        } else {
          EXPECT_GE(o.hit_bonus, 0);
          EXPECT_LE(o.hit_bonus, 3);
        }
        // Daggers come first because their stacks are smaller, 2 to 5, than the 8 to 15 of other
        // weapons found in numbers. Both carry a group number above 0; a single weapon has 0.
        if (o.kind == kWeaponDagger) {
          EXPECT_GE(o.count, 2);
          EXPECT_LE(o.count, 5);
          EXPECT_GT(o.group, 0);
        } else if (has_flag(o.flags, OF_MANY)) {
          EXPECT_GE(o.count, 8);
          EXPECT_LE(o.count, 15);
          EXPECT_GT(o.group, 0);
        } else {
          EXPECT_EQ(o.count, 1);
          EXPECT_EQ(o.group, 0);
        }
        EXPECT_STREQ(o.damage, weapon_table[o.kind].damage);
        break;
      case ']': {
        seen_classes |= 4;
        // Since lower is better, a curse adds 1 to 3 and a good suit takes off up to 3. With a
        // base of 7, cursed suits run from 8 to 10 and the others from 4 to 7.
        int base = armour_class_table[o.kind];
        if (cursed) {
          EXPECT_GE(o.armour, base + 1);
          EXPECT_LE(o.armour, base + 3);
        } else {
          EXPECT_GE(o.armour, base - 3);
          EXPECT_LE(o.armour, base);
        }
        break;
      }
      case '/':
        seen_classes |= 8;
        if (o.kind == kStickLight) {
          EXPECT_GE(o.armour, 10);
          EXPECT_LE(o.armour, 19);
        } else {
          EXPECT_GE(o.armour, 3);
          EXPECT_LE(o.armour, 7);
        }
        EXPECT_STREQ(o.damage, strcmp(stick_types[o.kind], "staff") == 0 ? "2x3" : "1x1");
        break;
      case '!':
      case '?':
      case ':':
        // Potions, scrolls and food share this bit, so it proves only that at least one of them
        // came up.
        seen_classes |= 16;
        EXPECT_EQ(o.count, 1);
        EXPECT_STREQ(o.damage, "0x0");
        break;
      default:
        ADD_FAILURE() << "class " << o.item_class;
    }
    free(rec);
  }
  // 1 + 2 + 4 + 8 + 16 = 31, every bit set.
  EXPECT_EQ(seen_classes, 31);
}

TEST_F(Items, ShuffledOrderHoldsEveryIndexOnce) {
  int order[18];
  shuffle_order(order, 18);
  int seen[18] = {};
  // With 18 values for 18 counters, a repeated index would show up as a 2 in one place and a 0 in
  // another.
  for (int k : order) seen[k]++;
  for (int n : seen) EXPECT_EQ(n, 1);
}

TEST_F(Items, RandomObjectGlyphsIncludeTheAmuletOnlyDeepDown) {
  std::string below, deep;
  for (int i = 0; i < 500; i++) below += static_cast<char>(pick_random_object_glyph());
  // The first 500 draws were made at the fixture's depth of 1. In so many draws each ordinary
  // glyph is expected to turn up at least once.
  depth = 26;
  for (int i = 0; i < 500; i++) deep += static_cast<char>(pick_random_object_glyph());
  EXPECT_EQ(below.find(','), std::string::npos);
  EXPECT_NE(deep.find(','), std::string::npos);
  for (char c : std::string("!?=/:)]%*")) EXPECT_NE(below.find(c), std::string::npos) << c;
}

TEST_F(Items, ClassWords) {
  EXPECT_STREQ(name_item_class('/'), "wand or staff");
  EXPECT_STREQ(name_item_class(']'), "suit of armor");
  // Negative values stand for groups of classes, not for a glyph.
  EXPECT_STREQ(name_item_class(-2), "ring, wand or staff");
  EXPECT_EQ(name_item_class('*'), nullptr);
  // The suffix completes "a" to "an", and a capital vowel counts as well.
  EXPECT_STREQ(pick_vowel_suffix("Opal"), "n");
  EXPECT_STREQ(pick_vowel_suffix("ruby"), "");
}

TEST_F(Items, DiscoveriesOfNothingListFourClasses) {
  inventory_style = 2;
  // The star asks for all four classes at once, and the space closes the page.
  keys("* ");
  list_discoveries();
  EXPECT_EQ(row(0, help_window), "Haven't discovered anything about any potions");
  EXPECT_EQ(row(1, help_window), "");
  EXPECT_EQ(row(2, help_window), "Haven't discovered anything about any scrolls");
  EXPECT_EQ(row(4, help_window), "Haven't discovered anything about any rings");
  EXPECT_EQ(row(6, help_window), "Haven't discovered anything about any sticks");
  EXPECT_EQ(row(23, help_window), "--Press space to continue--");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Items, DiscoveriesListKnownAndNamedKinds) {
  inventory_style = 2;
  potion_colours[5] = "amber";
  potion_colours[3] = "red";
  potion_kinds[5].known = 1;
  potion_kinds[3].called = strdup("strong");
  keys("! ");
  list_discoveries();
  std::string lines = row(0, help_window) + "|" + row(1, help_window);
  // The kinds may be listed in either order, so both are accepted.
  EXPECT_TRUE(lines == "A potion of healing(amber)|A potion called strong(red)" ||
              lines == "A potion called strong(red)|A potion of healing(amber)")
      << lines;
  EXPECT_EQ(row(2, help_window), "");
}

TEST_F(Items, OneDiscoveryIsShownOnTheMessageLine) {
  ring_kinds[4].known = 1;
  ring_stones[4] = "opal";
  // No space follows, because a single line goes to the message line and opens no page that must
  // be closed.
  keys("=");
  list_discoveries();
  EXPECT_EQ(row(0), "A ring of see invisible(opal)");
  EXPECT_TRUE(keys_used_up());
}

// Another key is refused and the question comes again after "--More--".
TEST_F(Items, DiscoveriesAskAgainForAnotherKey) {
  for (int terse_on : {0, 1}) {
    terse = terse_on;
    // Clears what the first round left on the message line, so that the keys mean the same in both
    // rounds.
    message_pos = 0;
    // The x is refused, the space answers "--More--", and the escape leaves the question when it
    // comes again.
    keys("x \x1b");
    list_discoveries();
    EXPECT_EQ(row(0), "");
    EXPECT_TRUE(keys_used_up());
  }
}

TEST_F(Items, ColourWordWhileHallucinating) {
  EXPECT_STREQ(select_colour_word("red"), "red");
  set_flag(hero.c.flags, CF_HALLUCINATING);
  std::string seen;
  for (int i = 0; i < 400; i++) {
    const char *word = select_colour_word("red");
    bool in_pool = false;
    for (const char *colour : colour_pool) in_pool |= strcmp(colour, word) == 0;
    EXPECT_TRUE(in_pool) << word;
    // The true colour must still come up among the 400 random ones, since it is part of the pool
    // and not held back.
    if (strcmp(word, "red") == 0) seen = word;
  }
  EXPECT_EQ(seen, "red");
}

}  // namespace
