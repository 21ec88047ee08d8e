// The score file, its listing and the log.
#include <endings.h>
#include <files.h>
#include <item_kinds.h>
#include <levels.h>
#include <scores.h>
#include <scrambler.h>

#include <fcntl.h>
#include <platform/files.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

// Fixture that gives the globals behind the listing and the log fixed values before each test. The
// depth and the deepest depth are both 3, so the expected texts can all say level 3.
class Scores : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first test leaves no_score true when it ends, so the flags have to be cleared again here
    // or later tests would only show the list.
    no_score = false;
    wizard_mode = false;
    depth = 3;
    max_depth = 3;
    hero.stats.level = 2;
    purse = 0;
    snprintf(player_name, sizeof player_name, "%s", "tester");
  }
  // Gives each slot zero values, so a score of 0 after a read means that nothing was put in that
  // slot.
  static void noise(ScoreEntry table[kScoreEntries]) {
    for (int i = 0; i < kScoreEntries; i++) table[i] = ScoreEntry{};
  }
  // The listing update_top_ten prints for `file`, which it closes.
  static std::string enter(FILE *file, int amount, int ending, int killer) {
    // The stream is passed through the global score_file, and the caller must not use or close it
    // after this call.
    score_file = file;
    testing::internal::CaptureStdout();
    update_top_ten(amount, ending, killer);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Scores, AFirstGameLeavesOneRealEntry) {
  // mkstemp writes the chosen name over the X's, so this has to be a writable array; the test
  // later reopens and removes the file by that name.
  char path[] = "/tmp/q3scoresXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The file is still empty here, so the listing has to cope with a table that cannot be read yet.
  // Killer 'a' must come out as "an arrow", article included.
  std::string shown = enter(fdopen(fd, "w+"), 120, kEndDeath, 'a');
  EXPECT_NE(shown.find("1\t120\ttester: killed on level 3 by an arrow.\n"), std::string::npos)
      << shown;
  FILE *file = fopen(path, "r");
  fseek(file, 0, SEEK_END);
  // After the seek to the end, ftell gives the file's length in bytes. The rewind that follows is
  // needed before the table can be read.
  EXPECT_EQ(ftell(file), 1980);
  rewind(file);
  ScoreEntry table[kScoreEntries];
  noise(table);
  ASSERT_EQ(read_score_table(file, table), platform::ScoreRead::whole);
  fclose(file);
  EXPECT_EQ(table[0].score, 120);
  EXPECT_STREQ(table[0].name, "tester");
  for (int i = 1; i < kScoreEntries; i++) EXPECT_EQ(table[i].score, 0);
  // A tie goes below the older entry; a quit names no killer.
  snprintf(player_name, sizeof player_name, "%s", "second");
  // Mode "r+" keeps the first game's entry; "w+" would empty the file and there would be no tie to
  // settle.
  shown = enter(fopen(path, "r+"), 120, kEndQuit, 0);
  EXPECT_NE(shown.find("1\t120\ttester: killed"), std::string::npos) << shown;
  EXPECT_NE(shown.find("2\t120\tsecond: quit on level 3.\n"), std::string::npos) << shown;
  // Without scoring the list is only shown.
  no_score = true;
  // A score of 500 would head the list if it were entered, so its absence from the output shows
  // that the table was left alone.
  shown = enter(fopen(path, "r+"), 500, kEndDeath, 'K');
  EXPECT_EQ(shown.find("500"), std::string::npos) << shown;
  remove(path);
}

