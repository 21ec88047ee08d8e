// The option string, the options screen and the field editors.
#include <files.h>
#include <options.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using q3test::Game;

class Options : public Game {
 protected:
  // Sets every option these tests look at to a known value. OptionStrings also calls it before
  // each of its cases.
  void SetUp() override {
    Game::SetUp();
    terse = flush_typeahead = jump = step = false;
    askme = true;
    named_game = false;
    snprintf(player_name, sizeof player_name, "%s", "tester");
    snprintf(fruit_name, sizeof fruit_name, "%s", "slime-mold");
    snprintf(save_path, sizeof save_path, "%s", "/home/t/quarn3.save");
    // The folder ends in a slash, and it takes the place of "~/" at the start of a file name.
    snprintf(home_folder, sizeof home_folder, "%s", "/home/t/");
  }
  void TearDown() override {
    named_game = false;
    Game::TearDown();
  }
};

TEST_F(Options, OptionStrings) {
  // Names may be shortened, and "no" in front turns a switch off. A text option takes the next
  // word as its value even after a comma, so "name,terse" names the player "terse" and leaves the
  // switch alone; with no word left the value is empty. Unknown words are skipped. In a named game
  // the values for name and file are still read past, so the "terse" after them counts.
  struct Case {
    const char *text;
    bool named;
    bool terse, flush, askme;
    const char *name, *fruit, *file;
  } cases[] = {
      {"te,nofl,fruit=mango,askme", false, true, false, true, "tester", "mango",
       "/home/t/quarn3.save"},
      {"name,terse", false, false, false, true, "terse", "slime-mold", "/home/t/quarn3.save"},
      {"terse,fruit=", false, true, false, true, "tester", "", "/home/t/quarn3.save"},
      {"fruit", false, false, false, true, "tester", "", "/home/t/quarn3.save"},
      {"file=~/games/q.sav", false, false, false, true, "tester", "slime-mold",
       "/home/t/games/q.sav"},
      {"noa,no", false, false, false, false, "tester", "slime-mold", "/home/t/quarn3.save"},
      {"fruit:kiwi\x1b[2J,flush", false, false, true, true, "tester", "kiwi^[[2J",
       "/home/t/quarn3.save"},
      {"zzz,,te", false, true, false, true, "tester", "slime-mold", "/home/t/quarn3.save"},
      // A named game keeps its name and file.
      {"name=bob,file=x,terse", true, true, false, true, "tester", "slime-mold",
       "/home/t/quarn3.save"},
      {"fruit=fig", true, false, false, true, "tester", "fig", "/home/t/quarn3.save"},
      {"name", true, false, false, true, "tester", "slime-mold", "/home/t/quarn3.save"},
      {"n=x", true, false, false, true, "tester", "slime-mold", "/home/t/quarn3.save"},
      {"nofile,noname", true, false, false, true, "tester", "slime-mold", "/home/t/quarn3.save"},
      {"askme=terse", true, true, false, true, "tester", "slime-mold", "/home/t/quarn3.save"},
  };
  for (const Case &c : cases) {
    // Starts each case afresh, since the options are globals. It also clears named_game, so that
    // is set afterwards.
    SetUp();
    // The switch is off by default, so for "nofl" it is turned on first; otherwise the case would
    // pass even if the word were ignored.
    flush_typeahead = !c.flush && std::string(c.text).find("nofl") != std::string::npos;
    named_game = c.named;
    parse_option_string(c.text);
    EXPECT_EQ(terse, c.terse) << c.text;
    EXPECT_EQ(flush_typeahead, c.flush) << c.text;
    EXPECT_EQ(askme, c.askme) << c.text;
    EXPECT_STREQ(player_name, c.name) << c.text;
    EXPECT_STREQ(fruit_name, c.fruit) << c.text;
    EXPECT_STREQ(save_path, c.file) << c.text;
  }
}

