// Character creation and the option screen in the real program.
#include <gtest/gtest.h>

#include <string>

#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

// Runs the real program in a 24 by 80 terminal, types keys at it and checks the text that comes
// back by row. A test builds its Terminal from the options made here, and the helpers take it
// through creation in the program's order: class, abilities, acceptance, play. The option screen
// is opened from play, so those tests first make a plain fighter. Text is waited for before the
// next key, and the screen has to fall quiet before rows or the cursor are read.
TerminalOptions game(std::vector<std::string> args = {},
                     std::vector<std::pair<std::string, std::string>> env = {}) {
  TerminalOptions options;
  options.args = std::move(args);
  options.env = std::move(env);
  // Rows are checked by number down to 23, the last of these 24, so a different height would move
  // what the tests look for.
  options.rows = 24;
  options.cols = 80;
  return options;
}

// Waits for `text` and then for the rest of that screen to arrive.
void settle(Terminal &t, const std::string &text) {
  // The text can arrive while rows drawn after it are still on their way, so a row read straight
  // after this wait could be stale.
  t.wait_for(text);
  t.wait_quiet();
}

// Types 11 for each of the five asked abilities.
void enter_elevens(Terminal &t) {
  // The sixth ability is never typed: it takes the points left over, here 72 - 5 * 11 = 17 for
  // Cha. Two digits complete an entry without Return.
  for (int i = 0; i < 5; i++) {
    t.wait_for("Minimum:");
    t.send("11");
  }
}

// A fighter with 11 everywhere, accepted; waits for play.
void make_plain_fighter(Terminal &t) {
  t.wait_for("What character class do you desire?");
  t.send("1");
  enter_elevens(t);
  t.wait_for("Is this character okay?");
  t.send("y");
  t.wait_for("You have been quested to retrieve the");
  t.wait_quiet();
}

// One menu choice: the key typed, the class name as the form prints it, and the starting gold
// expected when every asked ability is 11.
struct ClassRun {
  const char *key;
  const char *name;
  const char *gold;
};

TEST(CreationPlay, EachClassFromTheMenu) {
  const ClassRun runs[] = {
      {"1", "fighter", "4500"},  {"2", "ranger", "2700"}, {"3", "paladin", "2700"},
      {"4", "magician", "2700"}, {"5", "cleric", "2700"}, {"6", "thief", "3300"},
      {"7", "assassin", "3300"}, {"8", "druid", "2700"},  {"9", "monk", "2700"}};
  for (const ClassRun &run : runs) {
    SCOPED_TRACE(run.name);
    // Each class needs a program of its own, because the menu comes up at the start and accepting
    // the character leads into play.
    Terminal t(GAME_PROGRAM, game());
    settle(t, "What character class do you desire?");
    EXPECT_EQ(t.line(2), "[1] fighter");
    EXPECT_EQ(t.line(10), "[9] monk");
    t.send(run.key);
    t.wait_for(std::string("You are creating a ") + run.name + " with 72 attribute points.");
    enter_elevens(t);
    settle(t, "Is this character okay?");
    EXPECT_EQ(t.line(2), std::string("You are creating a ") + run.name + ".");
    EXPECT_EQ(t.line(6), "    Int: 11    Str: 11    Wis: 11    Dex: 11    Con: 11    Cha: 17");
    EXPECT_EQ(t.line(10), std::string("    Gold: ") + run.gold);
    t.send("y");
    t.wait_for("You have been quested to retrieve the");
    t.wait_quiet();
    EXPECT_EQ(t.line(22), "Int:11(11)  Str:11(11)  Wis:11(11)  Dxt:11(11)  Con:11(11)  Cha:17(17)");
  }
}

TEST(CreationPlay, MenuRefusesOtherKeys) {
  Terminal t(GAME_PROGRAM, game());
  t.wait_for("What character class do you desire?");
  t.send("0");
  t.wait_for("Please enter a character type between 1 and 9:");
  t.send("x");
  // The refused key leaves the same prompt standing, so there is no new text to wait for and only
  // quiet shows that the key was handled.
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Please enter a character type between 1 and 9:");
  t.send("6");
  t.wait_for("You are creating a thief with 72 attribute points.");
}

TEST(CreationPlay, EscapeGivesTheRestTheirMaxima) {
  Terminal t(GAME_PROGRAM, game());
  t.wait_for("What character class do you desire?");
  t.send("1");
  t.wait_for("Minimum:  7; Maximum: 18 (^H corrects previous entry)");
  t.key(Key::Escape);
  settle(t, "Is this character okay?");
  // Each maximum keeps back what the later abilities need: after 18 and 18, 36 points are left, 21
  // of them stay for three sevens, and Wis gets 15. The six add up to 72.
  EXPECT_EQ(t.line(6), "    Int: 18    Str: 18    Wis: 15    Dex:  7    Con:  7    Cha:  7");
  EXPECT_EQ(t.line(8), "    Hp: 24");
  // Refused: the form starts again with the same class and gold.
  t.send("n");
  t.wait_for("You are creating a fighter with 72 attribute points.");
  t.send("15");
  settle(t, "You are creating a fighter with 57 attribute points.");
  // The bounds are those of the ability now asked: Str starts at 11 for a fighter, where Int
  // allowed 7.
  EXPECT_EQ(t.line(4), "Minimum: 11; Maximum: 18 (^H corrects previous entry)");
  EXPECT_EQ(t.line(6), "    Int: 15    Str: 0     Wis: 0     Dex: 0     Con: 0     Cha: 0");
  // Column 20 is where the value of Str begins, the next one to be entered.
  EXPECT_EQ(t.cursor(), std::make_pair(6, 20));
  // Backspace takes the last entry back.
  t.key(Key::Backspace);
  t.wait_for("You are creating a fighter with 72 attribute points.");
  // A single 9 is complete at once, while a leading 1 waits for its second digit. The entries then
  // leave 72 - 9 - 18 - 33 = 12 for Cha.
  t.send("9");
  t.wait_for("You are creating a fighter with 63 attribute points.");
  t.send("18");
  t.send("11");
  t.send("11");
  t.send("11");
  settle(t, "Is this character okay?");
  EXPECT_EQ(t.line(6), "    Int:  9    Str: 18    Wis: 11    Dex: 11    Con: 11    Cha: 12");
  EXPECT_EQ(t.line(10), "    Gold: 4500");
}

