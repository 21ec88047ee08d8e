// The option string, the text editor's bounds and the option screen.
#include <gtest/gtest.h>
#include <options.h>

#include <cstring>
#include <string>

#include "game_screen.h"

namespace {

// Checks how an option string is turned into settings, how the line editor limits and erases what
// is typed, and what the option screen shows. The settings are globals, so a test first gives them
// the values it depends on and afterwards puts back those that could disturb others, such as
// class_choice, where -1 means no choice. For the editor and the screen, keys are queued on a
// GameScreen before the call, and the buffer or the window lines are read after it.
struct OptionCase {
  const char *text;
  bool terse, jump;
  const char *fruit;
  int32_t class_choice;
};

TEST(OptionString, EveryWordIsApplied) {
  const OptionCase cases[] = {
      {"terse,nojump,fruit=kiwi", true, false, "kiwi", -1},
      {"class=Mag", false, true, "old", 1},
      {"class=magic user", false, true, "old", 1},
      {"class=thief,noterse", false, true, "old", 3},
      {"class=x", false, true, "old", -1},
      {"jump,fruit=", false, true, "", -1},
      {"fruit=~/pear", false, true, "/home/x/pear", -1},
  };
  for (const OptionCase &c : cases) {
    // Each case starts from the same values because a string changes only what it names:
    // "class=Mag" must leave the fruit as "old".
    opt_terse = false;
    opt_jump = true;
    class_choice = -1;
    snprintf(fruit_name, sizeof fruit_name, "old");
    // The folder ends in a slash and takes the place of "~/" as a whole, which gives
    // "/home/x/pear".
    snprintf(home_folder, sizeof home_folder, "/home/x/");
    parse_option_string(c.text);
    EXPECT_EQ(opt_terse, c.terse) << c.text;
    EXPECT_EQ(opt_jump, c.jump) << c.text;
    EXPECT_STREQ(fruit_name, c.fruit) << c.text;
    EXPECT_EQ(class_choice, c.class_choice) << c.text;
  }
  class_choice = -1;
}

TEST(OptionString, NamedGamesTakeNameFileAndScoreToo) {
  named_game = true;
  parse_option_string("name=Bob,score=s.scr");
  EXPECT_STREQ(player_name, "Bob");
  EXPECT_STREQ(score_path, "s.scr");
  named_game = false;
}

TEST(OptionString, LongValuesStopAt79WithoutSplittingAForm) {
  std::string text = "fruit=";
  text.append(78, 'a');
  // One place is left after 78 letters, but this control character is stored as the two characters
  // ^A. It is dropped whole instead of leaving a lone ^, and the letters after it are dropped too.
  // The literal is split so that the b's are not read as part of the hex escape.
  text.append(
      "\x01"
      "bbb");
  parse_option_string(text.c_str());
  EXPECT_EQ(std::string(fruit_name), std::string(78, 'a'));
  text = "fruit=";
  text.append(200, 'c');
  parse_option_string(text.c_str());
  EXPECT_EQ(std::string(fruit_name), std::string(79, 'c'));
}

TEST(TextEditor, ALineStopsAt79Characters) {
  GameScreen screen;
  char buffer[kNameSize] = "old";
  std::string keys(100, 'x');
  keys.append("\r");
  screen.keys(keys);
  wmove(message_window, 0, 0);
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, message_window), kEditDone);
  EXPECT_EQ(std::string(buffer), std::string(79, 'x'));
}

TEST(TextEditor, ControlCharactersAreKeptWholeAndErasedWhole) {
  GameScreen screen;
  char buffer[kNameSize] = "old";
  // The backspace takes away both characters of the first ^A. Had it erased only one, the result
  // would be "ab^^Az".
  screen.keys(std::string("ab\x01\x08\x01z\r"));
  wmove(message_window, 0, 0);
  edit_text_line(buffer, sizeof buffer, message_window);
  EXPECT_STREQ(buffer, "ab^Az");
  // Four bytes hold three characters and the terminator, so "def" is not taken.
  char small[4] = "old";
  screen.keys("abcdef\r");
  edit_text_line(small, sizeof small, message_window);
  EXPECT_STREQ(small, "abc");
}

TEST(TextEditor, AnEmptyLineKeepsTheTextAndEscapeCancels) {
  GameScreen screen;
  char buffer[kNameSize] = "old";
  screen.keys("\r");
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, message_window), kEditDone);
  EXPECT_STREQ(buffer, "old");
  screen.keys("\x1b");
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, message_window), kEditCancel);
}

TEST(OptionScreen, ShowsEveryRowAndTakesNoTime) {
  GameScreen screen;
  class_choice = 2;
  quest_relic = 1;
  snprintf(fruit_name, sizeof fruit_name, "kiwi");
  // Set beforehand, so that false afterwards shows the screen itself cleared it.
  took_time = true;
  // "-" on the first row stays there; then every row is passed over.
  std::string keys = "-";
  keys.append(12, '\r');
  keys.append(" ");
  screen.keys(keys);
  show_options_screen();
  EXPECT_FALSE(took_time);
  EXPECT_EQ(screen.line(7, overlay_window).substr(0, 11), "Fruit: kiwi");
  EXPECT_EQ(screen.line(10, overlay_window).substr(0, 23), "Character class: Cleric");
  EXPECT_EQ(screen.line(11, overlay_window).substr(0, 26), "Quest item: Cloak of Yavel");
  EXPECT_EQ(screen.line(23, overlay_window).substr(0, 27), "--Press space to continue--");
  class_choice = -1;
}

TEST(OptionScreen, ClassNames) {
  EXPECT_STREQ(class_option_name(1), "Magic User");
  // A number without a class gives a placeholder text.
  EXPECT_STREQ(class_option_name(4), "??");
}

}  // namespace