TEST_F(Options, ALongValueIsCutToItsBuffer) {
  std::string text = "fruit=" + std::string(300, 'k') + ",file=~/" + std::string(400, 'f');
  parse_option_string(text.c_str());
  // One byte of the buffer is kept for the end of the string.
  EXPECT_EQ(std::string(fruit_name), std::string(sizeof fruit_name - 1, 'k'));
  EXPECT_EQ(strlen(save_path), sizeof save_path - 1);
  // The home folder is put in before the cut, so it counts towards the limit: eight characters of
  // folder, then the first 'f'.
  EXPECT_EQ(std::string(save_path).substr(0, 9), "/home/t/f");
}

TEST_F(Options, TheScreenShowsEveryVisibleRowAndAQuitEndsTheEditing) {
  // Control-G quits like escape (which the program test types).
  keys("t\x07 ");
  show_options_screen();
  EXPECT_EQ(row(0, help_window), "Terse output: True");
  EXPECT_EQ(row(1, help_window), "Flush typeahead during battle: False");
  EXPECT_EQ(row(5, help_window), "Name: tester");
  EXPECT_EQ(row(7, help_window), "Save file: /home/t/quarn3.save");
  EXPECT_EQ(row(LINES - 1, help_window), "--Press space to continue--");
  EXPECT_TRUE(terse);
  EXPECT_FALSE(after);
  EXPECT_TRUE(keys_used_up());
  // In a named game the rows for the name and the save file are left out. The fruit moves up to
  // row 5, and row 6 is empty.
  named_game = true;
  keys("\x07 ");
  show_options_screen();
  EXPECT_EQ(row(5, help_window), "Fruit: slime-mold");
  EXPECT_EQ(row(6, help_window), "");
}

TEST_F(Options, TheFieldEditors) {
  // A wrong key asks again; Enter keeps the value.
  bool flag = false;
  keys("x\r");
  wmove(help_window, 2, 0);
  EXPECT_EQ(edit_bool_option(&flag, help_window), kEditDone);
  EXPECT_FALSE(flag);
  keys("-");
  EXPECT_EQ(edit_bool_option(&flag, help_window), kEditMinus);
  char text[kNameSize] = "old";
  // Enter or '-' as the first key keeps the old text, while escape keeps what was typed so far.
  // Control-A is stored as the two characters "^A", and three deletes after "a" and control-A are
  // enough to empty the field before the 'z'.
  struct Case {
    std::string keys;
    int result;
    const char *value;
  } cases[] = {
      {"mango\n", kEditDone, "mango"},
      {"-", kEditMinus, "old"},
      {"\n", kEditDone, "old"},
      {"fi\x1b", kEditQuit, "fi"},
      {"figs\b\r", kEditDone, "fig"},
      {"a\x01\x7f\x7f\x7fz\r", kEditDone, "z"},
      {"~x\n", kEditDone, "/home/t/x"},
      {"a\x01\n", kEditDone, "a^A"},
      {std::string(100, 'w') + "\n", kEditDone, nullptr},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // The kill character, where the terminal has one of its own.
  int kill = killchar();
  // Delete and backspace are left out because the table already uses them to erase one character,
  // and a value of 0 or less is no key that could be typed.
  if (kill > 0 && kill < 127 && kill != '\b')
    all.push_back({std::string("xx") + static_cast<char>(kill) + "ab\n", kEditDone, "ab"});
  for (const Case &c : all) {
    // The editor writes into this buffer, so the old value is put back for each case.
    snprintf(text, sizeof text, "%s", "old");
    keys(c.keys);
    wmove(help_window, 3, 6);
    EXPECT_EQ(edit_text_line(text, sizeof text, help_window), c.result) << c.keys;
    // A null value marks the long case: of a hundred letters typed, 78 are kept.
    if (c.value == nullptr) {
      EXPECT_EQ(std::string(text), std::string(78, 'w'));
      continue;
    }
    EXPECT_STREQ(text, c.value) << c.keys;
    // The screen must end up showing the stored text, not the keys typed: "~x" has to appear as
    // "/home/t/x".
    EXPECT_EQ(row(3, help_window).substr(6), text) << c.keys;
  }
  EXPECT_TRUE(keys_used_up());
}

}  // namespace
