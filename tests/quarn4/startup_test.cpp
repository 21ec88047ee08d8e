/*
 * Checks the helpers that turn outside text into values the game can use: a save path from a
 * player's name, a seed, the user's name and home folder, and printable text. Most cases probe
 * limits, where input is cut, clamped or refused. The environment tests change variables of the
 * test process itself, and the helpers read them at each call. Only the room lookup needs the game
 * fixture, since it works on the rooms and map flags.
 */
#include <gtest/gtest.h>
#include <options.h>
#include <squares.h>
#include <startup.h>
#include <user.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "fixture.h"

namespace {

TEST(NamedSavePath, StaysInTheWorkingFolder) {
  char path[256];
  ASSERT_TRUE(make_named_save_path("../../etc/x\n", path, sizeof path));
  // Slashes and the newline become underscores; the dots may stay, as without a slash they cannot
  // leave the folder.
  EXPECT_STREQ(path, "./42-.._.._etc_x_.q4sav");
  ASSERT_TRUE(make_named_save_path("bob", path, sizeof path));
  EXPECT_STREQ(path, "./42-bob.q4sav");
}

TEST(NamedSavePath, TooLongForTheSavePathIsRefused) {
  char path[256];
  EXPECT_TRUE(make_named_save_path(std::string(79, 'n').c_str(), path, sizeof path));
  // The path needs 5 + 79 + 6 characters and a terminator, 91 bytes.
  EXPECT_FALSE(make_named_save_path(std::string(79, 'n').c_str(), path, 80));
}

TEST(SeedText, ReadsANumberWithinRange) {
  struct Case {
    const char *text;
    int32_t value;
  } cases[] = {
      {"7", 7},
      {"  -3", -3},
      {"0", 0},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"99999999999999999999", INT32_MAX},
      {"-99999999999999999999", INT32_MIN},
      {"4294967296", INT32_MAX},
  };
  // 4294967296 is 2 to the 32nd: cut to 32 bits it would give 0, so clamping must come before
  // narrowing.
  for (const Case &c : cases) EXPECT_EQ(read_seed_text(c.text), c.value) << c.text;
}

TEST(UserName, LognameFirstForTheGamesUser) {
  setenv("LOGNAME", "logname-user", 1);
  setenv("USER", "user-user", 1);
  EXPECT_STREQ(lookup_user_name(kUserNumber), "logname-user");
  setenv("LOGNAME", std::string(200, 'q').c_str(), 1);
  EXPECT_EQ(std::string(lookup_user_name(kUserNumber)), std::string(79, 'q'));
  EXPECT_STREQ(lookup_user_name(7), "someone");
  unsetenv("LOGNAME");
  EXPECT_STRNE(lookup_user_name(kUserNumber), "");
}

TEST(HomeFolder, DropsOneTrailingSlash) {
  const char *old = getenv("HOME");
  // Copied because setenv may invalidate the pointer from getenv.
  std::string saved = old != nullptr ? old : "";
  setenv("HOME", "/home/ann/", 1);
  EXPECT_STREQ(lookup_home_folder(), "/home/ann");
  setenv("HOME", "/home/bob", 1);
  EXPECT_STREQ(lookup_home_folder(), "/home/bob");
  setenv("HOME", std::string(400, 'h').c_str(), 1);
  EXPECT_EQ(std::string(lookup_home_folder()), std::string(259, 'h'));
  setenv("HOME", saved.c_str(), 1);
}

TEST(PrintableText, KeepsPrintablesAndBlanksUpToFifty) {
  char out[80];
  copy_printable_text(out,
                      "a\tb\x01"
                      "c d\xe9",
                      sizeof out);
  // The tab, the control character and the non-ASCII byte are dropped, while the space stays.
  EXPECT_STREQ(out, "abc d");
  copy_printable_text(out, std::string(70, 'z').c_str(), sizeof out);
  EXPECT_EQ(std::string(out), std::string(50, 'z'));
  char small[4];
  copy_printable_text(small, "abcdef", sizeof small);
  EXPECT_STREQ(small, "abc");
}

using RoomLookup = q4test::Game;

TEST_F(RoomLookup, RoomsThenPassagesElseNone) {
  EXPECT_EQ(find_room_at(GridPos{10, 5}), &rooms[0]);  // the wall belongs to the room
  EXPECT_EQ(find_room_at(GridPos{30, 15}), &rooms[0]);
  int square = square_index(40, 3);
  // The low bits hold the passage number, here 4.
  map_flags[square] = SQ_PASSAGE | 4;
  EXPECT_EQ(find_room_at(GridPos{40, 3}), &passages[4]);
  map_flags[square] = SQ_PASSAGE | 15;  // no passage has that number
  EXPECT_EQ(find_room_at(GridPos{40, 3}), nullptr);
  message_position = 0;
  EXPECT_EQ(find_room_at(GridPos{60, 20}), nullptr);
  // The message gives y before x.
  EXPECT_EQ(row(0), "In some bizarre place (20, 60)");
}

}  // namespace
