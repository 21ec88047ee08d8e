/*
 * Exercises the end of a game, from ranking a score and storing it in the score file to the log
 * line, the naming of killers and the valuing of the pack. The code under test works through
 * globals such as score_file, log_file, player_name, purse and amulet, so a test sets the ones it
 * needs before the call. The early tests build score lists with entry() and fill_list() and
 * compare what comes back from memory, the file or captured output. Locking is tested with forked
 * processes, since it concerns games running side by side. The last test runs the victory screen
 * in a child and joins these parts, checking the log and score file it leaves behind.
 */
#include <endings.h>
#include <fcntl.h>
#include <files.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <pack.h>
#include <platform/files.h>
#include <scores.h>
#include <scrambler.h>
#include <sys/wait.h>
#include <unistd.h>
#include <world.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "save_fixture.h"
#include "support/temp_folder.h"

namespace {

// Fields not set here stay zero through the empty initialiser, and snprintf cuts a long name to
// fit with its terminator. The defaults describe a hero killed by a bat on level 3.
ScoreEntry entry(int score, const char *name, int end_type = kEndKilled, int cause = 'B',
                 int level = 3, uint32_t time = 0) {
  ScoreEntry e{};
  e.uid = 42;
  e.score = score;
  e.end_type = static_cast<uint32_t>(end_type);
  e.cause = static_cast<uint32_t>(cause);
  snprintf(e.name, sizeof e.name, "%s", name);
  e.level = level;
  e.time = time;
  return e;
}

// Fills all kScoreEntries slots, giving score 0 to those past the end of `scores`. Even these get
// a name and a time made from their index, so slot 4 is "p4" with time 104, and a test can tell
// after a shift where each entry came from.
void fill_list(ScoreEntry *list, std::vector<int> scores) {
  for (int i = 0; i < kScoreEntries; i++) {
    int score = i < static_cast<int>(scores.size()) ? scores[i] : 0;
    char name[8];
    snprintf(name, sizeof name, "p%d", i);
    list[i] = entry(score, name, kEndKilled, 'B', 3, static_cast<uint32_t>(100 + i));
  }
}

TEST(ScoreList, ANewScoreTakesItsPlace) {
  snprintf(player_name, sizeof player_name, "newcomer");
  struct Case {
    std::vector<int> scores;
    int gold;
    int rank;  // -1: not entered
  } cases[] = {
      {{}, 50, 0},
      {{500, 300, 100}, 400, 1},
      {{500, 300, 100}, 300, 2},  // a tie follows the older entry
      {{500, 300, 100}, 10, 3},
      {{500, 300, 100}, 0, -1},  // nothing for an empty purse
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, -1},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 11, 0},
  };
  // Traced for 400 into {500, 300, 100}: the newcomer takes rank 1, "p1" and "p2" move down to
  // slots 2 and 3, and the last slot's entry falls off the end. Slot 1 keeps time 101, because the
  // time belongs to the slot and does not move with the entry.
  for (const Case &c : cases) {
    ScoreEntry list[kScoreEntries];
    fill_list(list, c.scores);
    ScoreEntry before[kScoreEntries];
    memcpy(before, list, sizeof list);
    int rank = insert_score_entry(list, c.gold, kEndQuit, 0, 4);
    ASSERT_EQ(rank, c.rank) << c.gold;
    // A refused score must leave the whole array as it was, so the comparison is bytewise and not
    // limited to the score fields.
    if (rank < 0) {
      EXPECT_EQ(memcmp(before, list, sizeof list), 0);
      continue;
    }
    EXPECT_EQ(list[rank].score, c.gold);
    EXPECT_STREQ(list[rank].name, "newcomer");
    EXPECT_EQ(list[rank].end_type, 1u);
    EXPECT_EQ(list[rank].level, 4);
    EXPECT_EQ(list[rank].uid, 42u);
    EXPECT_EQ(list[rank].time, before[rank].time);  // the slot's time stays
    for (int i = 0; i < rank; i++) EXPECT_EQ(list[i].score, before[i].score);
    for (int i = rank + 1; i < kScoreEntries; i++) EXPECT_STREQ(list[i].name, before[i - 1].name);
  }
}

