#include <gtest/gtest.h>
#include <options.h>
#include <startup.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

TEST(NamedSavePath, UsesTheFirstEightyCharactersOfTheName) {
  std::string name(200, 'n');
  char path[1024];
  make_named_save_path(name.c_str(), path, sizeof path);
  EXPECT_EQ(std::string(path), "./42-" + std::string(80, 'n') + ".q5sav");
}

TEST(NamedSavePath, StaysInTheWorkingFolder) {
  char path[1024];
  make_named_save_path("../../etc/x\n", path, sizeof path);
  EXPECT_STREQ(path, "./42-.._.._etc_x_.q5sav");
  make_named_save_path("bob", path, sizeof path);
  EXPECT_STREQ(path, "./42-bob.q5sav");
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
  copy_printable_text(out,
                      "a\tb\x01"
                      "c d",
                      sizeof out);
  EXPECT_STREQ(out, "abc d");
  copy_printable_text(out, std::string(80, 'z').c_str(), sizeof out);
  EXPECT_EQ(std::string(out), std::string(50, 'z'));
  char small[4];
  copy_printable_text(small, "abcdef", sizeof small);
  EXPECT_STREQ(small, "abc");
}

}  // namespace
