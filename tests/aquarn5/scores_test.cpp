// The score list of twenty: its file, insertion, the shown list, the log
// line, the names of what killed the hero and the victory.
#include <advanced/scrambler.h>
#include <endings.h>
#include <fcntl.h>
#include <files.h>
#include <game_state.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <lists.h>
#include <scores.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "support/null_curses.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

int open_file(const TempFolder &folder, const char *name) {
  return open(folder.file(name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
}

// Writes one entry as the game lays it out: four pieces, each scrambled from
// key byte 0.
void write_raw_entry(int fd, const char *name, size_t name_length, const char *text) {
  auto piece = [fd](const char *bytes, size_t length, size_t size) {
    std::string p(size, '\0');
    memcpy(p.data(), bytes, length);
    scramble_in_place(p.data(), size);
    ASSERT_EQ(write(fd, p.data(), size), static_cast<ssize_t>(size));
  };
  piece(name, name_length, kScoreNameSize);
  piece("host", 4, kScoreHostSize);
  piece("login", 5, kScoreLoginSize);
  piece(text, strlen(text), kScoreTextSize);
}

TEST(Scores, AFileHoldsTwentyEntriesOf269Bytes) {
  TempFolder folder;
  int fd = open_file(folder, "scores");
  ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  insert_score_entry(table, kScoreEntries, "Hero", 4000000000u, 5, 2, 12, 0, 3, "host", "me");
  ASSERT_TRUE(write_score_file(fd, table));
  EXPECT_EQ(lseek(fd, 0, SEEK_END), 20 * 269);
  lseek(fd, 0, SEEK_SET);
  ScoreEntry back[kScoreEntries];
  fill_score_table(back);
  EXPECT_EQ(read_score_file(fd, back), 1);  // the filler's numbers are out of range
  EXPECT_EQ(back[0].score, 4000000000u);
  EXPECT_STREQ(back[0].name, "Hero");
  EXPECT_EQ(std::string(back[0].user, 2), "me");
  EXPECT_EQ(back[0].class_index, 3);
  EXPECT_EQ(back[0].quest, 5);
  close(fd);
}

TEST(Scores, DamagedEntriesAreDroppedAndTheGoodOnesKept) {
  TempFolder folder;
  int fd = open_file(folder, "scores");
  std::string long_name(kScoreNameSize, 'A');
  struct {
    const char *name;
    size_t length;
    const char *text;
  } entries[] = {
      {"good", 4, " 900 0 3 1 -9 2 \n"},
      {long_name.data(), kScoreNameSize, " 800 0 3 1 -9 2 \n"},  // unterminated name
      {"wraps", 5, " -1 0 3 1 -9 2 \n"},                         // a negative score
      {"huge", 4, " 4294967296 0 3 1 -9 2 \n"},                  // past 32 bits
      {"reason", 6, " 700 4 3 1 -9 2 \n"},
      {"class", 5, " 700 0 3 4 -9 2 \n"},
      {"relic", 5, " 700 2 3 1 0 11 \n"},
      {"level", 5, " 700 0 40000 1 0 1 \n"},
      {"words", 5, "hello"},
      {"second", 6, " 600 2 7 0 0 10 \n"},
  };
  for (const auto &e : entries) write_raw_entry(fd, e.name, e.length, e.text);
  write(fd, "short", 5);  // a piece cut off
  lseek(fd, 0, SEEK_SET);
  ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  EXPECT_EQ(read_score_file(fd, table), 2);
  EXPECT_STREQ(table[0].name, "good");
  EXPECT_STREQ(table[1].name, "second");
  EXPECT_EQ(table[1].score, 600u);
  for (int i = 2; i < kScoreEntries; i++) EXPECT_EQ(table[i].score, 0u) << i;
  close(fd);
}

ScoreEntry scored(uint32_t score, const char *name) {
  ScoreEntry e{};
  e.score = score;
  snprintf(e.name, sizeof e.name, "%s", name);
  return e;
}

TEST(Scores, InsertionRanksTiesAboveAndDropsTheTwentieth) {
  ScoreEntry table[kScoreEntries];
  for (int i = 0; i < kScoreEntries; i++) table[i] = scored(2000 - 100 * i, "old");
  // A tie goes above the entry it ties; the old twentieth falls out.
  EXPECT_EQ(insert_score_entry(table, kScoreEntries, "tie", 1500, 0, 0, 4, -9, 1, "h", "u"), 1);
  EXPECT_STREQ(table[5].name, "tie");
  EXPECT_EQ(table[6].score, 1500u);
  EXPECT_EQ(table[kScoreEntries - 1].score, 200u);
  // Equal to the twentieth enters it; below it does not.
  EXPECT_EQ(insert_score_entry(table, kScoreEntries, "last", 200, 0, 0, 1, 0, 0, "h", "u"), 1);
  EXPECT_STREQ(table[kScoreEntries - 1].name, "last");
  EXPECT_EQ(insert_score_entry(table, kScoreEntries, "low", 199, 0, 0, 1, 0, 0, "h", "u"), 0);
  EXPECT_STREQ(table[kScoreEntries - 1].name, "last");
}

TEST(Scores, TheListShowsKillersWinnersAndRealNames) {
  ScoreEntry table[kScoreEntries] = {};
  table[0] = scored(5000, "Winner");
  table[0].reason = kReasonWon;
  table[0].level = 26;
  table[0].class_index = 1;
  table[0].quest = 6;
  table[1] = scored(300, "Dead\x1b[2J");
  table[1].reason = kReasonKilled;
  table[1].level = 3;
  table[1].class_index = 3;
  table[1].killer = -9;
  memcpy(table[1].host, "ninechars", 9);
  memcpy(table[1].user, "eightchr", 8);
  testing::internal::CaptureStdout();
  print_score_list(table, kScoreEntries, false);
  std::string plain = testing::internal::GetCapturedStdout();
  EXPECT_EQ(plain,
            "\nTop 20 Adventurers:\nRank     Score\tName\n"
            "  1       5000\tWinner (magician):\n\t\tA total winner on level 26 with the Amulet "
            "of Zalvek\n"
            "  2        300\tDead^[[2J (thief):\n\t\tkilled on level 3 by drowning\n");
  testing::internal::CaptureStdout();
  print_score_list(table, kScoreEntries, true);
  std::string named = testing::internal::GetCapturedStdout();
  EXPECT_NE(named.find("Dead^[[2J (thief) [in real life ninechars!eightchr]:"), std::string::npos);
}

TEST(Scores, KillersAreNamedByRowOrCause) {
  const struct {
    int16_t cause;
    const char *text;
  } cases[] = {{-17, "an artifact's wrath"}, {-16, "a fall"}, {-18, "strange death"},
               {121, "a strange monster"}};
  for (const auto &c : cases) EXPECT_STREQ(describe_killer(c.cause), c.text) << c.cause;
  const std::string monster = describe_killer(1);
  EXPECT_TRUE(monster.rfind("a ", 0) == 0 || monster.rfind("an ", 0) == 0) << monster;
}

TEST(Scores, TheLogLineNamesTheEnding) {
  snprintf(player_name, sizeof player_name, "%s", "Tess\x07");
  hero = CreatureRec{};
  hero.stats.level = 7;
  hero.class_index = 2;
  depth = 4;
  max_depth = 9;
  quest_relic = 3;
  char line[512];
  ASSERT_TRUE(format_log_line(line, sizeof line, 1700000000, 1234, kReasonKilled, -6));
  EXPECT_STREQ(line, "1700000000 1234 Tess^G 7 Cleric 4 9 3 0 killed by suffocation\n");
  ASSERT_TRUE(format_log_line(line, sizeof line, 5, 9, kReasonQuit, 0));
  EXPECT_STREQ(line, "5 9 Tess^G 7 Cleric 4 9 3 0 quit\n");
  hero.class_index = 7;
  ASSERT_TRUE(format_log_line(line, sizeof line, 5, 9, kReasonWon, 0));
  EXPECT_STREQ(line, "5 9 Tess^G 7 Unknown 4 9 3 0 escaped\n");
  EXPECT_FALSE(format_log_line(line, sizeof line, 5, 9, kReasonOther, 0));
  player_name[0] = '\0';
}

// The victory never returns: run in a child that ends with status 0. The
// log line it leaves holds the score of experience and the pack's sale; a
// sale past the 32-bit range stops at its top.
TEST(EndingsDeathTest, AVictorySellsThePackAndScoresExperienceAndPurse) {
  struct Case {
    const char *pack;  // ":" a ration, "=" five rings of a huge bonus
    uint32_t exp;
    int32_t purse;
    const char *score;
  } cases[] = {{":", 50, 100, " 152 "},  // 50 experience, 100 gold, 2 for the ration
               {"=", 0, 0, " 2147483647 "}};
  for (const Case &c : cases) {
    TempFolder folder;
    const std::string log_path = folder.file("log");
    EXPECT_EXIT(
        {
          testsupport::NullCurses curses;
          view_window = newwin(24, 80, 0, 0);
          hero = CreatureRec{};
          hero.stats.exp = c.exp;
          hero.class_index = 3;
          purse = c.purse;
          no_record = false;
          score_fd = -1;
          log_file = fopen(log_path.c_str(), "w");
          ListNode *node = make_item_of_kind(c.pack[0], 0, 0, 0);
          if (c.pack[0] == '=') {
            ItemRec *rings = static_cast<ItemRec *>(node->data);
            rings->value = 100000000;  // the most an item is worth
            rings->count = 5;
            rings->group = 0;
          }
          hero.pack = node;
          testsupport::NullCurses::push_keys(" ");
          show_victory_screen();
        },
        ::testing::ExitedWithCode(0), "");
    const std::string log = folder.read("log");
    EXPECT_NE(log.find(c.score), std::string::npos) << c.pack << ": " << log;
    EXPECT_NE(log.find(" Thief "), std::string::npos) << log;
    EXPECT_NE(log.find(" escaped\n"), std::string::npos) << log;
  }
}

// The list is entered and written back by the ending itself: a winner
// with the deepest level reached; then a game that keeps no record (one
// restored in wizard mode) adds neither an entry nor a log line. Each ending
// runs in a child: it installs its own interrupt handler and ends curses.
TEST(EndingsDeathTest, TheEndingEntersAWinnerAndAnUnrecordedGameLeavesTheListAsItWas) {
  TempFolder folder;
  const std::string scores = folder.file("scores");
  const std::string log_path = folder.file("log");
  struct Case {
    bool record;
    int32_t reason;
    uint32_t score;
  } cases[] = {{true, kReasonWon, 777}, {false, kReasonKilled, 9999}};
  for (const Case &c : cases) {
    EXPECT_EXIT(
        {
          const int null_input = open("/dev/null", O_RDONLY);
          dup2(null_input, STDIN_FILENO);  // the last prompt reads standard input
          testsupport::NullCurses curses;
          view_window = newwin(24, 80, 0, 0);
          snprintf(player_name, sizeof player_name, "%s", "Vela");
          hero = CreatureRec{};
          hero.class_index = 2;
          depth = 1;
          max_depth = 26;
          quest_relic = 4;
          no_record = !c.record;
          log_file = fopen(log_path.c_str(), "a");
          score_fd = open(scores.c_str(), O_RDWR | O_CREAT, 0600);
          write_log_line(c.score, c.reason, -9);
          update_top_ten(c.score, c.reason, -9);
          exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
  int fd = open(scores.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  EXPECT_EQ(read_score_file(fd, table), 1);
  close(fd);
  EXPECT_STREQ(table[0].name, "Vela");
  EXPECT_EQ(table[0].score, 777u);
  EXPECT_EQ(table[0].reason, kReasonWon);
  EXPECT_EQ(table[0].level, 26);
  EXPECT_EQ(table[0].class_index, 2);
  EXPECT_EQ(table[0].quest, 4);
  const std::string log = folder.read("log");
  EXPECT_NE(log.find(" 777 Vela 0 Cleric 1 26 4 0 escaped\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("9999"), std::string::npos) << log;
}

}  // namespace