// Gives each test a fresh temporary file as the global score_file, so no test sees another's
// records or a real score file. Whichever stream score_file holds at the end is closed by
// TearDown, and so a test that swaps it must close the old one first, as replace_bytes does.
class ScoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    score_file = tmpfile();
    // The listing puts this word into its heading, "Top Ten Scores:".
    score_count_word = "Ten";
  }
  void TearDown() override {
    fclose(score_file);
    score_file = nullptr;
  }
  std::string bytes() { return q5test::file_bytes(score_file); }
  void replace_bytes(const std::string &content) {
    fclose(score_file);
    score_file = q5test::file_with(content);
  }
  // One record's block as the file holds it.
  static std::string scrambled(const std::string &plain) {
    FILE *file = tmpfile();
    stream_error = 0;
    write_scrambled_bytes(plain.data(), plain.size(), file);
    std::string out = q5test::file_bytes(file);
    fclose(file);
    return out;
  }
  // Builds the expected bytes independently of write_score_table: both parts are padded with NULs
  // to their fixed sizes and scrambled in separate calls, name first. A name of exactly
  // kScoreNameSize characters gets no padding and so has no terminator, which the damage test
  // makes use of.
  static std::string record(const std::string &name, const std::string &text) {
    std::string name_block = name;
    name_block.resize(kScoreNameSize, '\0');
    std::string text_block = text;
    text_block.resize(kScoreTextSize, '\0');
    return scrambled(name_block) + scrambled(text_block);
  }
};

TEST_F(ScoreFileTest, WritesTheFixedLayoutAndReadsItBack) {
  ScoreEntry list[kScoreEntries];
  fill_list(list, {900, 40});
  // The time 0xbeef shows that this last field is stored in hexadecimal, while the others are
  // decimal: the cause ' ' appears as 32.
  list[1] = entry(40, "bob", kEndWinner, ' ', 26, 0xbeef);
  write_score_table(list);
  std::string file = bytes();
  // Empty slots are written too: ten records of 1124 bytes make 11240, and the second record
  // starts at byte 1124.
  ASSERT_EQ(file.size(), 11240u);
  EXPECT_EQ(file.substr(1124, 1124), record("bob", " 42 40 2 32 26 beef \n"));

  ScoreEntry back[kScoreEntries];
  // Clears the target first, so the values checked below can only have come from the file.
  fill_list(back, {});
  read_score_table(back);
  EXPECT_EQ(back[0].score, 900);
  EXPECT_STREQ(back[1].name, "bob");
  EXPECT_EQ(back[1].end_type, 2u);
  EXPECT_EQ(back[1].cause, 32u);
  EXPECT_EQ(back[1].level, 26);
  EXPECT_EQ(back[1].time, 0xbeefu);
  EXPECT_EQ(back[2].score, 0);
}

TEST_F(ScoreFileTest, DamagedEntriesAreDroppedTheRestKept) {
  std::string unterminated(kScoreNameSize, 'x');
  // The six records are a good one, one whose numbers do not parse, one whose name fills its block
  // without a terminator, an empty one, another good one and a cut one. The reader has to go on
  // past a bad record, not stop at it.
  std::string content = record("first", " 42 500 0 66 3 0 \n") + record("garbled", " 42 zz \n") +
                        record(unterminated, " 42 300 1 0 2 0 \n") +
                        record("", " 42 0 0 0 0 0 \n") + record("last", " 42 100 0 83 5 0 \n");
  content += record("cut", " 42 50 0 0 1 0 \n").substr(0, 600);  // ends within a record
  replace_bytes(content);
  ScoreEntry list[kScoreEntries];
  fill_list(list, {});
  read_score_table(list);
  // Kept entries close up: the first, third and fifth records land in slots 0, 1 and 2. The
  // unterminated name is kept but loses its last character to make room for the terminator.
  EXPECT_STREQ(list[0].name, "first");
  EXPECT_EQ(list[1].score, 300);
  EXPECT_EQ(strlen(list[1].name), static_cast<size_t>(kScoreNameSize - 1));
  EXPECT_STREQ(list[2].name, "last");
  EXPECT_EQ(list[2].cause, static_cast<uint32_t>('S'));
  EXPECT_EQ(list[3].score, 0);
}

