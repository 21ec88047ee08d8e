// The real program in a terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::kNone;
using testsupport::kShift;
using testsupport::Terminal;
using testsupport::TerminalOptions;

// SEED fixes the dungeon, so the tests can name exact squares, items and screen text. LOGNAME
// supplies the name used in the greeting.
TerminalOptions seeded(std::vector<std::string> args = {}, int rows = 24, int cols = 80) {
  TerminalOptions options;
  options.args = std::move(args);
  options.env = {{"SEED", "7"}, {"LOGNAME", "tester"}};
  options.rows = rows;
  options.cols = cols;
  return options;
}

// Compared with a whole screen row, so the padding between the fields counts as well as the
// values.
constexpr const char kStatus[] = "Level: 1  Gold: 0      Hp: 12(12)  Str: 16(16)  Ac: 6   Exp: 1/0";

TEST(Game, GreetsAndShowsTheStatusLine) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // Searched in the raw output and not on the screen, because the greeting comes before the
  // full-screen display that replaces it.
  EXPECT_NE(t.output().find("Hello tester, just a moment while I dig the dungeon...\r\n"),
            std::string::npos);
  EXPECT_EQ(t.line(23), kStatus);
}

TEST(Game, NamedGameWithoutASaveStartsAnew) {
  // The name given with -n wins over LOGNAME, and its dots and slashes appear in the greeting
  // unchanged.
  Terminal t(GAME_PROGRAM, seeded({"-n", "Ann/../x"}));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  EXPECT_NE(t.output().find("Hello Ann/../x, just a moment"), std::string::npos);
}

TEST(Game, DosuserIsAskedForANameAndEmptyGivesBrusko) {
  TerminalOptions options = seeded();
  // This login name makes the program ask for a name instead of greeting at once. A bare return
  // has to lead on into a playable game.
  options.env = {{"SEED", "7"}, {"LOGNAME", "dosuser"}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("Quarn's Name?"));
  t.send("\r");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("You quit with 0 gold pieces"));
}

TEST(Game, ScoreListingExits) {
  // With -s the program prints the scores and ends by itself with status 0, without digging a
  // dungeon or greeting anyone.
  Terminal t(GAME_PROGRAM, seeded({"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top Ten Quarnists:"), std::string::npos);
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);
}

TEST(Game, SmallScreenIsRefusedAfterCursesEnds) {
  struct Case {
    int rows, cols;
    const char *text;
  } cases[] = {
      {21, 80, "Your terminal has 21 lines, needs 22."},
      {24, 69, "Your terminal has 69 columns, needs 70."},
  };
  // Each case falls short by one in a single dimension while the other is large enough, so the
  // message must name the right one.
  for (const Case &c : cases) {
    Terminal t(GAME_PROGRAM, seeded({}, c.rows, c.cols));
    EXPECT_EQ(t.wait_exit(), 1) << c.text;
    // The text comes after curses let go of the screen, so it stays visible.
    std::string out = t.output();
    size_t text = out.find(c.text);
    ASSERT_NE(text, std::string::npos) << c.text;
    // The escape sequence leaves the terminal's alternate screen. If it is missing, rfind gives
    // npos, the largest size_t, so the comparison fails in that case too.
    EXPECT_GT(text, out.rfind("\x1b[?1049l")) << c.text;
  }
}

TEST(Game, LargeTerminalPlaysOnEightyByThirtyTwo) {
  Terminal t(GAME_PROGRAM, seeded({}, 40, 100));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // The play area stops at 32 rows, so the status line is on row 31 of the 40 and the last row
  // stays blank.
  EXPECT_EQ(t.line(31), kStatus);
  EXPECT_EQ(t.line(39), "");
}

TEST(Game, VersionAndIllegalCommand) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("v");
  EXPECT_TRUE(t.wait_for("Quarn version 5.2. (zelbik was here)"));
  t.send("~");
  EXPECT_TRUE(t.wait_for("Illegal command '~'"));
  // The 5 is a repeat count. An illegal command must drop it, or the message would come five
  // times.
  t.send("5x");
  EXPECT_TRUE(t.wait_for("Illegal command 'x'"));
  // Waiting for silence gives any repeated message time to arrive before the row is read.
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Illegal command 'x'");  // once, with no "--More--"
}

