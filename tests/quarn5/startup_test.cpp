/*
 * Exercises the start-up helpers that turn outside text into settings: save paths, the home
 * folder, a seed, the user's name and printable text. Most tests run a table of inputs against
 * expected results and print the input or its length when one fails. choose_home_folder returns
 * its result through the globals save_path and home_folder, and the HOME and user name tests steer
 * their lookups through environment variables.
 */
#include <files.h>
#include <gtest/gtest.h>
#include <options.h>
#include <platform/platform.h>
#include <startup.h>
#include <user.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

TEST(NamedSavePath, KeepsTheWholeNameOrRefusesIt) {
  // "42-" and ".q5sav" around the name, and room for the temporary ".tmp".
  const size_t longest = NAME_MAX - 3 - 6 - 4;
  // Eighty equal characters before the one that differs: a builder that cut names at 80 would give
  // the first two cases the same save file.
  std::string shared(80, 'n');
  struct Case {
    std::string name;
    bool made;
  } cases[] = {
      {shared + "a", true},
      {shared + "b", true},
      {std::string(longest, 'n'), true},
      {std::string(longest + 1, 'n'), false},
      {std::string(2000, 'n'), false},
  };
  // With a NAME_MAX of 255, longest is 255 - 3 - 6 - 4 = 242, so 242 characters pass and 243 are
  // refused.
  for (const Case &c : cases) {
    // The old text shows that a refusal empties the path instead of leaving it as it was.
    char path[1024] = "old";
    EXPECT_EQ(make_named_save_path(c.name.c_str(), path, sizeof path), c.made) << c.name.size();
    EXPECT_EQ(std::string(path), c.made ? "./42-" + c.name + ".q5sav" : "") << c.name.size();
  }
}

TEST(NamedSavePath, StaysInTheWorkingFolder) {
  char path[1024];
  // The slashes and the newline become underscores. The dots may stay, since without a slash ".."
  // is only part of a file name.
  make_named_save_path("../../etc/x\n", path, sizeof path);
  EXPECT_STREQ(path, "./42-.._.._etc_x_.q5sav");
  make_named_save_path("bob", path, sizeof path);
  EXPECT_STREQ(path, "./42-bob.q5sav");
}

// The default save file lies in the home folder, or in the working folder
// when the home folder does not fit the path (never in a cut one).
TEST(HomeFolder, TooLongForTheSavePathFallsBackToTheWorkingFolder) {
  struct Case {
    std::string home;
    std::string save, home_kept;
  } cases[] = {
      {"/home/ann/", "/home/ann/quarn5.save", "/home/ann/"},
      {"", "quarn5.save", ""},
      {"/" + std::string(1011, 'h') + "/", "quarn5.save", ""},
  };
  named_game = false;
  for (const Case &c : cases) {
    // The longest home has 1013 characters; with the 11 of "quarn5.save" the path needs 1024 and a
    // terminator.
    choose_home_folder(c.home.c_str());
    EXPECT_EQ(std::string(save_path), c.save) << c.home.size();
    EXPECT_EQ(std::string(home_folder), c.home_kept) << c.home.size();
  }
  // A home folder the lookup cannot hold whole is not cut to another one.
  const char *old_home = getenv("HOME");
  std::string kept = old_home != nullptr ? old_home : "";
  std::string long_home = "/" + std::string(400, 'h');
  setenv("HOME", long_home.c_str(), 1);
  choose_home_folder(platform::lookup_home_folder());
  EXPECT_STREQ(save_path, "quarn5.save");
  setenv("HOME", kept.c_str(), 1);
}

TEST(SeedText, ReadsLikeAtoiWithinRange) {
  struct Case {
    const char *text;
    int32_t value;
  } cases[] = {
      {"7", 7},
      {"  -3", -3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"99999999999999999999", INT32_MAX},
      {"-99999999999999999999", INT32_MIN},
      {"4294967296", INT32_MAX},
  };
  // 4294967296 is 2 to the 32nd, which a plain cut to 32 bits would turn into 0; out of range
  // values stop at the nearest limit instead.
  for (const Case &c : cases) EXPECT_EQ(read_seed_text(c.text), c.value) << c.text;
}

TEST(UserName, LognameComesFirst) {
  setenv("LOGNAME", "logname-user", 1);
  setenv("USER", "user-user", 1);
  EXPECT_STREQ(lookup_user_name(), "logname-user");
  setenv("LOGNAME", std::string(200, 'q').c_str(), 1);
  EXPECT_EQ(std::string(lookup_user_name()), std::string(79, 'q'));
  unsetenv("LOGNAME");
  EXPECT_STRNE(lookup_user_name(), "");  // the system's name or a fallback
}

TEST(PrintableText, DropsControlCharactersAndStopsAtFifty) {
  char out[1024];
  // The literal is split because a hex escape takes in every hex digit after it: "\x01c" would be
  // one character and the c would be lost.
  copy_printable_text(out,
                      "a\tb\x01"
                      "c d",
                      sizeof out);
  EXPECT_STREQ(out, "abc d");
  copy_printable_text(out, std::string(80, 'z').c_str(), sizeof out);
  EXPECT_EQ(std::string(out), std::string(50, 'z'));
  // The buffer's size limits the copy as well as the fifty: four bytes hold three characters and
  // the terminator.
  char small[4];
  copy_printable_text(small, "abcdef", sizeof small);
  EXPECT_STREQ(small, "abc");
}

}  // namespace