TEST(CreationPlay, ClassOptionSkipsTheMenu) {
  Terminal t(GAME_PROGRAM, game({}, {{"QUARNOPTS", "class=thief"}}));
  t.wait_for("You are creating a thief with 72 attribute points.");
  // This means something only because the form is already up: on a screen still empty the menu
  // would be absent too.
  EXPECT_EQ(t.screen().find("What character class"), std::string::npos);
}

TEST(OptionsPlay, ScreenChangesASwitchGoesBackAndStops) {
  Terminal t(GAME_PROGRAM, game({}, {{"QUARNOPTS", "jump"}}));
  make_plain_fighter(t);
  t.send("o");
  settle(t, "Quest item:");
  const char *prompts[] = {"Terse output: False",
                           "Flush typeahead during battle: False",
                           "Show position only at end of run: True",
                           "Do inventories one line at a time: False",
                           "Ask me about unidentified things: True",
                           "Pick things up automatically: True",
                           "Overlay menu: True",
                           "Name: ",
                           "Save file: ",
                           "Score file: aquarn7.scr",
                           "Character class: fighter",
                           "Quest item:"};
  // A match at position 0 tests the start of the row only, so the name, save file and quest item
  // may end in anything.
  for (int i = 0; i < 12; i++) EXPECT_EQ(t.line(i).rfind(prompts[i], 0), 0u) << t.line(i);
  t.send("t");
  settle(t, "Terse output: True");
  // The key both sets the switch and moves on to the next row, with no Return.
  EXPECT_EQ(t.cursor().first, 1);
  t.send("-");
  t.wait_quiet();
  // Column 14 is just past "Terse output: ", where the value of the first row stands.
  EXPECT_EQ(t.cursor(), std::make_pair(0, 14));
  t.send("-");  // the first row beeps and stays
  t.wait_quiet();
  EXPECT_EQ(t.cursor(), std::make_pair(0, 14));
  t.key(Key::Escape);
  settle(t, "--Press space to continue--");
  EXPECT_EQ(t.line(23), "--Press space to continue--");
  t.send(" ");
  t.wait_quiet();
  EXPECT_EQ(t.screen().find("--Press space"), std::string::npos);
  EXPECT_NE(t.line(23).find("Lvl:"), std::string::npos);

  // Opening the screen again shows that leaving it with Escape kept the switch already changed.
  t.send("o");
  t.wait_for("Terse output: True");
  t.key(Key::Escape);
  t.wait_for("--Press space to continue--");
  t.send(" ");
}

TEST(OptionsPlay, NamedGameKeepsNameAndFiles) {
  Terminal t(GAME_PROGRAM, game({"-n", "Tester"}));
  make_plain_fighter(t);
  t.send("o");
  t.wait_for("Quest item:");
  // Seven Returns pass the seven switches in rows 0 to 6 and stop at the name in row 7.
  t.send("\r\r\r\r\r\r\r");
  const char *rows[] = {"Name: Tester", "Save file: ./42-Tester.aq7sav", "Score file: aquarn7.scr"};
  for (int row = 7; row <= 9; row++) {
    t.send("x");
    settle(t, "(no change allowed)");
    EXPECT_EQ(t.line(row), std::string(rows[row - 7]) + "     (no change allowed)");
    // Return removes the refusal and goes down a row, which is how the loop reaches the next one
    // and, after row 9, the class.
    t.send("\r");
    t.wait_quiet();
    EXPECT_EQ(t.line(row), rows[row - 7]);
  }
  t.send("x");  // the class is fixed too
  t.wait_for("Character class: fighter     (no change allowed)");
  t.key(Key::Escape);
  t.wait_for("--Press space to continue--");
  t.send(" ");
}

TEST(OptionsPlay, TextRowsAreEdited) {
  Terminal t(GAME_PROGRAM, game());
  make_plain_fighter(t);
  t.send("o");
  t.wait_for("Quest item:");
  t.send("\r\r\r\r\r\r\r");
  // 300 keys into the name: the line ends at 255 of them.
  t.send(std::string(300, 'n'));
  // This label has been on the screen since it opened, so it is the quiet after it that shows the
  // 300 keys were taken.
  t.wait_for("Save file: ");
  t.wait_quiet();
  // No Return is sent: the name has to end by itself for the keys that follow to reach the save
  // file row.
  EXPECT_EQ(t.line(7).rfind("Name: nnnn", 0), 0u);
  // The kill key empties the line, "~" brings the home folder.
  t.send("zz\x15~");
  t.wait_for(t.folder());
  t.send("g.sav\r");
  t.key(Key::Escape);
  t.wait_for("--Press space to continue--");
  t.send(" ");
  t.wait_quiet();
  // The second visit shows the path as it was stored, not the echo of the typing.
  t.send("o");
  t.wait_for("Quest item:");
  EXPECT_NE(t.screen().find("Save file: " + t.folder()), std::string::npos) << t.screen();
  t.key(Key::Escape);
  t.wait_for("--Press space to continue--");
  t.send(" ");
}

}  // namespace
