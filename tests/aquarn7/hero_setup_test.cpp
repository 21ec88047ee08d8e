// The class table and the creation of a new hero.
#include <daemons.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <lists.h>
#include <options.h>
#include <startup.h>

#include <ostream>
#include <string>

#include "support/null_curses.h"

namespace {

using testsupport::NullCurses;

// The loop runs up to and including kHeroClasses because the table has one row past the playable
// classes, the monster row. The names must stay in the table's order.
TEST(ClassTable, RowsAndExperienceCaps) {
  const char *names[] = {"fighter", "ranger",   "paladin", "magician", "cleric",
                         "thief",   "assassin", "druid",   "monk",     "monster"};
  for (int i = 0; i <= kHeroClasses; i++) {
    EXPECT_STREQ(class_kind_table[i].class_name, names[i]);
    // The cap is the first-level experience doubled fourteen times: 80 for the fighter gives 80 *
    // 16384 = 1310720.
    EXPECT_EQ(class_kind_table[i].exp_cap, class_kind_table[i].first_level_exp * 16384);
  }
  EXPECT_EQ(class_kind_table[kFighter].hit_die, 12);
  EXPECT_EQ(class_kind_table[kMagician].to_hit_step, 5);
  EXPECT_EQ(class_kind_table[kMonsterClass].to_hit_base, 7);
}

struct BonusCase {
  int16_t cls;
  int16_t con;
  int32_t bonus;
};

// gtest finds this operator by argument lookup and uses it to name a failing case; without it the
// struct would be printed as raw bytes.
std::ostream &operator<<(std::ostream &out, const BonusCase &c) {
  return out << "class " << c.cls << " con " << c.con;
}

class ConstitutionBonus : public ::testing::TestWithParam<BonusCase> {};

// The function under test takes no arguments and reads the global hero, so class and constitution
// are planted there, on a cleared record.
TEST_P(ConstitutionBonus, FromConstitutionCappedByClass) {
  hero = CreatureRec{};
  hero.class_index = GetParam().cls;
  hero.stats.con = GetParam().con;
  EXPECT_EQ(compute_constitution_bonus(), GetParam().bonus);
}

// From 14 up the bonus is constitution less 14, cut to a class limit. The fighter at 25 gets the
// full 11, while the ranger is held at 6 and the paladin at 8; the monk at 21 would have 7 and
// gets 6. Below 7 it is a penalty: -1 for 4 and 6, -2 for 3.
INSTANTIATE_TEST_SUITE_P(Table, ConstitutionBonus,
                         ::testing::Values(BonusCase{kFighter, 3, -2}, BonusCase{kFighter, 4, -1},
                                           BonusCase{kFighter, 6, -1}, BonusCase{kFighter, 7, 0},
                                           BonusCase{kFighter, 14, 0}, BonusCase{kFighter, 16, 2},
                                           BonusCase{kFighter, 25, 11}, BonusCase{kRanger, 25, 6},
                                           BonusCase{kMonk, 21, 6}, BonusCase{kPaladin, 25, 8},
                                           BonusCase{kMagician, 18, 4}, BonusCase{kThief, 17, 3},
                                           BonusCase{kDruid, 3, -2}));

// The curses_ member is built before SetUp and destroyed after TearDown, so the overlay window is
// created and deleted while the null terminal is up.
class Creation : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = CreatureRec{};
    purse = 0;
    // No class chosen beforehand, so creation shows the menu and reads a key for it. Tests that
    // set a class leave that key out.
    class_choice = -1;
    hunger_state = 1;
    screen_lines = 24;
    screen_cols = 80;
    overlay_window = newwin(24, 80, 0, 0);
    // Keys left unread by an earlier test would otherwise answer the prompts of this one.
    flushinp();
  }
  void TearDown() override {
    flushinp();
    delwin(overlay_window);
    overlay_window = nullptr;
    class_choice = -1;
  }
  static std::string row(int y) {
    std::string text = NullCurses::line(y, overlay_window);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static int total(const StatBlock &s) { return s.intel + s.str + s.wis + s.dex + s.con + s.cha; }
  NullCurses curses_{24, 80};
};