TEST(Game, QuitAskedAndDeclinedThenTaken) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  // Declining prints no text to wait for, so the test waits until output stops before it checks
  // that the question is gone.
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "");
  EXPECT_TRUE(t.running());
  // Ctrl-C leads to the same question as Q.
  t.send("\x03");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("You quit with 0 gold pieces"));
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  // The first return goes on from the farewell to the score list, the second ends the program.
  t.send("\r");
  ASSERT_TRUE(t.wait_for("Top Ten Quarnists:"));
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

// Replaces the whole environment list, so LOGNAME has to be given again beside the new seed.
TerminalOptions seeded_with(const char *seed) {
  TerminalOptions options = seeded();
  options.env = {{"SEED", seed}, {"LOGNAME", "tester"}};
  return options;
}

// With SEED 22 the hero starts at (36, 20) in a lit room of lines 19 and 20
// and columns 34 to 43, with doors at (33, 20) and (44, 20) and no monster.
TEST(Game, WalksAndRunsWithKeysAndKeypad) {
  Terminal t(GAME_PROGRAM, seeded_with("22"));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.wait_quiet();
  using Pos = std::pair<int, int>;
  // Positions are (row, column), the reverse of the (x, y) order used in the comment above the
  // test.
  ASSERT_EQ(t.cursor(), (Pos{20, 36}));
  // A negative modifiers value means that keys is sent as plain bytes and key is ignored.
  // Otherwise key is sent with those modifiers and keys is unused.
  struct Step {
    const char *what;
    std::string keys;
    Key key;
    int modifiers;
    Pos at;
  } steps[] = {
      {"l", "l", Key::Up, -1, {20, 37}},
      {"keypad 9", "", Key::Kp9, kNone, {19, 38}},
      {"down arrow", "", Key::Down, kNone, {20, 38}},
      {"k", "k", Key::Up, -1, {19, 38}},
      {"j", "j", Key::Up, -1, {20, 38}},
      {"run left onto the door", "H", Key::Up, -1, {20, 33}},
      {"shift-right runs to the other door", "", Key::Right, kShift, {20, 44}},
      {"h", "h", Key::Up, -1, {20, 43}},
  };
  // The steps build on each other: each expected square assumes that the one before was reached,
  // so reordering or removing a step changes all that follow.
  for (const Step &step : steps) {
    if (step.modifiers < 0)
      t.send(step.keys);
    else
      t.key(step.key, step.modifiers);
    t.wait_quiet();
    EXPECT_EQ(t.cursor(), step.at) << step.what;
  }
  // The last step went from the door at column 44 back to 43, so the door sign is visible again.
  EXPECT_EQ(t.line(20).substr(44, 1), "+");
}

// With SEED 19 a jackal stands right of the hero: fighting it ends in a kill
// that the status line's experience shows.
TEST(Game, FightsAndKillsAMonster) {
  Terminal t(GAME_PROGRAM, seeded_with("19"));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.wait_quiet();
  bool defeated = false;
  for (int blow = 0; blow < 60 && !defeated; blow++) {
    // A pending --More-- has to be answered with a space before the next blow. Both count toward
    // the 60 tries, which keep the loop finite.
    t.send(t.screen().find("--More--") != std::string::npos ? " " : "l");
    t.wait_quiet(60);
    defeated = t.screen().find("You have defeated the jackal") != std::string::npos;
  }
  ASSERT_TRUE(defeated) << t.screen();
  // Dismisses a --More-- that may follow the victory message, so that the status line can be
  // brought up to date.
  t.send(" ");
  EXPECT_TRUE(t.wait_for("Exp: 1/2"));
}

// With SEED 134 a kobold shares the hero's room; the hero steps out through
// the door east of him, and the kobold follows him onto the door.
TEST(Game, MonsterChasesTheHeroThroughADoor) {
  Terminal t(GAME_PROGRAM, seeded_with("134"));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.wait_quiet();
  ASSERT_EQ(t.line(4).substr(19, 5), "@...+");
  // Five steps take the hero from column 19 to 24, one past the door at 23, which gives the "+@#"
  // checked below.
  t.send("lllll");
  t.wait_quiet();
  ASSERT_EQ(t.line(4).substr(23, 3), "+@#");
  bool followed = false, fought = false;
  // Both flags stay set once seen, since the kobold may move on and the message may be replaced
  // before the other event happens. They may come in either order.
  for (int turn = 0; turn < 40 && !(followed && fought); turn++) {
    t.send(t.screen().find("--More--") != std::string::npos ? " " : "s");
    t.wait_quiet(60);
    followed = followed || t.line(4).substr(23, 1) == "K";
    fought = fought || t.line(0).find("kobold") != std::string::npos;
  }
  EXPECT_TRUE(followed) << t.screen();
  EXPECT_TRUE(fought) << t.screen();
}

