// The score file: its layout, damaged entries, ranks, and the killer's text.
#include <files.h>
#include <gtest/gtest.h>
#include <scores.h>
#include <scrambler.h>
#include <world.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using Scores = q4test::Game;

// A value-initialised entry has score 0, which the tests below read as an unused place.
void empty_table(ScoreEntry *table) {
  for (int i = 0; i < kScoreEntries; i++) table[i] = ScoreEntry{};
}

TEST_F(Scores, FirstGameOnAnEmptyFileIsRankOneInEighteenHundredBytes) {
  FILE *file = tmpfile();
  ScoreEntry table[kScoreEntries];
  empty_table(table);
  // The file is still empty, so this read must cope with finding no entries.
  read_score_table(file, table);
  strcpy(player_name, "ann");
  depth = 3;
  // The rank returned counts from 0, and -1 means the score was not entered.
  EXPECT_EQ(enter_score(table, 90, kEndDeath, 'K'), 0);
  // The stream switches from reading to writing here, which C allows only after repositioning or
  // at end of file.
  rewind(file);
  ASSERT_TRUE(write_score_table(file, table));
  // Only one entry is in use, yet the file has its full size, since the empty places are written
  // too.
  EXPECT_EQ(ftell(file), 1800);
  ScoreEntry back[kScoreEntries];
  empty_table(back);
  rewind(file);
  read_score_table(file, back);
  EXPECT_STREQ(back[0].name, "ann");
  EXPECT_EQ(back[0].score, 90);
  EXPECT_EQ(back[0].killer, 'K');
  EXPECT_EQ(back[0].level, 3);
  EXPECT_EQ(back[0].user_id, 42);
  EXPECT_EQ(back[1].score, 0);
  fclose(file);
}

TEST_F(Scores, TiesGoBelowAndNoGoldNeverEnters) {
  ScoreEntry table[kScoreEntries];
  empty_table(table);
  strcpy(player_name, "first");
  EXPECT_EQ(enter_score(table, 50, kEndQuit, 0), 0);
  strcpy(player_name, "second");
  EXPECT_EQ(enter_score(table, 50, kEndQuit, 0), 1);
  EXPECT_EQ(enter_score(table, 0, kEndQuit, 0), -1);
  // 70000 is capped at 65535, the largest 16-bit value. It still ranks first and pushes both 50s
  // down, so "second" ends at index 2.
  EXPECT_EQ(enter_score(table, 70000, kEndQuit, 0), 0);
  EXPECT_EQ(table[0].score, 65535);
  EXPECT_STREQ(table[2].name, "second");
}

// A file whose second entry has an end type of 7 and whose third does not
// parse: both are dropped, the others move up; control characters in a name
// are dropped.
TEST_F(Scores, DamagedEntriesAreDroppedTheRestKept) {
  FILE *file = tmpfile();
  // The fields are end type, user number, killer, score and level; 75 is 'K'.
  const char *lines[] = {" 0 42 75 300 4 \n", " 7 42 75 200 4 \n", "junk", " 1 42 0 100 2 \n"};
  // The literal is split because \x01b would be read as one hex escape.
  const char *names[] = {"a\x01" "b", "bad", "worse", "d"};
  for (int i = 0; i < 4; i++) {
    uint8_t name[kScoreNameSize] = {};
    uint8_t line[kScoreLineSize] = {};
    strcpy(reinterpret_cast<char *>(name), names[i]);
    strcpy(reinterpret_cast<char *>(line), lines[i]);
    // With no terminator the reader must stop by itself, keeping kScoreNameSize - 1 letters.
    if (i == 3) memset(name, 'n', sizeof name);  // no terminator at all
    // Name and line are scrambled as separate fields, the way the reader undoes them.
    scramble_field(name, sizeof name);
    scramble_field(line, sizeof line);
    fwrite(name, 1, sizeof name, file);
    fwrite(line, 1, sizeof line, file);
  }
  fwrite("xyz", 1, 3, file);  // a short fifth entry
  rewind(file);
  ScoreEntry table[kScoreEntries];
  empty_table(table);
  read_score_table(file, table);
  EXPECT_STREQ(table[0].name, "ab");
  EXPECT_EQ(table[0].score, 300);
  // This is the fourth entry, moved up into the place of the dropped 200.
  EXPECT_EQ(table[1].score, 100);
  EXPECT_EQ(std::string(table[1].name), std::string(kScoreNameSize - 1, 'n'));
  EXPECT_EQ(table[2].score, 0);
  fclose(file);
}

TEST_F(Scores, KillerTexts) {
  struct Case {
    int killer;
    bool article;
    const char *text;
  } cases[] = {
      {'a', true, "an arrow"}, {'b', true, "a bolt"},   {'d', false, "dart"},
      {'s', true, "starvation"}, {'?', true, "God"}, {'A', true, "a giant ant"},
  };
  // The article is left off "starvation" and "God" even when asked for, and an unknown killer such
  // as '?' becomes "God".
  for (const Case &c : cases) EXPECT_STREQ(describe_killer(c.killer, c.article), c.text);
}

}  // namespace
