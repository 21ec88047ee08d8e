/*
 * Types keys at the command reader and compares the screen with the expected text. Some tests call
 * the help and identify routines directly; the others go through run_command_turn, which goes on
 * reading keys until a command uses up the turn. That is why those scripts end in ".", which
 * closes the turn after a command that took no time. Setting message_pos to 0 between cases makes
 * the message line count as empty, so the next message does not wait for a key.
 */
#include <command.h>
#include <commands.h>
#include <messages.h>
#include <options.h>
#include <turn_state.h>
#include <windows.h>

#include <string>

#include "fixture.h"

namespace {

using Commands = q5test::Game;

TEST_F(Commands, FullHelpFillsTwoColumnsOfTheScreen) {
  keys("* ");
  // The star asks for the whole list and the space leaves the help screen.
  show_help();
  EXPECT_EQ(row(0, help_window).rfind("?       prints help", 0), 0u);
  // The untrimmed line is needed here, because the second column is found by its position, 40.
  // Rows 0 to 22 hold two entries each, 46 in all, and row 23 is left for the prompt.
  std::string first = testsupport::NullCurses::line(0, help_window);
  EXPECT_EQ(first.substr(40, 1), "I");
  EXPECT_EQ(testsupport::NullCurses::line(22, help_window).substr(0, 1), "i");
  EXPECT_EQ(testsupport::NullCurses::line(22, help_window).substr(40, 1), "Q");
  EXPECT_EQ(row(10, help_window), "        <SHIFT><dir>: run that way      c       call object");
  EXPECT_EQ(row(23, help_window), "--Press space to continue--");
  // The last three flagged rows ("!", "F", "v") do not fit.
  for (int y = 0; y < 23; y++) {
    std::string line = testsupport::NullCurses::line(y, help_window);
    EXPECT_EQ(line.find("shell escape"), std::string::npos);
    EXPECT_EQ(line.find("print version number"), std::string::npos);
  }
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Commands, HelpForOneKey) {
  struct Case {
    std::string key;
    const char *shown;
  } cases[] = {
      {"f", "f<dir>  fight till death or near death"},
      {"v", "v       print version number"},
      {"\x12", "^R      redraw screen"},
      {"x", "Unknown character 'x'"},
  };
  for (const Case &c : cases) {
    message_pos = 0;
    keys(c.key);
    show_help();
    EXPECT_EQ(row(0), c.shown) << c.key;
  }
}

TEST_F(Commands, IdentifiesScreenCharacters) {
  struct Case {
    char key;
    const char *shown;
  } cases[] = {
      {'Z', "'Z': zombie"},
      {'B', "'B': bat"},
      {'%', "'%': a staircase"},
      {' ', "' ': solid rock"},
      {',', "',': the Amulet of Zalvek"},
      {'-', "'-': wall of a room"},
      {'x', "'x': unknown character"},
  };
  for (const Case &c : cases) {
    message_pos = 0;
    keys(std::string(1, c.key));
    identify_map_char();
    EXPECT_EQ(row(0), c.shown) << c.key;
  }
  message_pos = 0;
  // Escape calls the question off and leaves the line blank; it is not reported as an unknown
  // character.
  keys("\x1b");
  identify_map_char();
  EXPECT_EQ(row(0), "");
}

// Floating is reported even when the hero stands on stairs, so it comes before the other refusals.
// No refusal may change the depth.
TEST_F(Commands, StairsRefuseWithoutStairsOrWhileFloating) {
  struct Case {
    int levitating;
    int on_stairs;
    std::string keys;
    const char *shown;
  } cases[] = {
      {0, 0, ">.", "I see no way down"},
      {0, 0, "<.", "I see no way up"},
      {0, 1, "<.", "Your way is magically blocked"},
      {1, 1, ">.", "You can't.  You're floating off the ground!"},
      {1, 1, "<.", "You can't.  You're floating off the ground!"},
  };
  for (const Case &c : cases) {
    // Flags and map changes from the previous row would otherwise carry over into this one.
    q5test::reset_game_state();
    if (c.levitating) set_flag(hero.c.flags, CF_LEVITATING);
    if (c.on_stairs) level_map[20][10].glyph = '%';
    keys(c.keys);
    run_command_turn();
    EXPECT_EQ(row(0), c.shown) << c.keys;
    EXPECT_EQ(depth, 1);
  }
}

TEST_F(Commands, DownStairsBuildTheNextLevelWithoutTakingTime) {
  level_map[20][10].glyph = '%';
  keys(">.");
  // One call takes both keys: the stairs build level 2 and leave the turn open, and the rest then
  // ends it.
  run_command_turn();
  EXPECT_EQ(depth, 2);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Commands, IdentifyTrapNamesWhatLiesThere) {
  level_map[19][10].glyph = '^';
  // The low bits of the cell flags hold the kind of trap, and 1 is the arrow trap. Naming it also
  // marks the cell as seen.
  level_map[19][10].flags = CELL_REAL | 1;
  keys("^h.");
  run_command_turn();
  EXPECT_EQ(row(0), "You have found an arrow trap");
  EXPECT_TRUE(has_flag(level_map[19][10].flags, CELL_SEEN));
  message_pos = 0;
  // The hero stands at 20, 10, so "h" looked at the trap on the left and "l" looks at the bare
  // square on the right.
  keys("^l.");
  run_command_turn();
  EXPECT_EQ(row(0), "You have found no trap there");
}

TEST_F(Commands, ShowsWhatIsInUse) {
  keys(").");
  run_command_turn();
  EXPECT_EQ(row(0), "You are wielding nothing");
  terse = 1;
  message_pos = 0;
  // The space moves on from the left hand's line, so what remains is the one for the right hand.
  keys("= .");
  run_command_turn();
  EXPECT_EQ(row(0), "Wearing nothing (R)");
  EXPECT_STREQ(last_message, "wearing nothing (R)");
}

TEST_F(Commands, StatusOnTheMessageLine) {
  keys("@.");
  run_command_turn();
  EXPECT_EQ(row(0), "Level: 1  Gold: 0      Hp: 12(12)  Str: 16(16)  Arm: 0   Exp: 1/0");
}

TEST_F(Commands, QuitPromptAnsweredNoGoesOn) {
  count = 0;
  // The prompt must replace this note without waiting: the script has no space that could dismiss
  // it. After "n" the line is empty again.
  show_message("a pending note");
  keys("Qn.");
  run_command_turn();
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(message_pos, 0);
  EXPECT_STREQ(last_message, "really quit?");
}

TEST_F(Commands, InterruptKeyAsksToQuit) {
  keys("\x03n.");
  run_command_turn();
  EXPECT_STREQ(last_message, "really quit?");
  // With all keys read, "n" went to the prompt and "." ended the turn.
  EXPECT_TRUE(keys_used_up());
}

}  // namespace