TEST(Game, InventoryListsTheStartingPack) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("i");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0), "a) Some food");
  EXPECT_EQ(t.line(1), "b) +1 ring mail [armor class 6] (being worn)");
  EXPECT_EQ(t.line(2), "c) A +1,+1 mace (weapon in hand)");
  EXPECT_EQ(t.line(3), "d) A +1,+0 short bow");
  EXPECT_EQ(t.line(4), "e) 25 +0,+0 arrows");
  // The list covers the map, so the status line returning shows that the space closed it.
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Ic");
  ASSERT_TRUE(t.wait_for("c) A +1,+1 mace (weapon in hand)"));
  t.send("D");
  ASSERT_TRUE(t.wait_for("For what type of object do you want a list? (* for all)"));
  t.send("!");
  EXPECT_TRUE(t.wait_for("Haven't discovered anything about any potions"));
}

// With SEED 10 gold and then a potion lie left of the hero.
TEST(Game, WalkingOntoItemsPicksThemUp) {
  Terminal t(GAME_PROGRAM, seeded_with("10"));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("hhhhh");
  ASSERT_TRUE(t.wait_for("You found 2 gold pieces"));
  t.send("h");
  // Pack letters follow position: the potion gets b, the letter that the ring mail has in the
  // starting pack.
  ASSERT_TRUE(t.wait_for("You now have a black potion (b)"));
  // The space after the 2 keeps 20 or more from matching.
  EXPECT_TRUE(t.wait_for("Gold: 2 "));
}

TEST(Game, OptionsScreenEditsAndEndsOnEscape) {
  TerminalOptions options = seeded();
  options.env.push_back({"QUARNOPTS", "fruit=kiwi"});
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("o");
  ASSERT_TRUE(t.wait_for("Terse output: False"));
  ASSERT_TRUE(t.wait_for("Fruit: kiwi"));
  EXPECT_EQ(t.line(7), "Fruit: kiwi");
  t.send("t");
  ASSERT_TRUE(t.wait_for("Terse output: True"));
  t.send("\x1b");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // Opening the screen a second time shows that the change was kept after escape, not just
  // displayed.
  t.send("o");
  ASSERT_TRUE(t.wait_for("Flush typeahead during battle: False"));
  EXPECT_EQ(t.line(0), "Terse output: True");
}

TEST(Game, DrinkingEatingAndArmour) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // Item a is the food, so this tries to drink something that is not a potion.
  t.send("qa");
  ASSERT_TRUE(t.wait_for("Yuk! Why would you want to drink that?"));
  t.send("T");
  ASSERT_TRUE(t.wait_for("You used to be  wearing b) +1 ring mail [armor class 6]"));
  // Without the armour the class goes from 6 to 10. Putting it on again must bring back 6.
  EXPECT_TRUE(t.wait_for("Ac: 10"));
  t.send("Wb");
  ASSERT_TRUE(t.wait_for("You are now wearing +1 ring mail [armor class 6] (being worn)"));
  EXPECT_TRUE(t.wait_for("Ac: 6 "));
  t.send("ea");
  // Either taste is accepted. The second text is looked for only after the wait for the first has
  // failed.
  ASSERT_TRUE(t.wait_for("tasted good") || t.screen().find("tastes awful") != std::string::npos)
      << t.screen();
}

TEST(Game, BadInputNeitherCrashesNorSpins) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // The zero byte is added as a counted string because a literal would end there. After it come
  // control and high bytes, escape sequences, a run of bare escapes and punctuation.
  std::string junk = std::string(1, '\0') + "\x01\x7f\x80\xff\xe9" + "\x1b[3~" + "\x1b[99~" +
                     "\x1b\x1b\x1b\x1b\x1b\x1b\x1b" + "#$&()*+,-09:;=@[]_`{|}";
  t.send(junk);
  t.wait_quiet(300);
  EXPECT_TRUE(t.running());
  // One more escape for whatever prompt the junk may have left open, after which the program must
  // still be alive.
  t.send("\x1b");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
}

}  // namespace