struct ClassCase {
  char key;
  int16_t cls;
  int32_t purse;
  int32_t hp;  // 12 + hit die, constitution 11 giving no bonus
};

std::ostream &operator<<(std::ostream &out, const ClassCase &c) {
  return out << class_kind_table[c.cls].class_name;
}

// TestWithParam cannot be used here: it derives from Test itself, and Creation already does, so
// only the parameter interface is added.
class ChooseClass : public Creation, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ChooseClass, MenuGivesClassPurseAndHitPoints) {
  const ClassCase &c = GetParam();
  // A refused key first; then 11 for each of the five abilities, which
  // every class accepts, and "y".
  NullCurses::push_keys(std::string("x") + c.key + "1111111111y");
  create_character();
  EXPECT_EQ(class_choice, c.cls);
  EXPECT_EQ(hero.class_index, c.cls);
  EXPECT_EQ(purse, c.purse);
  const StatBlock &s = hero.stats;
  EXPECT_EQ(s.intel, 11);
  EXPECT_EQ(s.str, 11);
  EXPECT_EQ(s.wis, 11);
  EXPECT_EQ(s.dex, 11);
  EXPECT_EQ(s.con, 11);
  // Six abilities share 72 points; five at 11 use 55, and charisma takes the remaining 17.
  EXPECT_EQ(s.cha, 17);
  EXPECT_EQ(total(s), 72);
  EXPECT_EQ(s.hp, c.hp);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.exp, 0u);
  EXPECT_EQ(s.ac, 10);
  EXPECT_STREQ(s.damage, "1d4");
  EXPECT_EQ(s.capacity, (11 + 22) * 50);
  EXPECT_EQ(hero.move_ticks, 6);
  EXPECT_EQ(hero.action, kActionNone);
  EXPECT_EQ(hero.delay, 0);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(hero.item_in_use, nullptr);
  EXPECT_EQ(hero.max_stats.hp, s.hp);
  EXPECT_EQ(hero.max_stats.cha, s.cha);
  EXPECT_EQ(row(2), std::string("You are creating a ") + class_kind_table[c.cls].class_name + ".");
  EXPECT_EQ(row(6), "    Int: 11    Str: 11    Wis: 11    Dex: 11    Con: 11    Cha: 17");
  EXPECT_EQ(row(8), "    Hp: " + std::to_string(c.hp));
  EXPECT_EQ(row(10), "    Gold: " + std::to_string(c.purse));
  EXPECT_EQ(row(0), "Is this character okay?");
}

// Hit points less 12 give the hit die: 12 for the fighter, 10 for the paladin, 6 for the magician.
INSTANTIATE_TEST_SUITE_P(
    Classes, ChooseClass,
    ::testing::Values(ClassCase{'1', kFighter, 4500, 24}, ClassCase{'2', kRanger, 2700, 20},
                      ClassCase{'3', kPaladin, 2700, 22}, ClassCase{'4', kMagician, 2700, 18},
                      ClassCase{'5', kCleric, 2700, 20}, ClassCase{'6', kThief, 3300, 18},
                      ClassCase{'7', kAssassin, 3300, 18}, ClassCase{'8', kDruid, 2700, 20},
                      ClassCase{'9', kMonk, 2700, 18}));

TEST_F(Creation, ClassOptionSkipsTheMenu) {
  class_choice = kThief;
  NullCurses::push_keys("1111111111y");
  create_character();
  EXPECT_EQ(hero.class_index, kThief);
  EXPECT_EQ(purse, 3300);
  EXPECT_EQ(total(hero.stats), 72);
}