TEST_F(ScoreFileTest, TheListingShowsEntriesUntilAnEmptyOne) {
  ScoreEntry list[kScoreEntries];
  // The unused slots carry names such as "p4" but score 0. None of them is listed, so it is the
  // score and not the name that marks an entry as empty.
  fill_list(list, {});
  list[0] = entry(900, "ann", kEndKilled, 'E', 7);
  // The name holds an escape sequence that would clear a terminal. The listing prints the escape
  // character as "?" and leaves the rest as ordinary text.
  list[1] = entry(500, "bo\x1b[2Jb", kEndQuit, 0, 2);
  list[2] = entry(400, "cy", kEndKilledWithAmulet, 's', 20);
  list[3] = entry(300, "di", kEndWinner, ' ', 26);
  write_score_table(list);
  no_score = 1;
  testing::internal::CaptureStdout();
  update_top_ten(0, kEndListOnly, 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Top Ten Scores:\n"
            "   Score Name\n"
            " 1   900 ann: killed on level 7 by an emu.\n"
            " 2   500 bo?[2Jb: quit on level 2.\n"
            " 3   400 cy: killed with Amulet on level 20 by starvation.\n"
            " 4   300 di: A total winner on level 26.\n");
  // The flag is global and would otherwise carry over into later tests.
  no_score = 0;
}

// Reads the score file at `path` into `list`.
void read_scores_at(const std::string &path, ScoreEntry *list) {
  // Goes through the global score_file, since read_score_table takes its stream from there. Call
  // it with no score file open: the old pointer is overwritten without being closed. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  score_file = fopen(path.c_str(), "r");
  ASSERT_NE(score_file, nullptr);
  fill_list(list, {});
  read_score_table(list);
  fclose(score_file);
  score_file = nullptr;
}

// Writes `list` as the score file at `path`.
void write_scores_at(const std::string &path, const ScoreEntry *list) {
  // Mode "w+" creates the file or empties an existing one, so no old bytes remain behind the new
  // table.
  score_file = fopen(path.c_str(), "w+");
  ASSERT_NE(score_file, nullptr);
  ASSERT_TRUE(write_score_table(list));
  fclose(score_file);
  score_file = nullptr;
}

// Eight games entering their scores at the same moment each find the
// others' entries.
TEST(ScoreFileLock, GamesEndingTogetherLoseNoEntry) {
  testsupport::TempFolder folder;
  std::string path = folder.file("quarn5.scr");
  // The children open with "r+", which fails on a missing file. An empty file stands for a list
  // without entries.
  folder.write("quarn5.scr", "");
  constexpr int kGames = 8;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> games;
  for (int g = 0; g < kGames; g++) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A read on the gate ends only when every copy of its write end is closed. A child that kept
      // its own copy would wait for itself for ever, and a child still on its way to this line
      // holds the others back too.
      close(gate[1]);
      // Opened after the fork, so each game has its own stream and file position, as separate
      // programs would.
      score_file = fopen(path.c_str(), "r+");
      char go;
      if (score_file == nullptr || read(gate[0], &go, 1) != 0) _exit(2);
      snprintf(player_name, sizeof player_name, "game%d", g);
      ScoreEntry list[kScoreEntries];
      int rank;
      // _exit skips the test framework's cleanup and flushes no streams, so the entry must have
      // reached the file by the time record_score returns. Status 1 means it was not recorded, 2
      // that the child never got as far as trying.
      _exit(record_score(list, 100 + g, kEndKilled, 'B', 1, &rank) == ScoreRecord::recorded ? 0
                                                                                            : 1);
    }
    games.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);  // all start at once
  for (pid_t pid : games) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ScoreEntry list[kScoreEntries];
  read_scores_at(path, list);
  // The highest score comes first, so the games appear in reverse: rank 0 is game 7 with 107 and
  // rank 7 is game 0 with 100, whatever order they got the lock in.
  for (int rank = 0; rank < kGames; rank++) {
    int g = kGames - 1 - rank;
    EXPECT_EQ(list[rank].score, 100 + g);
    EXPECT_EQ(std::string(list[rank].name), "game" + std::to_string(g));
  }
}

