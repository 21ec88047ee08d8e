// The real program in a terminal.
#include <gtest/gtest.h>

#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Each start of the program in this file goes through here, so all of them play seed "7". The
// default size is the smallest screen the game accepts.
TerminalOptions seeded(std::vector<std::string> args = {}, int rows = 24, int cols = 80) {
  return q5test::seeded_play("7", std::move(args), {}, rows, cols);
}

TEST(Game, GreetsAndShowsTheStatusLine) {
  Terminal t(GAME_PROGRAM, seeded());
  // The status line may arrive in pieces: wait for its end too.
  ASSERT_TRUE(t.wait_for("Level: 1  Gold: 0"));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // The output still holds what the screen no longer shows, escape sequences and line ends
  // included, so the greeting is found there after the level is drawn.
  EXPECT_NE(t.output().find("Hello tester, just a moment while I dig the dungeon...\r\n"),
            std::string::npos);
  EXPECT_EQ(t.line(23), "Level: 1  Gold: 0      Hp: 12(12)  Str: 16(16)  Arm: 4   Exp: 1/0");
}

TEST(Game, ScoreListingExitsWithoutCurses) {
  Terminal t(GAME_PROGRAM, seeded({"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  // This sequence switches a terminal to its alternate screen, which curses does when it starts;
  // without it in the output, the scores were printed as plain text.
  EXPECT_EQ(t.output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);
}

// Each prompt is awaited before its return is sent, so that one key press answers one prompt.
TEST(Game, DeathTestEnds) {
  Terminal t(GAME_PROGRAM, seeded({"-d"}));
  EXPECT_TRUE(t.wait_for("REST"));
  EXPECT_TRUE(t.wait_for("[Press return to continue]"));
  t.send("\r");
  EXPECT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Game, SmallScreenIsRefused) {
  // Each size falls one short in one direction only, 23 rows or 79 columns, so a check that forgot
  // either rows or columns would let one of them pass.
  for (auto [rows, cols] : {std::pair{23, 80}, std::pair{24, 79}}) {
    Terminal t(GAME_PROGRAM, seeded({}, rows, cols));
    EXPECT_EQ(t.wait_exit(), 1) << rows << "x" << cols;
    EXPECT_NE(t.output().find("Sorry, the screen must be at least 24x80"), std::string::npos);
    EXPECT_TRUE(t.wait_for("Sorry, the screen must be at least 24x80"));
  }
}

TEST(Game, RestoreThatFailsExitsWithOne) {
  // A lone argument is taken as a save file to restore, and a bare -n lacks the name it needs.
  for (std::vector<std::string> args : {std::vector<std::string>{"-r"}, {"-n"}, {"missing.sav"}}) {
    Terminal t(GAME_PROGRAM, seeded(args));
    EXPECT_EQ(t.wait_exit(), 1) << args[0];
  }
}

TEST(Game, NamedGameWithoutSaveFileStartsAfresh) {
  Terminal t(GAME_PROGRAM, seeded({"-n", "Brusko"}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  EXPECT_NE(t.output().find("Hello Brusko,"), std::string::npos);
}

// Only a missing save file leads to a new game. One that is there but cannot be read must stop the
// program, which would otherwise run on and never give exit code 1.
TEST(Game, NamedGameWithAnUnreadableSaveFileDoesNotStartAfresh) {
  TerminalOptions opts = seeded({"-n", "Brusko"});
  // Declared before the terminal, so the folder outlives the program that runs in it.
  testsupport::TempFolder folder;
  folder.write("42-Brusko.q5sav", "not a save file");
  opts.folder = folder.path();
  Terminal t(GAME_PROGRAM, opts);
  EXPECT_EQ(t.wait_exit(), 1);
}

TEST(Game, ExtraArgumentsStartANewGame) {
  Terminal t(GAME_PROGRAM, seeded({"one", "two"}));
  EXPECT_TRUE(t.wait_for("Level: 1"));
}

class Playing : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so the tests below can count on a level being on the
  // screen.
  void SetUp() override { ASSERT_TRUE(t.wait_for("Level: 1")); }
  Terminal t{GAME_PROGRAM, seeded()};
};

TEST_F(Playing, VersionAndHelp) {
  t.send("v");
  EXPECT_TRUE(t.wait_for("Version 5.4.5. (zelbik was here)"));
  t.send("?");
  EXPECT_TRUE(t.wait_for("Character you want help for (* for all):"));
  t.send("*");
  EXPECT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0).rfind("?       prints help", 0), 0u);
  t.send(" ");
  EXPECT_TRUE(t.wait_for("Level: 1"));
  t.send("?/");
  EXPECT_TRUE(t.wait_for("/       identify object"));
}

TEST_F(Playing, UnknownKeyIsIllegal) {
  t.send("x");
  EXPECT_TRUE(t.wait_for("Illegal command 'x'"));
  // Built by count, since a "\0" literal would turn into an empty string and send nothing.
  t.send(std::string(1, '\0'));
  EXPECT_TRUE(t.wait_for("Illegal command '^@'"));
}

TEST_F(Playing, QuitAskedAndDeclined) {
  t.send("Q");
  EXPECT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "");
  t.send("v");
  EXPECT_TRUE(t.wait_for("Version 5.4.5."));
}

TEST_F(Playing, QuitConfirmed) {
  t.send("Qy");
  EXPECT_TRUE(t.wait_for("You quit with 0 gold pieces"));
  EXPECT_TRUE(t.wait_for("[Press return to continue]"));
  t.send("\r");
  EXPECT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST_F(Playing, ControlCAsksToQuit) {
  t.send("\x03");
  EXPECT_TRUE(t.wait_for("Really quit?"));
  t.send("\x03");  // asked again, nested; the inner prompt's escape declines it
  t.send("n");
  t.send("v");
  EXPECT_TRUE(t.wait_for("Version 5.4.5."));
}

TEST_F(Playing, ACountRepeatsAStep) {
  // Finds the hero and a direction with two floor squares ahead of him.
  auto [hx, hy] = q5test::find_hero(t);
  ASSERT_GE(hx, 0);
  auto at = [&](int x, int y) { return q5test::shown_at(t, x, y); };
  const struct {
    char letter;
    int dx, dy;
  } ways[] = {{'h', -1, 0}, {'l', 1, 0}, {'k', 0, -1}, {'j', 0, 1}};
  for (const auto &way : ways) {
    // Both squares must be plain floor. From column 20, 'l' needs '.' at 21 and 22, and "2l" must
    // then put the hero at 22.
    if (at(hx + way.dx, hy + way.dy) != '.' || at(hx + 2 * way.dx, hy + 2 * way.dy) != '.')
      continue;
    t.send(std::string("2") + way.letter);
    t.wait_quiet();
    EXPECT_EQ(at(hx + 2 * way.dx, hy + 2 * way.dy), '@') << t.screen();
    return;
  }
  FAIL() << "no room to walk two steps:\n" << t.screen();
}

TEST_F(Playing, EveryByteIsSurvived) {
  std::string bytes;
  // The mask also drops 0xa1 and 0xf9, which are '!' and 'y' with the top bit set. That leaves 252
  // bytes, sent in 16 pieces.
  for (int b = 0; b < 256; b++)
    if ((b & 0x7f) != '!' && (b & 0x7f) != 'y') bytes += static_cast<char>(b);  // no shell, no quit
  for (size_t i = 0; i < bytes.size(); i += 16) {
    t.send(bytes.substr(i, 16));
    t.wait_quiet(50);
  }
  // The escapes, and the space before the 'v' below, answer prompts that the last bytes may have
  // left open.
  t.send("\x1b\x1b");
  t.wait_quiet(300);
  ASSERT_TRUE(t.running());
  t.send(" v");
  EXPECT_TRUE(t.wait_for("Version 5.4.5."));
}

}  // namespace
