// The scrambler, the score list's file and insertion, the log line, the
// names of what killed the hero, and the save file's header and prompts.
#include <advanced/scrambler.h>
#include <endings.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <save.h>
#include <scores.h>
#include <startup.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vers.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "game_screen.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// A file of the temporary folder opened for reading and writing.
int open_file(const TempFolder &folder, const std::string &name) {
  // An existing file is emptied, so a name can be used again from one case to the next. The caller
  // closes the descriptor.
  return open(folder.file(name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
}

// Writes `plain` in one call for each size given and returns the raw bytes of the file. The sizes
// together must not go beyond the end of `plain`.
std::string scrambled_file(const std::vector<size_t> &calls, const std::string &plain) {
  TempFolder folder;
  int fd = open_file(folder, "f");
  size_t at = 0;
  for (size_t n : calls) {
    EXPECT_EQ(write_scrambled_bytes(plain.data() + at, n, fd), static_cast<int>(n));
    at += n;
  }
  close(fd);
  return folder.read("f");
}

// strlen stops at the first zero, so the full length also proves that the key holds none. A zero
// key byte would leave its text byte unchanged under the exclusive or.
TEST(Scrambler, KeyIsFortyBytesNoneZero) { EXPECT_EQ(strlen(scramble_key), kScrambleKeyLength); }

TEST(Scrambler, KeyPositionRestartsPerCallAndCarriesAcrossChunks) {
  std::string plain(2500, 'x');
  // The bytes vary along the text, so a byte taken from the wrong place is likely to show.
  for (size_t i = 0; i < plain.size(); i++) plain[i] = static_cast<char>(i * 7);
  struct Case {
    std::vector<size_t> calls;
    size_t byte;          // a byte of the file
    size_t key_position;  // the key byte it was combined with
  } cases[] = {
      {{41}, 40, 0},       // the 41st byte wraps to key byte 0
      {{20, 20}, 20, 0},   // a second call starts again
      {{40}, 20, 20},      // one call goes on
      {{2500}, 1024, 24},  // the second chunk goes on at 1024 mod 40
      {{2500}, 2048, 8},   // and the third at 2048 mod 40
  };
  for (const Case &c : cases) {
    size_t total = 0;
    for (size_t n : c.calls) total += n;
    std::string file = scrambled_file(c.calls, plain.substr(0, total));
    ASSERT_EQ(file.size(), total);
    EXPECT_EQ(file[c.byte], static_cast<char>(plain[c.byte] ^ scramble_key[c.key_position]))
        << c.byte;
  }
  // The same forty bytes differ between one call and two, so a reader has to use the same piece
  // sizes as the writer.
  EXPECT_NE(scrambled_file({20, 20}, plain.substr(0, 40)),
            scrambled_file({40}, plain.substr(0, 40)));
}

TEST(Scrambler, WritesGoOutInChunksOf1024) {
  // Each write on a packet socket arrives as one packet of its own size.
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  // Nobody reads until the whole write is done, so the socket's buffer has to hold the three
  // packets or the write would block.
  int buffer_size = 1 << 16;
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &buffer_size, sizeof buffer_size);
  std::string plain(2500, 'q');
  EXPECT_EQ(write_scrambled_bytes(plain.data(), plain.size(), ends[0]), 2500);
  // With the writing end closed, read returns 0 after the last packet and the loop below ends.
  close(ends[0]);
  std::vector<ssize_t> chunks;
  char packet[4096];
  for (ssize_t n; (n = read(ends[1], packet, sizeof packet)) > 0;) chunks.push_back(n);
  close(ends[1]);
  EXPECT_EQ(chunks, (std::vector<ssize_t>{1024, 1024, 452}));
}

TEST(Scrambler, ReadsBackAndShortReadsUnscrambleWhatCame) {
  TempFolder folder;
  int fd = open_file(folder, "f");
  // An empty write succeeds and adds nothing, so the file still begins with the ten digits written
  // next.
  EXPECT_EQ(write_scrambled_bytes("", 0, fd), 0);
  const char text[11] = "0123456789";
  ASSERT_EQ(write_scrambled_bytes(text, 10, fd), 10);
  lseek(fd, 0, SEEK_SET);
  // The digits are written without their terminator; the zeros already in the buffer end the
  // string for the comparison.
  char back[80] = {};
  // Asking for 80 bytes when ten are left is no error: the ten are unscrambled and counted. The
  // next read gives 0 for the end of the file.
  EXPECT_EQ(read_scrambled_bytes(back, sizeof back, fd), 10);
  EXPECT_STREQ(back, text);
  EXPECT_EQ(read_scrambled_bytes(back, sizeof back, fd), 0);
  close(fd);
}

ScoreEntry entry(uint32_t score, const char *name) {
  ScoreEntry e{};
  e.score = score;
  snprintf(e.name, sizeof e.name, "%s", name);
  return e;
}

// insert_score_entry returns 1 when the entry got in and 0 when it did not. Two table lengths are
// tried, so the function must go by the length it is given.
TEST(Scores, InsertionKeepsTheTableBestFirst) {
  for (int entries : {10, 20}) {
    SCOPED_TRACE(entries);
    std::vector<ScoreEntry> table(entries);
    // The scores fall in steps of ten from 1000, so the last is 910 in a table of ten and 810 in
    // one of twenty.
    for (int i = 0; i < entries; i++) table[i] = entry(1000u - 10u * i, "old");
    uint32_t last = table[entries - 1].score;
    // Equal to the last: goes in above it and pushes it out.
    EXPECT_EQ(insert_score_entry(table.data(), entries, "new", last, 3, 0, 5, -9, 1,
                                 "averylonghostname", "longusername"),
              1);
    EXPECT_STREQ(table[entries - 1].name, "new");
    // Names that are too long are cut to their field. They are compared by bytes because a field
    // filled to its end need not have a zero after it.
    EXPECT_EQ(memcmp(table[entries - 1].host, "averylong", 9), 0);
    EXPECT_EQ(memcmp(table[entries - 1].user, "longuser", 8), 0);
    EXPECT_EQ(table[entries - 1].killer, -9);
    // Lower than every entry: not entered.
    EXPECT_EQ(insert_score_entry(table.data(), entries, "low", last - 1, 0, 0, 1, 0, 0, "", ""), 0);
    // The best: on top, everything else one place down.
    EXPECT_EQ(insert_score_entry(table.data(), entries, "top", 5000, 0, 2, 9, 0, 0, "h", "u"), 1);
    EXPECT_STREQ(table[0].name, "top");
    EXPECT_EQ(table[1].score, 1000u);
    // The top entry pushes "new" out at the bottom, and the old last but one takes its place: 920
    // in the table of ten.
    EXPECT_EQ(table[entries - 1].score, last + 10);
  }
}

// Writes one raw piece, scrambled, as the game writes a piece.
void write_piece(int fd, const void *bytes, size_t size) {
  ASSERT_EQ(write_scrambled_bytes(bytes, size, fd), static_cast<int>(size));
}

// Writes an entry piece by piece, past the checks that an entry made by the game would go through.
// The name's length is given separately, so that a name can fill its field and leave no
// terminator.
void write_raw_entry(int fd, const char *name, size_t name_bytes, const char *text) {
  char name_piece[kScoreNameSize] = {};
  memcpy(name_piece, name, name_bytes);
  write_piece(fd, name_piece, sizeof name_piece);
  // Each piece is written in a call of its own, since the key starts again with every call.
  write_piece(fd, "host\0\0\0\0\0", kScoreHostSize);
  write_piece(fd, "user\0\0\0\0", kScoreUserSize);
  char text_piece[kScoreTextSize] = {};
  snprintf(text_piece, sizeof text_piece, "%s", text);
  write_piece(fd, text_piece, sizeof text_piece);
}

TEST(Scores, DamagedEntriesAreDroppedAndTheGoodOnesKept) {
  TempFolder folder;
  int fd = open_file(folder, "scores");
  std::string long_name(kScoreNameSize, 'A');
  // The numbers are score, reason, level, class, killer and quest. The bad entries below that have
  // six numbers each spoil one thing, so each check has to work by itself: class 12, quest 16,
  // reason 4, or a score too large.
  write_raw_entry(fd, "first", 5, " 900 0 3 1 -9 2 \n");
  write_raw_entry(fd, long_name.data(), kScoreNameSize, " 800 0 3 1 -9 2 \n");  // unterminated
  write_raw_entry(fd, "badclass", 8, " 700 1 3 12 0 2 \n");
  write_raw_entry(fd, "badquest", 8, " 700 2 3 1 0 16 \n");
  write_raw_entry(fd, "badreason", 9, " 700 4 3 1 0 2 \n");
  write_raw_entry(fd, "words", 5, " many points \n");
  write_raw_entry(fd, "huge", 4, " 99999999999 1 3 1 0 2 \n");  // beyond 32 bits
  write_raw_entry(fd, "second", 6, " 600 1 4 2 0 3 \n");
  write_piece(fd, "short", 5);  // the file ends inside an entry
  lseek(fd, 0, SEEK_SET);
  ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  // The two good entries are the first and the last complete ones, so the reader has to step over
  // the damaged ones without losing its place, and close the gap in the table.
  EXPECT_EQ(read_score_entries(fd, table), 2);
  EXPECT_STREQ(table[0].name, "first");
  EXPECT_EQ(table[0].killer, -9);
  EXPECT_STREQ(table[1].name, "second");
  EXPECT_EQ(table[1].score, 600u);
  EXPECT_EQ(table[1].level, 4);
  // The places not filled keep the zero score from fill_score_table.
  for (int i = 2; i < kScoreEntries; i++) EXPECT_EQ(table[i].score, 0u);
  close(fd);
}

TEST(Scores, AWrittenTableReadsBackWhole) {
  TempFolder folder;
  int fd = open_file(folder, "scores");
  ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  // This score is above the largest signed 32-bit number, so it comes back right only if it is
  // written and read as unsigned.
  insert_score_entry(table, kScoreEntries, "Hero", 4000000000u, 5, 2, 12, 0, 8, "host", "me");
  ASSERT_TRUE(write_score_entries(fd, table));
  EXPECT_EQ(lseek(fd, 0, SEEK_END), 1970);
  lseek(fd, 0, SEEK_SET);
  ScoreEntry back[kScoreEntries];
  fill_score_table(back);
  // Empty places are in the file too, as its size shows, but they do not count as entries.
  EXPECT_EQ(read_score_entries(fd, back), 1);
  EXPECT_EQ(back[0].score, 4000000000u);
  EXPECT_STREQ(back[0].name, "Hero");
  EXPECT_EQ(back[0].class_index, 8);
  EXPECT_EQ(back[0].quest, 5);
  close(fd);
}

TEST(Scores, FillerDrawsFollowTheListsGenerator) {
  score_seed = 1;
  // From seed 1 this is 24958 halved, 12479, which the mask of 14 bits leaves as it is.
  EXPECT_EQ(draw_score_filler(), ((11109 + 13849) >> 1) & 0x3FFF);
  // A negative seed must not give a negative draw: the result stays between 0 and 16383.
  score_seed = -1;
  int32_t value = draw_score_filler();
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 16383);
}