// While another game holds the lock past the wait, the entry stays out and
// the file is not touched.
TEST(ScoreFileLock, ABusyFileKeepsTheEntryOut) {
  testsupport::TempFolder folder;
  std::string path = folder.file("quarn5.scr");
  ScoreEntry before[kScoreEntries];
  fill_list(before, {900});
  write_scores_at(path, before);
  std::string bytes = folder.read("quarn5.scr");
  // `locked` tells the test that the lock is held, and `done` keeps the holder alive until the
  // test closes its write end.
  int locked[2], done[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Without this the holder's own copy would keep the pipe open, and its read below would never
    // end.
    close(done[1]);
    int fd = open(path.c_str(), O_RDWR);
    if (fd < 0 || !platform::lock_file(fd)) _exit(1);
    char c = 'x';
    if (write(locked[1], &c, 1) != 1) _exit(1);
    if (read(done[0], &c, 1) < 0) _exit(1);  // held until the test is done
    _exit(0);
  }
  char c;
  // Blocks until the holder has the lock; trying earlier could win the race and record the entry.
  ASSERT_EQ(read(locked[0], &c, 1), 1);
  score_file = fopen(path.c_str(), "r+");
  ASSERT_NE(score_file, nullptr);
  snprintf(player_name, sizeof player_name, "late");
  ScoreEntry list[kScoreEntries];
  // Starts at a valid rank, so the -1 checked below must have been set by the call.
  int rank = 0;
  EXPECT_EQ(record_score(list, 5000, kEndKilled, 'B', 1, &rank, 100), ScoreRecord::busy);
  fclose(score_file);
  score_file = nullptr;
  // Ends the holder's read and with it the process, whose lock goes too.
  close(done[1]);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(rank, -1);
  // `list` was never initialised here, so a busy result still fills it from the file. The score of
  // 5000 would have come first had it been entered.
  EXPECT_EQ(list[0].score, 900);  // the list on disk
  EXPECT_EQ(list[1].score, 0);
  EXPECT_EQ(folder.read("quarn5.scr"), bytes);
}