TEST_F(Scores, AnEndingWaitsForAnotherGamesLock) {
  char path[] = "/tmp/q3lockXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child takes the lock and reports through the pipe, so the parent does not start its clock
  // until the lock is known to be held.
  pid_t other = fork();
  if (other == 0) {
    // Another game: holds the first byte for a while.
    int own = open(path, O_RDWR);
    bool locked = platform::lock_file(own);
    // Sending the result lets a failed lock stop the parent at its check for 'y' instead of
    // showing up as a wait that was too short.
    char c = locked ? 'y' : 'n';
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which must not
    // run twice. Status 2 would reach the parent's waitpid check.
    if (write(ready[1], &c, 1) != 1) _exit(2);
    usleep(400 * 1000);
    platform::unlock_file(own);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  auto start = std::chrono::steady_clock::now();
  std::string shown = enter(fdopen(fd, "w+"), 77, kEndQuit, 0);
  auto waited = std::chrono::steady_clock::now() - start;
  // The child sleeps 400 ms after its report, and the parent starts timing slightly later, so the
  // bound is 300 ms to leave room for that gap.
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_NE(shown.find("1\t77\ttester: quit on level 3.\n"), std::string::npos) << shown;
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_EQ(status, 0);
  close(ready[0]);
  close(ready[1]);
  remove(path);
}

TEST_F(Scores, DamagedEntriesAreDroppedAndTheRestKept) {
  ScoreEntry table[kScoreEntries];
  noise(table);
  for (int i = 0; i < 3; i++) {
    table[i].score = 300 - i;
    snprintf(table[i].name, sizeof table[i].name, "p%d", i);
    table[i].ending = kEndQuit;
  }
  // This entry is dropped and the next moves up, which is why score 298 is expected at index 1 and
  // 0 at index 2.
  table[1].ending = 7;  // no such ending
  memset(table[2].name, 'x', sizeof table[2].name);  // unterminated
  // The escape character is read back as the two characters "^[". Three x's, those two and 74 more
  // x's make 79 characters, so the tail is cut to leave room for the terminator.
  table[2].name[3] = '\x1b';
  FILE *file = tmpfile();
  ASSERT_TRUE(write_score_table(file, table));
  rewind(file);
  ScoreEntry back[kScoreEntries];
  noise(back);
  ASSERT_EQ(read_score_table(file, back), platform::ScoreRead::whole);
  EXPECT_EQ(back[0].score, 300);
  EXPECT_EQ(back[1].score, 298);
  EXPECT_EQ(std::string(back[1].name), "xxx^[" + std::string(74, 'x'));
  EXPECT_EQ(back[2].score, 0);
  // A foreign header leaves the list empty, and the file is not this
  // game's to write.
  rewind(file);
  char header[100] = "Q36 3\n";
  // The header is scrambled like a real one, so it is its text that gets it refused. Only these
  // 100 bytes are overwritten; the entries after them stay.
  scramble_block(header, sizeof header);
  fwrite(header, 1, sizeof header, file);
  rewind(file);
  // The array still holds 300 from the first read, so without this the check for an empty list
  // would fail.
  noise(back);
  EXPECT_EQ(read_score_table(file, back), platform::ScoreRead::damaged);
  EXPECT_EQ(back[0].score, 0);
  fclose(file);
}

TEST_F(Scores, TheLogLine) {
  char path[] = "/tmp/q3logXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  struct Case {
    int ending, killer;
    const char *tail;
  } cases[] = {
      {kEndDeath, 'a', "tester 2 killed by an arrow on level 3\n"},
      {kEndDeath, 'K', "tester 2 killed by a kobold on level 3\n"},
      {kEndQuit, 0, "tester 2 quit on level 3\n"},
      {kEndWin, 0, "tester 2 escaped with the Amulet [deepest level: 3]\n"},
  };
  for (const Case &c : cases) {
    // Mode "w" empties the file for each case, so the first line read back belongs to this case.
    // The stream must be opened anew because write_log_line leaves log_file null.
    log_file = fopen(path, "w");
    purse = 15;
    write_log_line(c.ending, c.killer);
    EXPECT_EQ(log_file, nullptr);
    FILE *file = fopen(path, "r");
    char line[200] = "";
    ASSERT_NE(fgets(line, sizeof line, file), nullptr);
    fclose(file);
    std::string text = line;
    // The spaces on both sides make 15 match as a whole field and not as part of a longer number.
    EXPECT_NE(text.find(" 15 "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - strlen(c.tail)), c.tail) << text;
  }
  remove(path);
}

TEST_F(Scores, WorthsAtTheEnd) {
  struct Case {
    int cls, kind, count, hit, damage, value;
    int32_t worth;
  } cases[] = {
      {kWeapon, 0, 1, 1, 1, 0, 168},   {kRing, kRingProtection, 1, 0, 0, -1, 50},
      {kArmour, 1, 1, 0, 0, 6, 330},   {kFood, 0, 3, 0, 0, 0, 6},
      {kPotion, 5, 2, 0, 0, 0, 260},   {kStick, 0, 1, 0, 0, 4, 200},
      {kAmulet, 0, 1, 0, 0, 0, 1000},  {kWeapon, 3, 30, 0, 0, 0, 30},
  };
  // Worth grows with the count for stacked things: 3 rations give 6, 2 potions of kind 5 give 260,
  // and 30 weapons of kind 3 give 30.
  for (const Case &c : cases) {
    ItemRec item{};
    item.cls = c.cls;
    item.kind = c.kind;
    item.count = c.count;
    item.hit_bonus = c.hit;
    item.dmg_bonus = c.damage;
    item.value = c.value;
    EXPECT_EQ(item_worth(&item), c.worth) << static_cast<char>(c.cls) << c.kind;
  }
  // Working out the worth of a potion also marks its kind as known, here kind 5 from the table
  // above.
  EXPECT_TRUE(potion_known[5]);
}

}  // namespace