TEST(Endings, DescribesWhatKilledTheHero) {
  const std::pair<int16_t, const char *> cases[] = {
      {-16, "a fall"},   {-9, "drowning"}, {-21, "strange death"}, {126, "a strange monster"},
      {0, "an unknown"},
  };
  for (auto [cause, text] : cases) EXPECT_STREQ(describe_killer(cause), text) << cause;
}

TEST(Scores, LogLineNamesTheEnding) {
  GameScreen screen;
  snprintf(player_name, sizeof player_name, "%s", "Hero");
  class_choice = -1;  // no choice pending: the hero's own class, a fighter
  hero.class_index = 0;
  hero.stats.level = 3;
  depth = 4;
  max_depth = 6;
  quest_relic = 2;
  char line[512];
  ASSERT_TRUE(format_log_line(line, sizeof line, 1234, 1500, 1, 0));
  // After the time and the score come the name, level, class, depth, deepest depth and relic. The
  // ending is chosen by the reason: 1 for quitting, 0 for being killed, where the cause gives the
  // last words.
  EXPECT_STREQ(line, "1234 1500 Hero 3 fighter 4 6 2 0 quit\n");
  ASSERT_TRUE(format_log_line(line, sizeof line, 1234, 10, 0, -9));
  EXPECT_STREQ(line, "1234 10 Hero 3 fighter 4 6 2 0 killed by drowning\n");
  // Reason 3 has no ending to write, so the call reports failure.
  EXPECT_FALSE(format_log_line(line, sizeof line, 1234, 10, 3, 0));
}

