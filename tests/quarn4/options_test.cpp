// The option string, the flag and line editors and the options screen.
#include <files.h>
#include <gtest/gtest.h>
#include <options.h>

#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using Options = q4test::Game;

// Copies the four global strings when created and puts them back when destroyed, which also
// happens when a fatal assertion leaves the test early. The flags are not copied: they go back to
// fixed values, with askme on and the others off.
struct Saved {
  char name[kNameSize], fruit[kNameSize], file[kSavePathSize], home[kHomeFolderSize];
  Saved() {
    strcpy(name, player_name);
    strcpy(fruit, fruit_name);
    strcpy(file, save_path);
    strcpy(home, home_folder);
  }
  ~Saved() {
    strcpy(player_name, name);
    strcpy(fruit_name, fruit);
    strcpy(save_path, file);
    strcpy(home_folder, home);
    named_game = 0;
    terse = flush_typeahead = jump = step = passgo = 0;
    askme = 1;
  }
};

TEST_F(Options, OptionStrings) {
  Saved saved;
  struct Case {
    const char *text;
    // The value of named_game before parsing. When it is 1, a name in the option string must leave
    // the player's name alone.
    uint8_t named;
    uint8_t terse, flush, askme;
    const char *fruit, *name, *file;
  } cases[] = {
      {"noterse,fruit=apple,askme", 0, 0, 0, 1, "apple", "ann", "f.sav"},
      {"terse,noaskme", 0, 1, 0, 0, "slime-mold", "ann", "f.sav"},
      {"fr=kiwi", 0, 0, 0, 1, "kiwi", "ann", "f.sav"},
      {"f", 0, 0, 1, 1, "slime-mold", "ann", "f.sav"},
      {"no", 0, 0, 0, 1, "slime-mold", "ann", "f.sav"},
      {",fruit=pear", 0, 1, 0, 1, "pear", "ann", "f.sav"},
      {"fruit", 0, 0, 0, 1, "", "ann", "f.sav"},
      {"fruit=", 0, 0, 0, 1, "", "ann", "f.sav"},
      {"fruit==fig,terse", 0, 1, 0, 1, "fig", "ann", "f.sav"},
      {"name=x", 1, 0, 0, 1, "slime-mold", "ann", "f.sav"},
      {"name=bo\x01" "b,file=~/games/x.sav", 0, 0, 0, 1, "slime-mold", "bob", "/home/q/games/x.sav"},
      {"file=~", 0, 0, 0, 1, "slime-mold", "ann", "/home/q/"},
      {"xyz,terse", 0, 1, 0, 1, "slime-mold", "ann", "f.sav"},
  };
  for (const Case &c : cases) {
    // Everything compared below is set afresh, so that no row depends on what the row before it
    // left behind.
    strcpy(fruit_name, "slime-mold");
    strcpy(player_name, "ann");
    strcpy(save_path, "f.sav");
    strcpy(home_folder, "/home/q");
    terse = flush_typeahead = 0;
    askme = 1;
    named_game = c.named;
    // A name may be cut short: fr reaches fruit, while f alone reaches the flush flag. A leading
    // no turns a flag off, and no by itself changes nothing checked here. Unknown names are passed
    // over, repeated equals signs count as one, and control characters are dropped, so bo, byte 1
    // and b give bob. A leading ~ becomes the home folder and a slash, even with nothing after it.
    parse_option_string(c.text);
    EXPECT_EQ(terse, c.terse) << c.text;
    EXPECT_EQ(flush_typeahead, c.flush) << c.text;
    EXPECT_EQ(askme, c.askme) << c.text;
    EXPECT_STREQ(fruit_name, c.fruit) << c.text;
    EXPECT_STREQ(player_name, c.name) << c.text;
    EXPECT_STREQ(save_path, c.file) << c.text;
  }
}