// A leading 1 waits for a second digit, while other digits are a whole entry. The key string is
// split after the backspace because a hex escape would swallow the digits that follow it.
TEST_F(Creation, WrongEntriesRingAndAskAgain) {
  class_choice = kFighter;
  // Int: 2 is below the minimum, 19 above the maximum, "a" no digit; then 15.
  // Str: backspace returns to Int, which becomes 16; Str 18 (prime: min 11).
  // Wis 9, Dex 12; Con: 0 refused, then 10. Charisma gets the 7 left.
  NullCurses::push_keys(
      "219a15\x08"
      "1618912"
      "010"
      "y");
  create_character();
  const StatBlock &s = hero.stats;
  EXPECT_EQ(s.intel, 16);
  EXPECT_EQ(s.str, 18);
  EXPECT_EQ(s.wis, 9);
  EXPECT_EQ(s.dex, 12);
  EXPECT_EQ(s.con, 10);
  EXPECT_EQ(s.cha, 7);
  EXPECT_EQ(total(s), 72);
  EXPECT_EQ(s.hp, 24);
  EXPECT_EQ(s.capacity, (18 + 22) * 50);
}

// Both codes for backspace, 8 and 127, are tried, the second after a refused entry. Then 18 and
// four times 11 make 62, leaving 10 for charisma.
TEST_F(Creation, BackspaceOnTheFirstAbilityIsIgnored) {
  class_choice = kMagician;
  // The magician's prime ability comes first: 9 is below its minimum of 11.
  NullCurses::push_keys(
      "\x08"
      "9"
      "\x7f"
      "18"
      "11111111"
      "y");
  create_character();
  EXPECT_EQ(hero.stats.intel, 18);
  EXPECT_EQ(total(hero.stats), 72);
}

// The three typed values use 51 points, so 21 remain for three abilities, exactly 7 each.
TEST_F(Creation, LastAbilitiesTakeTheirOnlyValue) {
  class_choice = kFighter;
  // Int 18, Str 18, Wis 15: Dex and Con can then only be 7 and are taken
  // without a key, leaving 7 for charisma.
  NullCurses::push_keys("181815y");
  create_character();
  const StatBlock &s = hero.stats;
  EXPECT_EQ(s.intel, 18);
  EXPECT_EQ(s.str, 18);
  EXPECT_EQ(s.wis, 15);
  EXPECT_EQ(s.dex, 7);
  EXPECT_EQ(s.con, 7);
  EXPECT_EQ(s.cha, 7);
  EXPECT_EQ(std::string(NullCurses::line(12, overlay_window)), std::string(80, '-'));
  // Just the first 38 characters, the length of this sentence, are compared; text after it on the
  // row is not checked.
  EXPECT_EQ(row(14).substr(0, 38), "You no longer fall into trading posts.");
}

// The class stays chosen after the refusal, so the second round starts at the abilities. The purse
// is set anew, not added to, or it would be 5400.
TEST_F(Creation, RefusedCharacterIsMadeAgain) {
  class_choice = kCleric;
  NullCurses::push_keys(
      "1111111111n"
      "1212121212y");
  create_character();
  EXPECT_EQ(hero.stats.wis, 12);
  EXPECT_EQ(hero.stats.cha, 12);
  EXPECT_EQ(purse, 2700);
  EXPECT_EQ(hero.max_stats.wis, 12);
}

TEST_F(Creation, HungerLowersTheCapacity) {
  class_choice = kFighter;
  hunger_state = 3;
  NullCurses::push_keys("1111111111y");
  create_character();
  // Full capacity is (11 + 22) * 50 = 1650. State 3 takes off a tenth, and state 4 below leaves
  // half.
  EXPECT_EQ(hero.stats.capacity, 1650 - 165);
  hunger_state = 4;
  NullCurses::push_keys("1111111111y");
  create_character();
  EXPECT_EQ(hero.stats.capacity, 825);
  // TearDown does not restore this, and tests outside the fixture read the same global.
  hunger_state = 1;
}

}  // namespace
