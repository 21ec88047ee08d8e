// Named games and the screen size.
#include <gtest/gtest.h>
#include <startup.h>

#include <string>

namespace {

// Checks how a name given for a game becomes a save path and a player name, and how a terminal's
// size becomes the size the game uses. In the path, slashes, backslashes and control characters
// turn into underscores; the player name keeps the slashes and shows an escape as a caret pair.
// Results land in globals, which the tests partly set back for those that follow.
struct NamedCase {
  std::string name;
  const char *save;
  const char *player;
  bool named;
};

TEST(NamedGame, TheSaveFileStaysInTheWorkingFolder) {
  const NamedCase cases[] = {
      {"Fred", "./42-Fred.aq7sav", "Fred", true},
      {"../../etc/x", "./42-.._.._etc_x.aq7sav", "../../etc/x", true},
      {"a\\b", "./42-a_b.aq7sav", "a\\b", true},
      {"bad\x1b[2Jname", "./42-bad_[2Jname.aq7sav", "bad^[[2Jname", true},
      {std::string(300, 'n'), "xquarn.sav", nullptr, false},
      {std::string(244, 'n'), "xquarn.sav", nullptr, false},  // 256 exactly
      {std::string(243, 'n'), nullptr, nullptr, true},        // 255 fits
  };
  for (const NamedCase &c : cases) {
    SCOPED_TRACE(c.name.substr(0, 20));
    player_name[0] = '\0';
    set_named_game(c.name.c_str());
    EXPECT_EQ(named_game, c.named);
    if (c.save != nullptr) {
      EXPECT_STREQ(save_path, c.save);
    }
    if (c.player != nullptr) {
      EXPECT_STREQ(player_name, c.player);
    }
    // A control character takes two places, as in "^[", so 79 characters of a name may fill 158.
    EXPECT_LE(std::string(player_name).size(), 79u * 2);
  }
  // Relies on the 243-character case being last: "./42-" and ".aq7sav" add 12, which makes 255.
  EXPECT_EQ(std::string(save_path).size(), 255u);
  named_game = false;
}

TEST(NamedGame, TheNameIsCutAt79Characters) {
  set_named_game(std::string(100, 'q').c_str());
  EXPECT_EQ(std::string(player_name), std::string(79, 'q'));
  named_game = false;
}

struct SizeCase {
  int lines, cols;
  bool fits;
  int32_t used_lines, used_cols;
};

TEST(ScreenSize, BigTerminalsAreCutAndSmallOnesRefused) {
  const SizeCase cases[] = {
      {30, 100, true, 24, 85}, {24, 80, true, 24, 80},  {23, 75, true, 23, 75},
      {22, 80, false, 22, 80}, {24, 74, false, 24, 74},
  };
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + "x" + std::to_string(c.cols));
    EXPECT_EQ(screen_size_fits(c.lines, c.cols), c.fits);
    // Called for refused sizes too, which it must leave as they are.
    fit_screen_size(c.lines, c.cols);
    EXPECT_EQ(screen_lines, c.used_lines);
    EXPECT_EQ(screen_cols, c.used_cols);
  }
  fit_screen_size(24, 80);
}

}  // namespace
