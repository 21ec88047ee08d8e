// The kind tables of a new game: appearances dealt without repeats, scroll
// titles, running chance totals and the report of a table that does not add
// up.
#include <chance.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <lists.h>
#include <records.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game_screen.h"
#include "kind_tables.h"
#include "support/temp_folder.h"

namespace {

// Whether `word` is 1 to 3 syllables of the list, one after another.
bool is_syllable_word(const std::string &word, int parts_left = 3) {
  // Tested before the syllable budget, so a word whose third syllable ends exactly at its last
  // letter still passes. An empty word would pass at the top level too, but the tests feed it
  // words read with >>, which are never empty.
  if (word.empty()) return true;
  if (parts_left == 0) return false;
  // Backtracks: a syllable that fits the front may leave a rest that cannot be split, so a failed
  // branch goes on to the next syllable instead of answering false. If the list were "a", "ab" and
  // "c", the word "abc" would fail through "a" and pass through "ab" and "c".
  for (const char *syllable : title_syllables) {
    std::string s(syllable);
    if (word.compare(0, s.size(), s) == 0 &&
        is_syllable_word(word.substr(s.size()), parts_left - 1))
      return true;
  }
  return false;
}

TEST(Kinds, ScrollTitlesAt80ColumnsHave2To5WordsOfSyllables) {
  GameScreen screen(24, 80);
  // The bounds below are checked title by title; this set gathers the counts over all 40 seeds to
  // show that the whole range is reached, not just respected.
  std::set<size_t> word_counts;
  for (uint32_t seed = 1; seed <= 40; seed++) {
    seed_random(seed);
    make_scroll_titles();
    for (int i = 0; i < kScrollKinds; i++) {
      std::istringstream words(scroll_titles[i]);
      std::vector<std::string> list;
      for (std::string w; words >> w;) {
        list.push_back(w);
        EXPECT_TRUE(is_syllable_word(w)) << w;
      }
      EXPECT_GE(list.size(), 2u) << scroll_titles[i];
      EXPECT_LE(list.size(), 5u) << scroll_titles[i];
      word_counts.insert(list.size());
      EXPECT_FALSE(scroll_known[i]);
      EXPECT_EQ(scroll_guess[i], nullptr);
    }
  }
  EXPECT_EQ(word_counts.size(), 4u);  // every count from 2 to 5 comes up
}

// A wider screen gives longer titles, up to a word more per 20 columns; the
// widest get a block of their own as they are put together.
TEST(Kinds, WideScreensGiveLongerTitlesOfWholeWords) {
  for (const int cols : {80, 160, 400, 1000}) {
    // Built inside the loop so that each width has a screen of its own, gone before the next one
    // starts. It must exist before the titles are made, since their length follows the number of
    // columns.
    GameScreen screen(24, cols);
    size_t most_words = 0;
    int32_t blocks = -1;
    for (uint32_t seed = 1; seed <= 10; seed++) {
      seed_random(seed);
      make_scroll_titles();
      for (int i = 0; i < kScrollKinds; i++) {
        std::istringstream words(scroll_titles[i]);
        size_t count = 0;
        for (std::string w; words >> w; count++) EXPECT_TRUE(is_syllable_word(w)) << w;
        EXPECT_GE(count, 2u) << cols << ": " << scroll_titles[i];
        // The most words allowed are 5 at 80 columns, 9 at 160, 21 at 400 and 51 at 1000.
        EXPECT_LE(count, static_cast<size_t>(cols / 20 + 1)) << cols << ": " << scroll_titles[i];
        most_words = std::max(most_words, count);
      }
      // A title made again replaces its block, long or short.
      if (blocks == -1) blocks = alloc_count;
      // The baseline is taken after the first seed at this width, so that pass compares the count
      // with itself. Seeds 2 to 10 then show that replacing titles neither leaks a block nor frees
      // one too many, even when a title changes between short and long.
      EXPECT_EQ(alloc_count, blocks) << cols;
    }
    // Guards against titles that stay short on a wide screen: the longest of the ten rounds must
    // have at least 3 words at 80 columns, 7 at 160, 19 at 400 and 49 at 1000.
    EXPECT_GT(most_words, static_cast<size_t>(cols / 20 - 2)) << cols;
  }
}

TEST(Kinds, TitlesAreCountedBlocksAndAMadeAgainTitleReplacesItsBlock) {
  GameScreen screen(24, 80);
  make_scroll_titles();
  // Counted after the first round, because that round may add blocks where no title stood before;
  // only the second must leave the count alone.
  const int32_t count = alloc_count;
  make_scroll_titles();
  EXPECT_EQ(alloc_count, count);
}

TEST(Kinds, TheSyllablesHoldNesTwice) {
  int nes = 0;
  for (const char *s : title_syllables) {
    // The comparison adds 1 for a match and 0 otherwise. The repeated entry belongs to the list,
    // so tidying it away, or turning one of the two into "net", fails here.
    nes += std::string(s) == "nes";
    EXPECT_NE(std::string(s), "net");
  }
  EXPECT_EQ(nes, 2);
}

TEST(Kinds, NoTwoKindsOfAClassLookAlike) {
  GameScreen screen(24, 80);
  for (uint32_t seed = 1; seed <= 30; seed++) {
    seed_random(seed);
    set_up_kind_tables();
    // A set drops repeats, so its size equals the number of kinds only if no two looks are the
    // same. Building std::string values compares the text, where the bare pointers would compare
    // addresses.
    EXPECT_EQ(std::set<std::string>(potion_colours, potion_colours + kPotionKinds).size(),
              static_cast<size_t>(kPotionKinds));
    EXPECT_EQ(std::set<std::string>(ring_stones, ring_stones + kRingKinds).size(),
              static_cast<size_t>(kRingKinds));
    EXPECT_EQ(std::set<std::string>(stick_materials, stick_materials + kStickKinds).size(),
              static_cast<size_t>(kStickKinds));
    // The type must agree with the material dealt: a stick whose material is among the wood names
    // is a staff, and one of any other material is a wand.
    std::set<std::string> woods(wood_names, wood_names + kWoodNames);
    for (int i = 0; i < kStickKinds; i++)
      EXPECT_EQ(std::string(stick_types[i]), woods.count(stick_materials[i]) ? "staff" : "wand")
          << stick_materials[i];
  }
}

TEST(Kinds, EveryChanceColumnRunsUpTo1000) {
  GameScreen screen(24, 80);
  set_up_kind_tables();
  struct Column {
    const int32_t *totals;
    int rows;
  };
  const Column columns[] = {
      {item_class_chances, kItemClasses}, {potion_chances, kPotionKinds},
      {ring_chances, kRingKinds},         {stick_chances, kStickKinds},
      {scroll_chances, kScrollKinds},     {misc_magic_chances, kMiscMagicKinds}};
  for (const Column &c : columns) {
    EXPECT_EQ(c.totals[c.rows - 1], 1000);
    // Equal neighbours are allowed because a kind with chance 0 leaves the running total where it
    // was, as the artifact row of the item classes does.
    for (int i = 1; i < c.rows; i++) EXPECT_GE(c.totals[i], c.totals[i - 1]);
  }
}

// The columns of a kind row as one comparable value.
auto columns_of(const ItemKind &k) {
  // Names become std::string so that the tuples compare by text, not by the address of a literal.
  // A column left out here would no longer be checked by the sample rows, so a new field in the
  // struct needs adding to its overload.
  return std::make_tuple(std::string(k.name), k.chance, k.worth, k.curse, k.bless);
}
auto columns_of(const WeaponKind &k) {
  return std::make_tuple(std::string(k.name), std::string(k.hit_dice), std::string(k.thrown_dice),
                         k.launcher, k.flags, k.weight, k.worth);
}
auto columns_of(const ArmourKind &k) {
  return std::make_tuple(std::string(k.name), k.chance, k.base_ac, k.worth, k.weight);
}

template <class Kind>
struct SampleRow {
  const Kind *table;
  int index;
  Kind want;
};

// Callers spell out Kind, as in expect_rows<ItemKind>, because the compiler cannot deduce it from
// nested braces. A failure gives the row's index but not its table; the printed tuples hold the
// names that tell them apart.
template <class Kind>
void expect_rows(std::initializer_list<SampleRow<Kind>> rows) {
  for (const SampleRow<Kind> &r : rows)
    EXPECT_EQ(columns_of(r.table[r.index]), columns_of(r.want)) << "row " << r.index;
}

// A few rows of each kind table with the figures the game gives them, so a
// table cannot drift from its own numbers or names unnoticed.
TEST(Kinds, SampleRowsCarryTheirFigures) {
  expect_rows<ItemKind>({
      {item_class_table, kClassPotion, {"potion", 260, 10, 0, 0}},
      {item_class_table, kClassMiscMagic, {"miscellaneous magic", 30, 50, 0, 0}},
      {item_class_table, kClassRelic, {"artifact", 0, 10, 0, 0}},
      {potion_kind_table, 0, {"clear thought", 60, 180, 27, 10}},
      {potion_kind_table, 3, {"healing", 170, 130, 27, 27}},
      {potion_kind_table, 6, {"raise level", 20, 350, 11, 10}},
      {potion_kind_table, 8, {"restore abilities", 160, 140, 0, 0}},
      {potion_kind_table, 11, {"flying", 50, 130, 0, 20}},
      {scroll_kind_table, 5, {"enchantment", 180, 200, 9, 9}},
      {scroll_kind_table, 6, {"identify", 200, 100, 0, 25}},
      {scroll_kind_table, 15, {"acquirement", 10, 400, 0, 0}},
      {scroll_kind_table, 16, {"protection", 30, 190, 20, 0}},
      {ring_kind_table, 0, {"protection", 50, 200, 33, 25}},
      {ring_kind_table, 12, {"stealth", 40, 300, 0, 0}},
      {ring_kind_table, 16, {"burden", 20, 100, 100, 0}},
      {ring_kind_table, 23, {"vampiric regeneration", 10, 1000, 0, 0}},
      {stick_kind_table, 7, {"slow monster", 80, 220, 25, 20}},
      {stick_kind_table, 10, {"teleport monster", 90, 140, 25, 20}},
      {stick_kind_table, 14, {"petrification", 10, 300, 0, 0}},
      {stick_kind_table, 16, {"degenerate monster", 30, 250, 30, 0}},
      {misc_magic_kind_table, 4, {"bracers of defense", 140, 100, 15, 0}},
      {misc_magic_kind_table, 15, {"dravels ointment", 50, 200, 0, 0}},
      {misc_magic_kind_table, 21, {"book of skills", 20, 650, 0, 0}},
      {relic_kind_table, 0, {"Daggers of Orrin Vask", 0, 50000, 0, 0}},
      {relic_kind_table, 9, {"Morning Star of Hruggek", 0, 50000, 0, 0}},
  });
  // The relic's look is kept in an array apart from its row, so this ties index 0 of both
  // together.
  EXPECT_STREQ(relic_looks[0], "Two very fine daggers marked KTRE");
  expect_rows<WeaponKind>({
      {weapon_kind_table, 3, {"arrow", "1d1", "1d6", 2, IF_MISSILE | IF_BUNCHES, 5, 1}},
      {weapon_kind_table,
       4,
       {"dagger", "1d6", "1d4", kNoLauncher, IF_METAL | IF_MISSILE | IF_BUNCHES, 10, 2}},
      {weapon_kind_table, 11, {"spear", "1d6", "1d8", kNoLauncher, IF_METAL | IF_MISSILE, 50, 8}},
      {weapon_kind_table, 18, {"battle axe", "1d8", "1d3", kNoLauncher, IF_METAL, 80, 10}},
  });
  expect_rows<ArmourKind>({
      {armour_kind_table, 0, {"leather armor", 11, 8, 70, 100}},
      {armour_kind_table, 2, {"studded leather armor", 33, 7, 50, 200}},
      {armour_kind_table, 9, {"plate armor", 100, 2, 650, 450}},
  });
}

// Runs the check of a table on standard input `input`; gives what it printed.
// The input lies in a folder of the test's own: tests run side by side.
std::string report_of(const ItemKind *rows, int count, const char *input, bool *summed) {
  const testsupport::TempFolder folder;
  folder.write("input", input);
  // The check waits for a key on standard input, so stdin is pointed at the file first; otherwise
  // the test would hang on a terminal. It stays redirected after the return, and the next call
  // points it at a new file.
  EXPECT_NE(freopen(folder.file("input").c_str(), "r", stdin), nullptr);
  // Sized for the potion table, so count must not exceed kPotionKinds.
  int32_t totals[kPotionKinds] = {};
  testing::internal::CaptureStdout();
  *summed = accumulate_kind_chances(rows, totals, count, "potions");
  return testing::internal::GetCapturedStdout();
}

TEST(Kinds, ATableOf999IsReportedWithItsRunningTotalsAndWaits) {
  // Works on a copy, since the kind table is shared with the other tests.
  ItemKind rows[kPotionKinds];
  for (int i = 0; i < kPotionKinds; i++) rows[i] = potion_kind_table[i];
  // Lowering the last row leaves the earlier totals as they were: 60, then 60 + 160 = 220, and 999
  // instead of 1000 at the end.
  rows[kPotionKinds - 1].chance -= 1;
  bool summed = true;
  // A newline ends the wait; so does the end of the input.
  for (const char *input : {"\n", ""}) {
    std::string out = report_of(rows, kPotionKinds, input, &summed);
    EXPECT_FALSE(summed);
    EXPECT_EQ(out.rfind("\nBad percentages for potions:\n", 0), 0u) << out;
    EXPECT_NE(out.find("  60% clear thought\n 220% gain ability\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 999% flying\n[Press return to continue]"), std::string::npos) << out;
  }
  // The untouched table adds up, so nothing is printed and nothing is waited for. summed is false
  // from the loop above, so the true that follows must come from this call.
  EXPECT_EQ(report_of(potion_kind_table, kPotionKinds, "", &summed), "");
  EXPECT_TRUE(summed);
}

// The titles are made once curses runs: the report sets the screen aside and
// takes it back.
TEST(Kinds, AReportWhileCursesRunsGivesTheScreenBack) {
  GameScreen screen;
  ItemKind rows[kPotionKinds];
  for (int i = 0; i < kPotionKinds; i++) rows[i] = potion_kind_table[i];
  // Raising the first row shifts each running total by one, so the last becomes 1001.
  rows[0].chance += 1;
  bool summed = true;
  std::string out = report_of(rows, kPotionKinds, "\n", &summed);
  EXPECT_FALSE(summed);
  EXPECT_NE(out.find("1001% flying"), std::string::npos) << out;
  // isendwin is true after endwin until the screen is refreshed again, so false here shows that
  // curses has the terminal back.
  EXPECT_FALSE(isendwin());
}

}  // namespace