TEST(Endings, DeathAndVictoryAreLoggedAndEndWithStatusZero) {
  struct Case {
    bool victory;
    const char *keys;  // the prompts' answers
    const char *ending;
  } cases[] = {
      {false, "\r", " 0 killed by drowning\n"},
      {true, " ", " 0 escaped\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ending);
    TempFolder folder;
    const std::string log = folder.file("game.log");
    // The block runs in a child process, because these screens end the program. The globals it
    // sets do not reach the parent; the log file is what carries the result across.
    EXPECT_EXIT(
        {
          GameScreen screen;
          hero.stats.exp = 1000;
          purse = 3000;
          score_fd = -1;
          no_record = false;
          log_file = fopen(log.c_str(), "a");
          GameScreen::keys(c.keys);
          if (c.victory) show_victory_screen();
          show_death_screen(-9);
        },
        ::testing::ExitedWithCode(0), "");
    std::string line = folder.read("game.log");
    // The length is checked first, because substr would be given a start far outside a line that
    // is too short.
    ASSERT_GE(line.size(), strlen(c.ending));
    EXPECT_EQ(line.substr(line.size() - strlen(c.ending)), c.ending);
    // A death scores the experience alone; a victory adds the purse.
    EXPECT_NE(line.find(c.victory ? " 4000 " : " 1000 "), std::string::npos) << line;
  }
}

// Writes a save file's header with the given version and size line.
void write_header(const TempFolder &folder, const char *version, size_t version_size,
                  const char *size_line) {
  // A version_size below the full length makes a header whose size line begins too early.
  int fd = open_file(folder, "game.sav");
  write_piece(fd, version, version_size);
  char line[80] = {};
  snprintf(line, sizeof line, "%s", size_line);
  write_piece(fd, line, sizeof line);
  close(fd);
}

TEST(Save, HeaderChecks) {
  TempFolder folder;
  // This has the same length as the real version text, so only the comparison of the bytes can
  // tell them apart.
  char other[34] = "@(#)vers\t7.6 (Vesk Hold) 07/07/86";
  struct Case {
    const char *what;
    const char *version;
    size_t version_size;
    const char *size_line;
    SaveHeader expected;
  } cases[] = {
      {"good", kVersionText, sizeof kVersionText, "30 x 100\n", SaveHeader::good},
      {"other version", other, sizeof other, "24 x 80\n", SaveHeader::out_of_date},
      {"short version", kVersionText, 10, "", SaveHeader::out_of_date},
      {"no size line", kVersionText, sizeof kVersionText, "lines", SaveHeader::out_of_date},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    write_header(folder, c.version, c.version_size, c.size_line);
    int fd = open(folder.file("game.sav").c_str(), O_RDONLY);
    int lines = 0, cols = 0;
    EXPECT_EQ(read_save_header(fd, &lines, &cols), c.expected);
    if (c.expected == SaveHeader::good) {
      EXPECT_EQ(lines, 30);
      EXPECT_EQ(cols, 100);
    }
    close(fd);
  }
  folder.write("empty", "");
  int fd = open(folder.file("empty").c_str(), O_RDONLY);
  // An empty file is treated like one of another version and not as an error of its own.
  int lines = 0, cols = 0;
  EXPECT_EQ(read_save_header(fd, &lines, &cols), SaveHeader::out_of_date);
  close(fd);
}

TEST(Save, FrameWritesTheHeaderThenTheState) {
  TempFolder folder;
  // The size is not the usual one, so the header must take it from the screen in use.
  GameScreen screen(30, 100);
  int fd = open_file(folder, "game.sav");
  EXPECT_TRUE(store_game_file(fd));
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  int lines = 0, cols = 0;
  EXPECT_EQ(read_save_header(fd, &lines, &cols), SaveHeader::good);
  EXPECT_EQ(lines, 30);
  EXPECT_EQ(cols, 100);
  close(fd);
  // The header is 34 + 80 bytes; anything beyond it is the state.
  EXPECT_GT(folder.read("game.sav").size(), 34u + 80u);
}

class SaveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    named_game = false;
    hero.stats.hp = 10;
    // The save path points into the temporary folder, so answering "y" cannot touch a file
    // elsewhere.
    snprintf(save_path, sizeof save_path, "%s", folder.file("game.sav").c_str());
  }
  // "n", then the name typed at "File name: ", then `after`.
  static void answer_with_name(const std::string &name, const std::string &after) {
    std::string keys = "n";
    keys += name;
    keys += after;
    GameScreen::keys(keys);
  }
  static std::string top_line() { return GameScreen::text(0, message_window); }
  // No save file nor temporary file is left at `name`.
  void expect_no_file(const std::string &name) const {
    EXPECT_FALSE(folder.exists(name)) << name;
    EXPECT_FALSE(folder.exists(name + ".tmp")) << name;
  }
  TempFolder folder;
  GameScreen screen;
};

