// The kind tables of a new game: appearances dealt without repeats, scroll
// titles, running chance totals and the report of a table that does not add
// up.
#include <gtest/gtest.h>
#include <kinds.h>
#include <kinds_setup.h>
#include <lists.h>
#include <random.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_screen.h"

namespace {

// Called once per seed in a loop further down, so each step must also work on tables that an
// earlier call has already filled in. Callers create a GameScreen first, because the titles are
// made with curses running.
void set_up_tables() {
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  make_scroll_titles();
  prepare_misc_magic_table();
}

// Whether `word` is 1 to 3 syllables of the list, one after another.
bool is_syllable_word(const std::string &word, int parts_left = 3) {
  // This must come before the count check: a word of exactly three syllables arrives here with
  // nothing left and parts_left at 0, and has to pass.
  if (word.empty()) return true;
  if (parts_left == 0) return false;
  // Tries each syllable as a prefix and goes on to the next one when the rest of the word does not
  // split. Taking the first match alone would reject good words whenever one syllable begins
  // another.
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
  std::set<size_t> word_counts;
  for (uint32_t seed = 1; seed <= 40; seed++) {
    seed_random(seed);
    make_scroll_titles();
    for (int i = 0; i < kScrollKinds; i++) {
      std::istringstream words(scroll_titles[i]);
      std::vector<std::string> list;
      // Extraction skips blanks, so w is never empty and the empty-word shortcut of
      // is_syllable_word cannot let a title through.
      for (std::string w; words >> w;) {
        list.push_back(w);
        EXPECT_TRUE(is_syllable_word(w)) << w;
      }
      EXPECT_GE(list.size(), 2u) << scroll_titles[i];
      EXPECT_LE(list.size(), 5u) << scroll_titles[i];
      word_counts.insert(list.size());
      // Making titles must also leave every scroll kind unknown and without a guess.
      EXPECT_FALSE(scroll_known[i]);
      EXPECT_EQ(scroll_guess[i], nullptr);
    }
  }
  EXPECT_EQ(word_counts.size(), 4u);  // every count from 2 to 5 comes up
}

TEST(Kinds, TitlesAreCountedBlocksAndAMadeAgainTitleReplacesItsBlock) {
  GameScreen screen(24, 80);
  make_scroll_titles();
  // Counted after the first call, when every kind already has a title. The second call must give
  // back one block for each it takes, or the count would grow.
  const int32_t count = alloc_count;
  make_scroll_titles();
  EXPECT_EQ(alloc_count, count);
}

TEST(Kinds, TheSyllablesHoldNesTwice) {
  int nes = 0;
  for (const char *s : title_syllables) {
    // Wrapping in std::string compares the text rather than the pointers; a match adds 1.
    nes += std::string(s) == "nes";
    EXPECT_NE(std::string(s), "net");
  }
  EXPECT_EQ(nes, 2);
}

TEST(Kinds, NoTwoKindsOfAClassLookAlike) {
  GameScreen screen(24, 80);
  for (uint32_t seed = 1; seed <= 30; seed++) {
    seed_random(seed);
    set_up_tables();
    // The sets hold text, so two kinds with equal wording collapse into one entry and the size
    // falls short of the number of kinds, even if their pointers differ.
    EXPECT_EQ(std::set<std::string>(potion_colours, potion_colours + kPotionKinds).size(),
              static_cast<size_t>(kPotionKinds));
    EXPECT_EQ(std::set<std::string>(ring_stones, ring_stones + kRingKinds).size(),
              static_cast<size_t>(kRingKinds));
    EXPECT_EQ(std::set<std::string>(stick_materials, stick_materials + kStickKinds).size(),
              static_cast<size_t>(kStickKinds));
    std::set<std::string> woods(wood_names, wood_names + kWoodNames);
    // The material decides the type: one found among the wood names makes a staff, any other a
    // wand.
    for (int i = 0; i < kStickKinds; i++)
      EXPECT_EQ(std::string(stick_types[i]), woods.count(stick_materials[i]) ? "staff" : "wand")
          << stick_materials[i];
  }
}

TEST(Kinds, EveryChanceColumnRunsUpTo1000) {
  GameScreen screen(24, 80);
  set_up_tables();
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
    // Equal neighbours are allowed, since a row with chance 0 adds nothing to the running total.
    for (int i = 1; i < c.rows; i++) EXPECT_GE(c.totals[i], c.totals[i - 1]);
  }
}

// Runs the check of a table on standard input `input`; gives what it printed.
std::string report_of(const ItemKind *rows, int count, const char *input, bool *summed) {
  const char *path = "/tmp/aquarn5_kinds_test_input";
  FILE *f = fopen(path, "w");
  fputs(input, f);
  fclose(f);
  // The check waits for input on stdin, so stdin is pointed at the file just written; an empty
  // file gives end of input at once.
  EXPECT_NE(freopen(path, "r", stdin), nullptr);
  // Scratch totals with room for kPotionKinds rows, so count must not be larger than that.
  int32_t totals[kPotionKinds] = {};
  testing::internal::CaptureStdout();
  *summed = accumulate_kind_chances(rows, totals, count, "potions");
  std::string out = testing::internal::GetCapturedStdout();
  remove(path);
  return out;
}

TEST(Kinds, ATableOf999IsReportedWithItsRunningTotalsAndWaits) {
  ItemKind rows[kPotionKinds];
  // Works on a copy, because the shared potion table is used again at the end of this test and by
  // other tests.
  for (int i = 0; i < kPotionKinds; i++) rows[i] = potion_kind_table[i];
  // Lowering the last row leaves the earlier running totals alone: 50, then 50 + 200 = 250, and so
  // on up to 999 instead of 1000.
  rows[kPotionKinds - 1].chance -= 1;
  bool summed = true;
  // A newline ends the wait; so does the end of the input.
  for (const char *input : {"\n", ""}) {
    std::string out = report_of(rows, kPotionKinds, input, &summed);
    EXPECT_FALSE(summed);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the heading.
    EXPECT_EQ(out.rfind("\nBad percentages for potions:\n", 0), 0u) << out;
    EXPECT_NE(out.find("  50% clear thought\n 250% gain ability\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 999% flying\n[Press return to continue]"), std::string::npos) << out;
  }
  EXPECT_EQ(report_of(potion_kind_table, kPotionKinds, "", &summed), "");
  EXPECT_TRUE(summed);
}

// The titles are made once curses runs: the report sets the screen aside and
// takes it back.
TEST(Kinds, AReportWhileCursesRunsGivesTheScreenBack) {
  GameScreen screen;
  ItemKind rows[kPotionKinds];
  for (int i = 0; i < kPotionKinds; i++) rows[i] = potion_kind_table[i];
  // Raising the first row shifts every running total by one, so the last becomes 1001.
  rows[0].chance += 1;
  bool summed = true;
  std::string out = report_of(rows, kPotionKinds, "\n", &summed);
  EXPECT_FALSE(summed);
  EXPECT_NE(out.find("1001% flying"), std::string::npos) << out;
  // isendwin stays true after endwin until the screen is refreshed, so false shows that curses has
  // the terminal again.
  EXPECT_FALSE(isendwin());
}

}  // namespace
