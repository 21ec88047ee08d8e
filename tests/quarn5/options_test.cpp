// The option string, the option screen and the line editor.
#include <files.h>
#include <messages.h>
#include <option_screen.h>
#include <options.h>
#include <windows.h>

#include <string>
#include <vector>

#include "items_fixture.h"

namespace {

// The options are globals, so known values are set before each test and the switches are put back
// afterwards. The home folder ends in a slash, which is why "~/x" is expected to become
// "/home/t/x".
class Options : public q5test::ItemGame {
 protected:
  void SetUp() override {
    ItemGame::SetUp();
    terse = fight_flush = jump = pass_go = 0;
    see_floor = tombstone = 1;
    snprintf(player_name, sizeof player_name, "tester");
    snprintf(save_path, sizeof save_path, "/home/t/quarn5.save");
    snprintf(home_folder, sizeof home_folder, "/home/t/");
  }
  void TearDown() override {
    named_game = 0;
    terse = 0;
    see_floor = tombstone = 1;
    fight_flush = jump = pass_go = 0;
    ItemGame::TearDown();
  }
};

// A key right after escape is read as part of a terminal sequence and
// dropped, so the space that closes the screen comes twice.
const char *const kEscapeThenSpace = "\x1b  ";

// A copy of the options for comparison. The expected rows below are filled in by position, so the
// order of the fields matters: six switches, then the inventory style (0 overwrite, 1 slow, 2 for
// "c"), then the two texts.
struct Settings {
  int terse, flush, jump, seefloor, passgo, tombstone, inven;
  std::string fruit, name;
};

Settings current() {
  return Settings{terse,     fight_flush,     jump,  see_floor,  pass_go,
                  tombstone, inventory_style, fruit, player_name};
}

// Names may be shortened and the first match wins, so "t" is terse and not tombstone, while fruit
// needs at least "fr". A leading "no" switches off. A "~" stands for the home folder only at the
// start of a value, and control characters are dropped. A comma ends a value unless it is its
// first character. A style letter that is not known leaves the style alone.
TEST_F(Options, OptionStrings) {
  struct Case {
    const char *text;
    Settings expected;
  } cases[] = {
      {"terse,noflush,fruit=apple,inven=slow", {1, 0, 0, 1, 0, 1, 1, "apple", "tester"}},
      {"t", {1, 0, 0, 1, 0, 1, 0, "slime-mold", "tester"}},
      {"f", {0, 1, 0, 1, 0, 1, 0, "slime-mold", "tester"}},
      {"fr=kiwi", {0, 0, 0, 1, 0, 1, 0, "kiwi", "tester"}},
      {"jump,passgo,noseefloor,notomb", {0, 0, 1, 0, 1, 0, 0, "slime-mold", "tester"}},
      {"inven=z", {0, 0, 0, 1, 0, 1, 0, "slime-mold", "tester"}},
      {"inven=c", {0, 0, 0, 1, 0, 1, 2, "slime-mold", "tester"}},
      {"inv==Cl", {0, 0, 0, 1, 0, 1, 2, "slime-mold", "tester"}},
      {"name=~/x", {0, 0, 0, 1, 0, 1, 0, "slime-mold", "/home/t/x"}},
      {"name=~", {0, 0, 0, 1, 0, 1, 0, "slime-mold", "/home/t/"}},
      {"fruit=a~b", {0, 0, 0, 1, 0, 1, 0, "a~b", "tester"}},
      {"fruit=,x", {0, 0, 0, 1, 0, 1, 0, ",x", "tester"}},
      {"fruit=pear\x01\x7f!", {0, 0, 0, 1, 0, 1, 0, "pear!", "tester"}},
      {"name=Rob  Roy, terse", {1, 0, 0, 1, 0, 1, 0, "slime-mold", "Rob  Roy"}},
      {"  ;;tombstone", {1, 0, 0, 1, 0, 1, 0, "slime-mold", "tester"}},  // empty word: terse
      {"unknown,jump", {0, 0, 1, 1, 0, 1, 0, "slime-mold", "tester"}},
      {"fruit", {0, 0, 0, 1, 0, 1, 0, "", "tester"}},
      {"", {0, 0, 0, 1, 0, 1, 0, "slime-mold", "tester"}},
  };
  for (const Case &c : cases) {
    // Parsing changes only the options that are named, so each case must start from the same
    // values.
    terse = fight_flush = jump = pass_go = inventory_style = 0;
    see_floor = tombstone = 1;
    snprintf(fruit, sizeof fruit, "slime-mold");
    snprintf(player_name, sizeof player_name, "tester");
    parse_option_string(c.text);
    Settings got = current();
    EXPECT_EQ(got.terse, c.expected.terse) << c.text;
    EXPECT_EQ(got.flush, c.expected.flush) << c.text;
    EXPECT_EQ(got.jump, c.expected.jump) << c.text;
    EXPECT_EQ(got.seefloor, c.expected.seefloor) << c.text;
    EXPECT_EQ(got.passgo, c.expected.passgo) << c.text;
    EXPECT_EQ(got.tombstone, c.expected.tombstone) << c.text;
    EXPECT_EQ(got.inven, c.expected.inven) << c.text;
    EXPECT_EQ(got.fruit, c.expected.fruit) << c.text;
    EXPECT_EQ(got.name, c.expected.name) << c.text;
  }
}

// The limit of 50 applies to the text from the option string and not to the home folder put before
// it: the name ends up 8 + 50 = 58 characters long.
TEST_F(Options, TextValuesAreCutAtFifty) {
  std::string text = "fruit=" + std::string(80, 'k') + ",name=~/" + std::string(70, 'n');
  parse_option_string(text.c_str());
  EXPECT_EQ(std::string(fruit), std::string(50, 'k'));
  EXPECT_EQ(std::string(player_name), "/home/t/" + std::string(50, 'n'));
}

// The home folder takes 1012 of the 1023 characters that fit, so only 11 of the "s" are kept and
// the terminating zero still has its place.
TEST_F(Options, LongHomeFolderStaysInsideTheBuffer) {
  std::string home(1012, 'h');
  snprintf(home_folder, sizeof home_folder, "%s", home.c_str());
  std::string text = "file=~" + std::string(200, 's');
  parse_option_string(text.c_str());
  EXPECT_EQ(strlen(save_path), 1023u);
  EXPECT_EQ(std::string(save_path).substr(0, 1012), home);
}

// Name and file are skipped, but parsing goes on behind them, as the changed fruit shows.
TEST_F(Options, NamedGameKeepsItsNameAndFile) {
  named_game = 1;
  parse_option_string("name=~/x,file=elsewhere,fruit=fig");
  EXPECT_STREQ(player_name, "tester");
  EXPECT_STREQ(save_path, "/home/t/quarn5.save");
  EXPECT_STREQ(fruit, "fig");
}

// Escape at the first question ends the editing, so each row still shows the value it had on
// entry.
TEST_F(Options, ScreenShowsEveryOption) {
  keys(kEscapeThenSpace);
  show_options_screen();
  EXPECT_EQ(row(0, help_window), "Terse output (\"terse\"): False");
  EXPECT_EQ(row(3, help_window), "Show the lamp-illuminated floor (\"seefloor\"): True");
  EXPECT_EQ(row(6, help_window), "Inventory style (\"inven\"): Overwrite");
  EXPECT_EQ(row(7, help_window), "Name (\"name\"): tester");
  EXPECT_EQ(row(8, help_window), "Fruit (\"fruit\"): slime-mold");
  EXPECT_EQ(row(9, help_window), "Save file (\"file\"): /home/t/quarn5.save");
  EXPECT_EQ(row(23, help_window), "--Press space to continue--");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Options, ScreenEditsInOrderUntilEscape) {
  // terse: Return keeps it; flush: "x" is refused, then "t"; jump: escape.
  keys(std::string("\rxt") + kEscapeThenSpace);
  show_options_screen();
  EXPECT_EQ(terse, 0);
  EXPECT_EQ(fight_flush, 1);
  EXPECT_EQ(jump, 0);
  EXPECT_EQ(row(1, help_window), "Flush typeahead during battle (\"flush\"): True");
  EXPECT_TRUE(keys_used_up());
}

// Three Returns pass terse, flush and jump. One space is enough to close the screen, as no escape
// comes before it.
TEST_F(Options, MinusEndsTheScreenButNotAtSeefloor) {
  // The "-" at seefloor goes on to passgo, whose "-" ends the screen.
  keys("\r\r\r-- ");
  show_options_screen();
  EXPECT_EQ(row(3, help_window), "Show the lamp-illuminated floor (\"seefloor\"): True");
  EXPECT_EQ(row(4, help_window), "Follow turnings in passageways (\"passgo\"): False");
  EXPECT_EQ(see_floor, 1);
  EXPECT_EQ(pass_go, 0);
  EXPECT_TRUE(keys_used_up());
}

// At the style "z" is refused and "s" picks slow. Return alone keeps the name and the file, and
// the last space closes the screen.
TEST_F(Options, ScreenSetsStyleAndTexts) {
  // Six switches and the style, then the name, the fruit and the file.
  keys(
      "\r\r\r\r\r\rzs"
      "\r"
      "grape\r"
      "\r ");
  show_options_screen();
  EXPECT_EQ(inventory_style, 1);
  EXPECT_EQ(row(6, help_window), "Inventory style (\"inven\"): Slow");
  EXPECT_STREQ(player_name, "tester");  // an empty edit keeps the text
  EXPECT_STREQ(fruit, "grape");
  EXPECT_STREQ(save_path, "/home/t/quarn5.save");
  EXPECT_TRUE(keys_used_up());
}

// The two rows are left out rather than blanked, so the fruit moves up from row 8 to row 7.
TEST_F(Options, NamedGameHidesNameAndFile) {
  named_game = 1;
  keys(kEscapeThenSpace);
  show_options_screen();
  EXPECT_EQ(row(7, help_window), "Fruit (\"fruit\"): slime-mold");
  EXPECT_EQ(row(8, help_window), "");
}

// The result is 0 for Return, 1 for escape and 2 for a "-" typed as the first key; later on the
// line "-" is an ordinary character. The old text stays when nothing was typed. Erasing on an
// empty line does nothing, and a tab is ignored. The row without a text is the one cut from 60
// characters to 50.
TEST_F(Options, LineEditor) {
  // Asked of the terminal, since the erase key is a setting and not a fixed character.
  char erase = erasechar();
  struct Case {
    std::string keys;
    int result;
    const char *text;
  } cases[] = {
      {"apple\r", 0, "apple"},
      {"pear\x1b", 1, "pear"},  // escape keeps what was typed
      {"\x1b", 1, "old"},
      {"\r", 0, "old"},
      {"-", 2, "old"},
      {"a-b\r", 0, "a-b"},
      {"~x\r", 0, "/home/t/x"},
      {"x~\r", 0, "x~"},
      {std::string("plumb") + erase + "\r", 0, "plum"},
      {std::string("ab") + erase + erase + erase + "c\r", 0, "c"},
      {std::string(60, 'z') + "\r", 0, nullptr},
      {"a\tb\r", 0, "ab"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // The kill character, where the terminal has one of its own.
  int kill = killchar();
  // Left out when the terminal has no usable kill character or uses the same one for erase, which
  // would take off one letter instead of the whole line.
  if (kill > 0 && kill < 127 && kill != erase)
    all.push_back({std::string("junk") + static_cast<char>(kill) + "fig\r", 0, "fig"});
  for (const Case &c : all) {
    char text[1024] = "old";
    wmove(help_window, 2, 5);
    keys(c.keys);
    EXPECT_EQ(edit_text_line(text, help_window), c.result) << c.keys;
    if (c.text != nullptr)
      EXPECT_STREQ(text, c.text) << c.keys;
    else
      EXPECT_EQ(std::string(text), std::string(50, 'z'));
    EXPECT_TRUE(keys_used_up()) << c.keys;
  }
}

TEST_F(Options, LineEditorOnTheMessageLine) {
  char text[1024] = "old";
  message_pos = 0;
  show_message("call it: ");
  keys("-x\r");
  EXPECT_EQ(edit_text_line(text, stdscr), 0);
  EXPECT_STREQ(text, "-x");  // "-" is a character on the main screen
  EXPECT_EQ(row(0), "Call it: -x");
  // The prompt takes 9 columns and the typed text 2. The editor has to count its own text, so that
  // the next message knows the line is in use.
  EXPECT_EQ(message_pos, 11);
}

TEST_F(Options, PrintableCopy) {
  char text[8];
  // The string is split after \x7f because a hex escape takes in all the hex digits that follow,
  // and "cdef" are hex digits. The size includes the terminating zero, so seven characters fit: "a
  // bcdef".
  copy_printable_text(text,
                      "a\x01 b\x7f"
                      "cdefghij",
                      sizeof text);
  EXPECT_STREQ(text, "a bcdef");
}

}  // namespace