TEST_F(SaveCommand, AsksForTheFileAndSaves) {
  // Escape at the question cancels, the question left on the line.
  GameScreen::keys("\x1b");
  EXPECT_FALSE(save_command());
  EXPECT_EQ(top_line(), "Save file (" + folder.file("game.sav") + ")?");
  // "n" asks for another name; escape there cancels.
  GameScreen::keys("n\x1b");
  EXPECT_FALSE(save_command());
  // Escape at the name clears the line, unlike escape at the first question, which leaves it
  // standing.
  EXPECT_EQ(top_line(), "");
  expect_no_file("game.sav");
  // "y" replaces the file asked about.
  folder.write("game.sav", "older save");
  GameScreen::keys("y");
  EXPECT_TRUE(save_command());
  // More than the header's 114 bytes, so the ten bytes of the older save were replaced by a real
  // one.
  EXPECT_GT(folder.read("game.sav").size(), 114u);
  EXPECT_FALSE(folder.exists("game.sav.tmp"));
  // A typed name saves to a new file and becomes the save path.
  std::string other = folder.file("other.sav");
  answer_with_name(other, "\r");
  EXPECT_TRUE(save_command());
  EXPECT_GT(folder.read("other.sav").size(), 114u);
  // The typed name is what the next save would offer.
  EXPECT_STREQ(save_path, other.c_str());
}