// A score file the game may only read: the list on disk, a line saying so
// and one saying the score was not recorded.
TEST(ScoreFileLock, AReadOnlyFileShowsTheListOnDisk) {
  testsupport::TempFolder folder;
  std::string path = folder.file("quarn5.scr");
  ScoreEntry before[kScoreEntries];
  fill_list(before, {});
  before[0] = entry(900, "ann", kEndKilled, 'E', 7);
  write_scores_at(path, before);
  std::string bytes = folder.read("quarn5.scr");
  // The stream's mode "r", not the file's permissions, is what prevents writing here.
  score_file = fopen(path.c_str(), "r");
  ASSERT_NE(score_file, nullptr);
  score_count_word = "Ten";
  no_score = 0;
  snprintf(player_name, sizeof player_name, "newcomer");
  depth = 3;
  testing::internal::CaptureStdout();
  // A score of 500 would take second place behind ann's 900, so the missing name below is due to
  // the file and not to a low score.
  update_top_ten(500, kEndKilled, 'B');
  std::string out = testing::internal::GetCapturedStdout();
  fclose(score_file);
  score_file = nullptr;
  EXPECT_NE(out.find("   Score Name\n"
                     " 1   900 ann: killed on level 7 by an emu.\n"
                     "Sorry, the score file is read-only: the list cannot be changed.\n"
                     "Sorry, your score could not be recorded.\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("newcomer"), std::string::npos) << out;
  EXPECT_EQ(folder.read("quarn5.scr"), bytes);
}

TEST(LogLine, HasTheExactForm) {
  // Ninety letters go in and 80 come out in the line, whether player_name or the formatting does
  // the cutting.
  snprintf(player_name, sizeof player_name, "%s", std::string(90, 'n').c_str());
  std::string name80(80, 'n');
  purse = 250;
  hero.c.stats.level = 4;
  depth = 6;
  max_depth = 9;
  // The deepest level, 9, is the same throughout, but "[max 9]" appears only in rows with the
  // Amulet. End type 7 matches no wording: its line stops after the hero's level and a space, with
  // no newline.
  struct Case {
    int end_type, cause, amulet;
    std::string reason;
  } cases[] = {
      {kEndKilled, 'B', 0, "killed by a bat on level 6\n"},
      {kEndKilled, 'a', 0, "killed by an arrow on level 6\n"},
      {kEndKilled, 'h', 0, "killed by hypothermia on level 6\n"},
      {kEndQuit, 0, 0, "quit on level 6\n"},
      {kEndQuit, 0, 1, "quit on level 6 [max 9] with the Amulet\n"},
      {kEndWinner, ' ', 1, "escaped with the Amulet [deepest level: 9]\n"},
      {kEndKilledWithAmulet, 'E', 1, "killed by an emu on level 6 [max 9] with the Amulet\n"},
      {7, 0, 0, ""},
  };
  for (const Case &c : cases) {
    amulet = c.amulet;
    char line[512];
    // The id is printed as a signed number: 0x80000001 is 2147483649, and less 4294967296 that
    // gives -2147483647.
    format_log_line(line, sizeof line, 0x80000001u, c.end_type, c.cause);
    EXPECT_EQ(std::string(line), "-2147483647 250 " + name80 + " 4 " + c.reason);
  }
  amulet = 0;
}

TEST(LogLine, IsAppendedOnceAndClosesTheLog) {
  log_file = tmpfile();
  // write_log_line closes log_file, and a temporary file vanishes with its last descriptor. The
  // duplicate keeps it readable.
  FILE *keep = fdopen(dup(fileno(log_file)), "r");
  snprintf(player_name, sizeof player_name, "x");
  write_log_line(kEndQuit, 0);
  EXPECT_EQ(log_file, nullptr);
  write_log_line(kEndQuit, 0);  // nothing without a log
  // Duplicated descriptors share one file position, which the writing has left at the end.
  rewind(keep);
  char text[256] = {};
  fread(text, 1, sizeof text - 1, keep);
  EXPECT_NE(strstr(text, " x "), nullptr);
  // Both searches meet at the same place only if the word occurs once; the check before has
  // already shown that a line was written.
  EXPECT_EQ(std::string(text).find("quit"), std::string(text).rfind("quit"));
  fclose(keep);
}

TEST(Killers, NamesAndArticles) {
  struct Case {
    int cause;
    const char *with, *without;
  } cases[] = {
      {'B', "a bat", "bat"},
      {'E', "an emu", "emu"},
      {'a', "an arrow", "arrow"},
      {'b', "a bolt", "bolt"},
      {'d', "a dart", "dart"},
      {'h', "hypothermia", "hypothermia"},
      {'s', "starvation", "starvation"},
      {' ', "Nubbet the Wonder Badger", "Nubbet the Wonder Badger"},
      {0x1234, "Nubbet the Wonder Badger", "Nubbet the Wonder Badger"},
  };
  // The second argument asks for the article, which follows the first sound ("an emu", "a bat").
  // Hypothermia, starvation and the fallback name take none, and a code outside the table, such as
  // 0x1234, gets that fallback too.
  for (const Case &c : cases) {
    EXPECT_STREQ(describe_killer(c.cause, 1), c.with);
    EXPECT_STREQ(describe_killer(c.cause, 0), c.without);
  }
}

TEST(Killers, DeathTestCausesCoverTheCodes) {
  std::string seen;
  // Samples many seeds and collects the distinct causes. The count of 32 together with the lookup
  // of all 32 letters proves that nothing else turns up: 26 capitals, five small letters and the
  // space.
  for (uint32_t s = 0; s < 3000; s++) {
    seed = s * 7919;
    int cause = pick_death_cause();
    if (seen.find(static_cast<char>(cause)) == std::string::npos) seen += static_cast<char>(cause);
  }
  EXPECT_EQ(seen.size(), 32u);
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabhds "))
    EXPECT_NE(seen.find(c), std::string::npos) << c;
}

// Valuing a pack makes its kinds known: the tables are put back afterwards.
class VictoryWorth : public q5test::Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    // Kept after the base set-up, so the saved tables are the ones it prepared; TearDown undoes
    // the two in reverse order.
    tables_.keep();
  }
  void TearDown() override {
    tables_.put_back();
    Game::TearDown();
  }

 private:
  q5test::KindTables tables_;
};

