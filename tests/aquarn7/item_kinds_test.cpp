// The item-kind tables and their set-up for a new game.
#include <chance.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <lists.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/null_curses.h"

namespace {

// Runs `body` with standard input fed from `input`; returns what it printed.
template <typename Body>
std::string with_stdin(const std::string &input, Body body) {
  // A pipe stands in for descriptor 0 while the body runs. The whole input is written before
  // anyone reads, so it must fit in the pipe's buffer or the write would block.
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  EXPECT_EQ(write(pipe_fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // With the writing end open, a reader that used up the input would wait forever instead of
  // meeting end of file.
  close(pipe_fds[1]);
  int saved = dup(0);
  dup2(pipe_fds[0], 0);
  close(pipe_fds[0]);
  // The previous call read stdin to its end, and that mark stays on the stream until cleared.
  clearerr(stdin);
  testing::internal::CaptureStdout();
  body();
  fflush(stdout);
  std::string out = testing::internal::GetCapturedStdout();
  // What is left of the input shows where the reading stopped.
  std::string rest;
  // Draining the stream also empties its buffer, so nothing leaks into the next call. The variable
  // is an int so that EOF differs from every character.
  for (int c; (c = getchar()) != EOF;) rest += static_cast<char>(c);
  dup2(saved, 0);
  close(saved);
  clearerr(stdin);
  // The bar parts what was printed from what was left unread; a lone bar means neither.
  return out + "|" + rest;
}

TEST(KindTables, ShippedTablesTotalOneThousand) {
  struct Table {
    const ItemKind *rows;
    int32_t *totals;
    int count;
  };
  const Table tables[] = {
      {item_class_table, item_class_chances, kItemClasses},
      {potion_kind_table, potion_chances, kPotionKinds},
      {scroll_kind_table, scroll_chances, kScrollKinds},
      {ring_kind_table, ring_chances, kRingKinds},
      {stick_kind_table, stick_chances, kStickKinds},
      {misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds},
      {food_kind_table, food_chances, kFoodKinds},
  };
  // The input is empty, so a report that waits for a key would meet end of file and the test would
  // fail, not hang.
  std::string out = with_stdin("", [&] {
    for (const Table &t : tables) {
      EXPECT_TRUE(accumulate_kind_chances(t.rows, t.totals, t.count, "x")) << t.rows[0].name;
    }
  });
  EXPECT_EQ(out, "|") << "no report for the shipped tables";
  for (const Table &t : tables) {
    // Each total is the sum of the chances up to and including its row, so the last one must be
    // 1000.
    EXPECT_EQ(t.totals[0], t.rows[0].chance);
    for (int i = 1; i < t.count; i++) EXPECT_EQ(t.totals[i], t.totals[i - 1] + t.rows[i].chance);
    EXPECT_EQ(t.totals[t.count - 1], 1000);
  }
}

TEST(KindTables, SetUpRoutinesMakeRunningTotals) {
  seed_random(11);
  std::string out = with_stdin("", [] {
    prepare_item_class_table();
    shuffle_potion_colours();
    shuffle_ring_stones();
    assign_stick_materials();
    prepare_misc_magic_table();
    prepare_food_table();
  });
  EXPECT_EQ(out, "|");
  EXPECT_EQ(item_class_chances[7], 1000);
  // Equal totals for classes 7 and 8 leave class 8 a range of zero width.
  EXPECT_EQ(item_class_chances[8], 1000) << "the relic class is never picked";
  EXPECT_EQ(item_class_chances[0], 260);
  EXPECT_EQ(potion_chances[kPotionKinds - 1], 1000);
  EXPECT_EQ(ring_chances[kRingKinds - 1], 1000);
  EXPECT_EQ(stick_chances[kStickKinds - 1], 1000);
  EXPECT_EQ(misc_magic_chances[kMiscMagicKinds - 1], 1000);
  // The first food has 800 of the 1000, and the other kinds share the remaining 200.
  EXPECT_EQ(food_chances[0], 800);
  EXPECT_EQ(food_chances[kFoodKinds - 1], 1000);
}

// The chances add up to 999. The report prints running totals, so the second row reads 999 and not
// 499. The wait takes input through the newline, which leaves "after" unread.
TEST(KindTables, BadPercentagesAreReportedAndWaitForANewline) {
  const ItemKind rows[] = {{"left", 500, 0, 0, 0}, {"right", 499, 0, 0, 0}};
  int32_t totals[2];
  bool good = true;
  std::string out =
      with_stdin("typed\nafter", [&] { good = accumulate_kind_chances(rows, totals, 2, "tests"); });
  EXPECT_FALSE(good);
  EXPECT_EQ(
      out,
      "\nBad percentages for tests:\n 500% left\n 999% right\n[Press return to continue]|after");
  EXPECT_EQ(totals[1], 999) << "the table goes on as made";

  // A closed input does not hold the game.
  out = with_stdin("", [&] { accumulate_kind_chances(rows, totals, 2, "tests"); });
  // Only the prompt is looked for; that the call returned at all shows that end of file ends the
  // wait.
  EXPECT_NE(out.find("[Press return to continue]"), std::string::npos);
}

// The newline answers the prompt and is used up, so nothing follows the bar. The report leaves
// curses to print on the plain terminal and must restore it afterwards.
TEST(KindTables, BadPercentagesWithCursesRunning) {
  testsupport::NullCurses curses(24, 80);
  const ItemKind rows[] = {{"only", 10, 0, 0, 0}};
  int32_t totals[1];
  std::string out = with_stdin("\n", [&] { accumulate_kind_chances(rows, totals, 1, "foods"); });
  EXPECT_EQ(out, "\nBad percentages for foods:\n  10% only\n[Press return to continue]|");
  EXPECT_FALSE(isendwin()) << "curses is back after the report";
}

TEST(KindTables, AppearancesAreNeverShared) {
  for (uint32_t seed : {1u, 2u, 3u, 99u, 12345u}) {
    seed_random(seed);
    // Known marks and guesses are planted before the set-up, so the checks at the end of the loop
    // prove that it clears them.
    potion_known[3] = ring_known[4] = stick_known[5] = misc_known[6] = true;
    // This is a static array, not a heap block, so the test depends on the set-up dropping guesses
    // without freeing them.
    static char guess[] = "guess";
    potion_guess[0] = ring_guess[1] = stick_guess[2] = misc_guess[3] = guess;
    with_stdin("", [] {
      shuffle_potion_colours();
      shuffle_ring_stones();
      assign_stick_materials();
      prepare_misc_magic_table();
    });
    // A colour given to two potions would collapse into one entry and make the set smaller than
    // the number of kinds.
    std::set<std::string> colours(potion_colours, potion_colours + kPotionKinds);
    EXPECT_EQ(colours.size(), static_cast<size_t>(kPotionKinds));
    std::set<std::string> stones(ring_stones, ring_stones + kRingKinds);
    EXPECT_EQ(stones.size(), static_cast<size_t>(kRingKinds));
    // This set compares addresses, not text, and so do the searches below: they rely on each
    // material pointing at an entry of the wood or metal names.
    std::set<const char *> materials(stick_materials, stick_materials + kStickKinds);
    EXPECT_EQ(materials.size(), static_cast<size_t>(kStickKinds));
    for (int i = 0; i < kStickKinds; i++) {
      bool wood = false, metal = false;
      for (const char *w : wood_names) wood |= stick_materials[i] == w;
      for (const char *m : metal_names) metal |= stick_materials[i] == m;
      EXPECT_TRUE(wood || metal);
      EXPECT_STREQ(stick_types[i], wood ? "staff" : "wand") << stick_materials[i];
    }
    for (int i = 0; i < kPotionKinds; i++) EXPECT_TRUE(!potion_known[i] && !potion_guess[i]);
    for (int i = 0; i < kRingKinds; i++) EXPECT_TRUE(!ring_known[i] && !ring_guess[i]);
    for (int i = 0; i < kStickKinds; i++) EXPECT_TRUE(!stick_known[i] && !stick_guess[i]);
    for (int i = 0; i < kMiscMagicKinds; i++) EXPECT_TRUE(!misc_known[i] && !misc_guess[i]);
  }
}

// True when `word` is 1 to 3 title syllables.
bool is_syllable_word(const std::string &word, int most = 3) {
  // Each syllable that starts the word is tried and the rest is checked with one fewer allowed.
  // Trying on after a failure matters when one syllable begins another. The empty test comes
  // before the limit, so exactly three syllables pass and a fourth fails.
  if (word.empty()) return true;
  if (most == 0) return false;
  for (const char *syl : title_syllables) {
    size_t n = strlen(syl);
    if (word.compare(0, n, syl) == 0 && is_syllable_word(word.substr(n), most - 1)) return true;
  }
  return false;
}

TEST(KindTables, ScrollTitlesOnAnEightyColumnScreen) {
  testsupport::NullCurses curses(24, 80);
  // Word counts are gathered over all thirty seeds, since one round need not produce every length.
  std::set<size_t> word_counts;
  for (uint32_t seed = 1; seed <= 30; seed++) {
    seed_random(seed);
    scroll_known[2] = true;
    // The titles of the last round go, as a new game's would replace them.
    for (char *&title : scroll_titles) {
      if (title != nullptr) {
        free(title);
        // The titles are counted blocks, so freeing one by hand must lower the count as well.
        alloc_count--;
        title = nullptr;
      }
    }
    int32_t before = alloc_count;
    with_stdin("", [] { make_scroll_titles(); });
    EXPECT_EQ(alloc_count, before + kScrollKinds) << "each title is a counted block";
    for (int i = 0; i < kScrollKinds; i++) {
      std::istringstream words(scroll_titles[i]);
      std::vector<std::string> list;
      for (std::string w; words >> w;) list.push_back(w);
      EXPECT_GE(list.size(), 2u) << scroll_titles[i];
      EXPECT_LE(list.size(), 5u) << scroll_titles[i];
      word_counts.insert(list.size());
      for (const std::string &w : list) EXPECT_TRUE(is_syllable_word(w)) << w;
      // Reading words with the stream operator skips repeated blanks, so double spaces need a
      // check of their own.
      EXPECT_EQ(std::string(scroll_titles[i]).find("  "), std::string::npos);
      EXPECT_FALSE(scroll_known[i]);
      EXPECT_EQ(scroll_guess[i], nullptr);
    }
  }
  // This shows both that 2 to 5 are the limits and that each length between them really occurs.
  EXPECT_EQ(word_counts, (std::set<size_t>{2, 3, 4, 5}));
  EXPECT_EQ(scroll_chances[kScrollKinds - 1], 1000);
}

// Indexes 0 and 15 are the ends of the named range; one step outside on either side gives the
// general word.
TEST(KindTables, RelicNames) {
  EXPECT_STREQ(relic_kind_name(0), "Daggers of Orrin Vask");
  EXPECT_STREQ(relic_kind_name(15), "Ring of Surtur");
  EXPECT_STREQ(relic_kind_name(16), "artifact");
  EXPECT_STREQ(relic_kind_name(-1), "artifact");
}

}  // namespace