TEST_F(SaveCommand, ATypedNameNeverReplacesAFile) {
  folder.write("taken", "keep me");
  // The refusal, once seen, asks for the name again; escape gives up.
  answer_with_name(folder.file("taken"), "\r \x1b");
  EXPECT_FALSE(save_command());
  EXPECT_EQ(folder.read("taken"), "keep me");
  EXPECT_FALSE(folder.exists("taken.tmp"));
  // The same refusal, but this time a free name follows, so one command can fail and then succeed
  // without being given again.
  std::string then_free = "\r ";
  then_free += folder.file("free");
  then_free += "\r";
  answer_with_name(folder.file("taken"), then_free);
  EXPECT_TRUE(save_command());
  EXPECT_EQ(folder.read("taken"), "keep me");
  EXPECT_TRUE(folder.exists("free"));
}

TEST_F(SaveCommand, ASaveThatCannotBeWrittenKeepsTheOldFile) {
  struct Case {
    const char *what;
    // A limit of 50 bytes stops the write inside the 114 bytes of the header; 2000 lets the header
    // through and stops it in the state, which is larger than that.
    rlim_t file_size_limit;
  } cases[] = {
      {"the header cannot be written", 50},
      {"the state cannot be written", 2000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("game.sav", "older save");
    struct rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered, because a process without special rights cannot raise its
    // hard limit again.
    small.rlim_cur = c.file_size_limit;
    // Going over the limit normally kills the process with this signal. When it is ignored, the
    // write fails with an error instead, which is the case to be tested.
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    GameScreen::keys("y");
    // The result is kept and checked later, so that the limit and the signal are back to normal
    // before a failed check prints anything.
    bool saved = save_command();
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(top_line(), "Cannot create save file.");
    // The old save survives because the new one is not put in its place until it is complete.
    EXPECT_EQ(folder.read("game.sav"), "older save");
    EXPECT_FALSE(folder.exists("game.sav.tmp"));
    // With room again the next save goes through.
    GameScreen::keys("y");
    EXPECT_TRUE(save_command());
    EXPECT_GT(folder.read("game.sav").size(), 2000u);
  }
}

}  // namespace