TEST_F(VictoryWorth, EachClassIsValued) {
  int stone_worth = ring_kinds[kRingProtection].worth;
  // Food is worth 2 apiece, so 3 make 6. The ring mail's sum equals 100 * (9 - 5) + 10 * (table
  // value - 5) on top of the kind's worth, a lower armour value being better. A negative ring is
  // worth a flat 10, an unlearned one half, and a bad weapon stops at 0 instead of lowering the
  // total.
  struct Case {
    const char *what;
    int item_class, kind, count, hit, dam, armour;
    bool known;
    int worth;
  } cases[] = {
      {"food", ':', 0, 3, 0, 0, 0, false, 6},
      {"mace +1,+1", ')', kWeaponMace, 1, 1, 1, 0, true, weapon_kinds[kWeaponMace].worth * 7},
      {"ring mail", ']', kArmourRingMail, 1, 0, 0, 5, true,
       armour_kinds[kArmourRingMail].worth + 900 + 10 * armour_class_table[kArmourRingMail] - 550},
      {"known +2 protection", '=', kRingProtection, 1, 0, 0, 2, true, stone_worth + 200},
      {"unlearned +2 protection", '=', kRingProtection, 1, 0, 0, 2, false, (stone_worth + 200) / 2},
      {"-1 protection", '=', kRingProtection, 1, 0, 0, -1, true, 10},
      {"amulet", ',', 0, 1, 0, 0, 11, false, 1000},
      {"bad weapon", ')', kWeaponMace, 1, -9, -9, 0, true, 0},
  };
  for (const Case &c : cases) {
    hero.c.pack = nullptr;
    EntityRec item{};
    item.o.item_class = c.item_class;
    item.o.kind = c.kind;
    item.o.count = c.count;
    item.o.hit_bonus = c.hit;
    item.o.damage_bonus = c.dam;
    item.o.armour = c.armour;
    item.o.flags = c.known ? OF_KNOWN : 0;
    hero.c.pack = &item;
    EXPECT_EQ(value_pack_items(nullptr), c.worth) << c.what;
    // Valuing marks an item as known, except food and the Amulet.
    EXPECT_TRUE(has_flag(item.o.flags, OF_KNOWN) || c.item_class == ':' || c.item_class == ',')
        << c.what;
    // The pack points at a local of this loop, so it is emptied before that goes out of scope.
    hero.c.pack = nullptr;
  }
}