TEST_F(Options, LongValuesAreCutToFit) {
  Saved saved;
  // Sixty letters go in and the first fifty are kept.
  parse_option_string(("fruit=" + std::string(60, 'k')).c_str());
  EXPECT_EQ(std::string(fruit_name), std::string(50, 'k'));
  // A home folder that fills the field leaves no room and never overruns.
  memset(home_folder, 'h', kHomeFolderSize - 1);
  home_folder[kHomeFolderSize - 1] = '\0';
  // The ~ is replaced by the home folder, which fills both fields by itself. The /x and /y are
  // lost, and each field still ends with its NUL.
  parse_option_string("fruit=~/x,file=~/y");
  EXPECT_EQ(std::string(fruit_name), std::string(kNameSize - 1, 'h'));
  EXPECT_EQ(std::string(save_path), std::string(kSavePathSize - 1, 'h'));
}

TEST_F(Options, FlagEditorKeys) {
  struct Case {
    const char *keys;
    uint8_t before, after;
    int result;
  } cases[] = {
      {"t", 0, 1, 0}, {"F", 1, 0, 0}, {"\r", 1, 1, 0}, {"x\r", 0, 0, 0},
      {"\x1b", 0, 0, 1}, {"-", 1, 1, 2},
  };
  for (const Case &c : cases) {
    terse = c.before;
    keys(c.keys);
    wmove(help_window, 0, 0);
    // The result is 0 when the option is done, 1 after an escape and 2 after a dash. An x is no
    // answer, so the editor ignores it and reads on to the return.
    EXPECT_EQ(edit_bool_option(option_table[0], help_window), c.result) << c.keys;
    EXPECT_EQ(terse, c.after) << c.keys;
    // Shows that the editor stops reading at the key that ends it; a leftover key would go to the
    // next case.
    EXPECT_TRUE(keys_used_up()) << c.keys;
  }
  terse = 0;
}

TEST_F(Options, LineEditor) {
  Saved saved;
  strcpy(home_folder, "/h");
  struct Case {
    const char *keys;
    const char *text;
    int result;
  } cases[] = {
      {"kiwi\r", "kiwi", 0},
      {"\r", "old", 0},
      {"-", "old", 2},
      {"~/x\r", "/h/x", 0},
      {"\x1b", "old", 1},
  };
  for (const Case &c : cases) {
    char buffer[kNameSize] = "old";
    keys(c.keys);
    wmove(help_window, 0, 0);
    // A bare return, a dash and an escape all keep the old text and differ only in the result: 0,
    // 2 and 1.
    EXPECT_EQ(edit_text_line(buffer, sizeof buffer, help_window), c.result) << c.keys;
    EXPECT_STREQ(buffer, c.text) << c.keys;
  }
  char buffer[kNameSize] = "old";
  // The literal is split because a c straight after \x7f would be read as one more hex digit. The
  // delete byte removes the b, so ab becomes a and then ac.
  keys("ab\x7f" "c\r");
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, help_window), 0);
  EXPECT_STREQ(buffer, "ac");
  keys(std::string(60, 'z') + "\r");
  // Letters past the fiftieth are read but not kept, so the return is still reached and ends the
  // line.
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, help_window), 0);
  EXPECT_EQ(std::string(buffer), std::string(50, 'z'));
  // On the main screen a leading "-" is plain text.
  keys("-1\r");
  // The window passed in makes the difference: in help_window a leading dash gave result 2 and
  // left the text alone.
  EXPECT_EQ(edit_text_line(buffer, sizeof buffer, stdscr), 0);
  EXPECT_STREQ(buffer, "-1");
}

TEST_F(Options, ScreenEditsUntilADash) {
  Saved saved;
  strcpy(player_name, "ann");
  // The t answers the first option, the dash ends the editing at the second, which keeps its
  // value, and the space is read before the screen closes.
  keys("t- ");
  // Set to 1 so that the check for 0 shows that the options screen cleared it.
  after = 1;
  show_options_screen();
  EXPECT_EQ(terse, 1);
  EXPECT_EQ(flush_typeahead, 0);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(keys_used_up());
  EXPECT_EQ(row(0, help_window), "Terse output: True");
  // The name comes after the option where the dash was typed, so this row shows that options not
  // reached for editing are listed too.
  EXPECT_EQ(row(6, help_window), "Name: ann");
}

}  // namespace