// Worths and amounts read from a saved game are summed within an int.
TEST_F(VictoryWorth, HugeWorthsAndGoldStopAtTheIntLimit) {
  int old_worth = potion_kinds[5].worth;
  // One stack alone comes to 1000 * 2^30, far past an int, and the second makes the running total
  // overflow as well. Both the product and the sum must stop at the limit.
  potion_kinds[5].worth = 1 << 30;
  potion_kinds[5].known = 1;
  EntityRec first{}, second{};
  for (EntityRec *item : {&first, &second}) {
    item->o.item_class = '!';
    item->o.kind = 5;
    item->o.count = 1000;
  }
  first.next = &second;
  hero.c.pack = &first;
  EXPECT_EQ(value_pack_items(nullptr), INT32_MAX);
  hero.c.pack = nullptr;
  potion_kinds[5].worth = old_worth;
  // Only 5 short of the limit, so the 16777216 pieces cannot fit.
  purse = INT32_MAX - 5;
  collect_gold(1 << 24);
  EXPECT_EQ(purse, INT32_MAX);
}

TEST_F(VictoryWorth, UnidentifiedPotionsCountHalfAndBecomeKnown) {
  EntityRec item{};
  item.o.item_class = '!';
  item.o.kind = 5;
  item.o.count = 3;
  potion_kinds[5].known = 0;
  hero.c.pack = &item;
  // The whole stack is multiplied first and then halved: with a worth of 5, three potions give 15
  // / 2 = 7, not 3 * 2 = 6. The halving must use the state before the kind becomes known, which is
  // why the second valuation gives the full amount.
  EXPECT_EQ(value_pack_items(nullptr), potion_kinds[5].worth * 3 / 2);
  EXPECT_EQ(potion_kinds[5].known, 1);
  EXPECT_EQ(value_pack_items(nullptr), potion_kinds[5].worth * 3);
  hero.c.pack = nullptr;
}

}  // namespace

namespace {

// The victory screen in a child process: the pack is valued, the log line and
// the winner's entry (with the deepest level) are written.
TEST_F(VictoryWorth, TheVictoryScreenScoresTheDeepestLevel) {
  testsupport::TempFolder folder;
  std::string log_path = folder.file("quarn5.log"), score_path = folder.file("quarn5.scr");
  // The block runs in a child process that show_victory_screen itself has to end with status 0.
  // Its changes to purse, depth and pack die with it, so the checks below rely on the two files
  // alone.
  EXPECT_EXIT(
      {
        log_file = fopen(log_path.c_str(), "a");
        score_file = fopen(score_path.c_str(), "w+");
        no_score = 0;
        snprintf(player_name, sizeof player_name, "winner");
        purse = 100;
        depth = 1;
        max_depth = 27;
        amulet = 1;
        static EntityRec amulet_item{};
        amulet_item.o.item_class = ',';
        amulet_item.o.pack_letter = 'a';
        hero.c.pack = &amulet_item;
        keys(" \r");
        show_victory_screen();
      },
      ::testing::ExitedWithCode(0), "");
  std::string log = folder.read("quarn5.log");
  EXPECT_NE(log.find(" 1100 winner 1 escaped with the Amulet [deepest level: 27]\n"),
            std::string::npos)
      << log;
  ScoreEntry list[kScoreEntries];
  read_scores_at(score_path, list);
  // The 100 in the purse and 1000 for the Amulet make 1100. The level is max_depth, 27, although
  // the hero stands on level 1.
  EXPECT_EQ(list[0].score, 1100);
  EXPECT_EQ(list[0].end_type, static_cast<uint32_t>(kEndWinner));
  EXPECT_EQ(list[0].level, 27);
  EXPECT_STREQ(list[0].name, "winner");
}

}  // namespace
