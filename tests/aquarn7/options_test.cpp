// The option string parser, the option editors, the text editor and the
// option screen.
#include <gtest/gtest.h>
#include <command.h>
#include <item_kinds.h>
#include <messages.h>
#include <options.h>
#include <startup.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>

#include "support/null_curses.h"
#include "support/temp_folder.h"

namespace {

using testsupport::NullCurses;

// Drives option parsing, the single-field editors and the option screen, then reads back the
// global settings and the text left in the windows. Parser tests call reset_options first, so an
// untouched setting still shows its old value, such as "Old" or "old.sav". Editor tests run inside
// the Screen fixture, which makes the windows, queues keys ahead of the call and compares the
// finished line. The settings are globals shared by the tests, so each test starts from this
// reset, directly or through SetUp.
void reset_options() {
  opt_terse = opt_flush = opt_jump = opt_step = false;
  opt_askme = opt_pickup = opt_overlay = true;
  class_choice = -1;
  quest_relic = 4;
  named_game = false;
  snprintf(player_name, sizeof player_name, "%s", "Old");
  snprintf(save_path, sizeof save_path, "%s", "old.sav");
  snprintf(score_path, sizeof score_path, "%s", "old.scr");
  snprintf(home_folder, sizeof home_folder, "%s", "/home/tester/");
}

// One option string and the settings expected after it, starting from the reset values. Pickup and
// overlay start out true, so a row that leaves them alone expects true there, and -1 means that no
// class was chosen.
struct ParseCase {
  const char *text;
  const char *name;  // expected player_name
  const char *save;  // expected save_path
  bool terse, jump, pickup, overlay;
  int32_t class_index;
};

// Without this operator a failed case would be printed as the raw bytes of the struct.
// PrintToString escapes control characters, so the case holding \x01 stays readable.
std::ostream &operator<<(std::ostream &out, const ParseCase &c) {
  return out << testing::PrintToString(std::string(c.text));
}

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

// Checks every setting in the case, not just the one the string names, so an option that spills
// over into another row is caught as well.
TEST_P(ParseOptions, GivesTheSettings) {
  const ParseCase &c = GetParam();
  reset_options();
  parse_option_string(c.text);
  EXPECT_STREQ(player_name, c.name);
  EXPECT_STREQ(save_path, c.save);
  EXPECT_EQ(opt_terse, c.terse);
  EXPECT_EQ(opt_jump, c.jump);
  EXPECT_EQ(opt_pickup, c.pickup);
  EXPECT_EQ(opt_overlay, c.overlay);
  EXPECT_EQ(class_choice, c.class_index);
  // The string "quest=3,jump" must set jump and leave this at the 4 from the reset. Parsing may
  // not alter the relic, even when the option is named.
  EXPECT_EQ(quest_relic, 4) << "the quest never changes";
  EXPECT_STREQ(score_path, "old.scr");
}

// Names may be shortened, as "j" for jump, but not lengthened: "terses" matches nothing. In
// "t,jump,no" the "t" sets terse, then the bare "no" negates an empty word, which selects the
// first row and clears terse again. A leading "~" becomes the home folder, and the slashes after
// it are dropped because the folder ends in one, so "~//x.sav" gives "/home/tester/x.sav". Class
// names match by prefix in either case; an empty or unknown class keeps -1. Unknown words are
// passed over and parsing goes on.
INSTANTIATE_TEST_SUITE_P(
    Strings, ParseOptions,
    ::testing::Values(
        // text, name, save, terse, jump, pickup, overlay, class
        ParseCase{"terse,nojump,name=Fred,file=~/saves/game", "Fred", "/home/tester/saves/game",
                  true, false, true, true, -1},
        ParseCase{"jump,pick", "Old", "old.sav", false, true, true, true, -1},
        ParseCase{"nopickup,noover", "Old", "old.sav", false, false, false, false, -1},
        ParseCase{"terses", "Old", "old.sav", false, false, true, true, -1},
        ParseCase{"t,jump,no", "Old", "old.sav", false, true, true, true, -1},
        ParseCase{"name==Fred", "Fred", "old.sav", false, false, true, true, -1},
        ParseCase{"name:Fred", "Fred", "old.sav", false, false, true, true, -1},
        ParseCase{"n=Bob,j", "Bob", "old.sav", false, true, true, true, -1},
        ParseCase{"file=~", "Old", "/home/tester/", false, false, true, true, -1},
        ParseCase{"file=~//x.sav", "Old", "/home/tester/x.sav", false, false, true, true, -1},
        ParseCase{"file=a~b", "Old", "a~b", false, false, true, true, -1},
        ParseCase{"name=A\x01"
                  "B",
                  "A^AB", "old.sav", false, false, true, true, -1},
        ParseCase{"name", "", "old.sav", false, false, true, true, -1},
        ParseCase{"jump,name=", "", "old.sav", false, true, true, true, -1},
        // An empty word selects the first row.
        ParseCase{",jump", "Old", "old.sav", true, true, true, true, -1},
        ParseCase{"quest=3,jump", "Old", "old.sav", false, true, true, true, -1},
        ParseCase{"class=Mag", "Old", "old.sav", false, false, true, true, 3},
        ParseCase{"class=thief,jump", "Old", "old.sav", false, true, true, true, 5},
        ParseCase{"class=as", "Old", "old.sav", false, false, true, true, 6},
        ParseCase{"class=x", "Old", "old.sav", false, false, true, true, -1},
        ParseCase{"class=magicians", "Old", "old.sav", false, false, true, true, -1},
        ParseCase{"class=,jump", "Old", "old.sav", false, true, true, true, -1},
        ParseCase{"bogus,step=3,jump", "Old", "old.sav", false, true, true, true, -1}));

// The string would give 5 if it were taken. A class that is already set, here 2, wins over the
// option.
TEST(ParseOptionsOnce, ClassIsTakenOnlyBeforeCreation) {
  reset_options();
  class_choice = 2;
  parse_option_string("class=thief");
  EXPECT_EQ(class_choice, 2);
}

// The three text options are refused one by one, not the whole string: terse comes after them and
// must still be set.
TEST(ParseOptionsOnce, NamedGameKeepsNameAndFiles) {
  reset_options();
  named_game = true;
  parse_option_string("name=x,file=x,score=x,terse");
  EXPECT_STREQ(player_name, "Old");
  EXPECT_STREQ(save_path, "old.sav");
  EXPECT_STREQ(score_path, "old.scr");
  EXPECT_TRUE(opt_terse);
  named_game = false;
}

TEST(ParseOptionsOnce, ScoreOptionNamesTheFile) {
  reset_options();
  parse_option_string("score=~/best.scr");
  EXPECT_STREQ(score_path, "/home/tester/best.scr");
}

// Each part overfills a buffer of 256 bytes, which holds 255 characters and the terminator.
TEST(ParseOptionsOnce, LongValuesAreCutToTheBuffer) {
  reset_options();
  std::string text = "name=" + std::string(300, 'a') + ",jump";
  parse_option_string(text.c_str());
  EXPECT_EQ(std::string(player_name), std::string(255, 'a'));
  EXPECT_TRUE(opt_jump) << "the option after the long value is still read";

  // Control characters double in printable form; a pair is never split.
  text = "name=" + std::string(200, '\x01');
  // 200 control characters would need 400 printable ones. 127 pairs make 254, and the one place
  // left cannot take a whole pair, so the length is 254 and not 255.
  parse_option_string(text.c_str());
  EXPECT_EQ(strlen(player_name), 254u);
  EXPECT_EQ(std::string(player_name, 4), "^A^A");

  // The home folder in front of a long value still fits.
  snprintf(home_folder, sizeof home_folder, "/%s/", std::string(250, 'h').c_str());
  // The folder is 250 letters and two slashes, 252 in all, which leaves room for three of the 100
  // letters before the limit of 255.
  text = "file=~/" + std::string(100, 'f');
  parse_option_string(text.c_str());
  EXPECT_EQ(strlen(save_path), 255u);
  EXPECT_EQ(std::string(save_path, 252), std::string(home_folder));
}

// Runs the same table twice, first unnamed, where each row may change, then named, where just the
// three rows compared by name are refused. Looping over option_table means that a new row is
// tested too and counts as changeable unless it is added to the list here.
TEST(CheckOptionChange, FixesOnlyNameFileAndScoreInANamedGame) {
  reset_options();
  for (const OptionRow &row : option_table) EXPECT_TRUE(check_option_change(&row)) << row.name;
  named_game = true;
  for (const OptionRow &row : option_table) {
    bool fixed =
        !strcmp(row.name, "name") || !strcmp(row.name, "file") || !strcmp(row.name, "score");
    EXPECT_EQ(check_option_change(&row), !fixed) << row.name;
  }
  named_game = false;
}

// The order is part of the behaviour: an empty word in an option string selects row 0, and the
// option screen tests expect row i of the table on line i of the window.
TEST(OptionTable, RowsInOrderWithTheirPrompts) {
  const char *expected[kOptionCount][2] = {
      {"terse", "Terse output: "},
      {"flush", "Flush typeahead during battle: "},
      {"jump", "Show position only at end of run: "},
      {"step", "Do inventories one line at a time: "},
      {"askme", "Ask me about unidentified things: "},
      {"pickup", "Pick things up automatically: "},
      {"overlay", "Overlay menu: "},
      {"name", "Name: "},
      {"file", "Save file: "},
      {"score", "Score file: "},
      {"class", "Character class: "},
      {"quest", "Quest item: "},
  };
  for (int i = 0; i < kOptionCount; i++) {
    EXPECT_STREQ(option_table[i].name, expected[i][0]);
    EXPECT_STREQ(option_table[i].prompt, expected[i][1]);
  }
}

// Curses on a null terminal with the game's windows.
class Screen : public ::testing::Test {
 protected:
  // The windows can be made here because curses_ is a member and has been constructed before SetUp
  // runs. Keys left over from an earlier test are dropped, since the editors would read them as
  // answers.
  void SetUp() override {
    reset_options();
    screen_lines = 24;
    screen_cols = 80;
    view_window = newwin(24, 80, 0, 0);
    monster_window = newwin(24, 80, 0, 0);
    overlay_window = newwin(24, 80, 0, 0);
    message_window = newwin(4, 80, 0, 0);
    msg_col = 0;
    flushinp();
  }
  // Deletes the windows while curses is still up, as curses_ is destroyed only after this. The
  // globals go back to null so that no later test can reach a deleted window.
  void TearDown() override {
    flushinp();
    for (WINDOW **w : {&view_window, &monster_window, &overlay_window, &message_window}) {
      delwin(*w);
      *w = nullptr;
    }
  }
  // Cuts the blanks that pad a line to the window's width. On a blank line the search gives npos,
  // and npos + 1 wraps to 0, so the result is an empty string.
  static std::string row(WINDOW *win, int y) {
    std::string text = NullCurses::line(y, win);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  NullCurses curses_{24, 80};
};

struct EditCase {
  const char *keys;
  const char *expected;
  // 0 when the field is finished, 1 when the editing is cancelled, 2 when the user asks for the
  // row before.
  int result;
};

std::ostream &operator<<(std::ostream &out, const EditCase &c) {
  return out << testing::PrintToString(std::string(c.keys));
}

// Takes the parameter interface instead of TestWithParam, because Screen already derives from Test
// and a second Test base would make the class ambiguous.
class EditTextLine : public Screen, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTextLine, EditsTheBuffer) {
  const EditCase &c = GetParam();
  // The old text shows whether the buffer was kept or replaced: Enter alone must leave "old" in
  // it.
  char buffer[kOptionTextSize] = "old";
  // Writing the prompt also leaves the cursor just behind it, which is where the editor starts.
  mvwaddstr(overlay_window, 3, 0, "Name: ");
  NullCurses::push_keys(c.keys);
  EXPECT_EQ(edit_text_line(buffer, overlay_window), c.result);
  EXPECT_STREQ(buffer, c.expected);
  // The window has to agree with the buffer, also when keys were erased, the old text was kept or
  // "~" was expanded.
  EXPECT_EQ(row(overlay_window, 3), std::string("Name: ") + c.expected);
}

// Position decides what "-" and "~" mean: as the first key "-" goes back and "~" becomes the home
// folder, but in "a-b" and "a~" they are plain text. Erasing at the start of the field does
// nothing, so "x", three erasures and "y" give "y". Control-G after "ab" returns 1 and still
// leaves "ab" in the buffer, whereas escape with nothing typed leaves "old". A control character
// is stored as two printable ones, "^A".
INSTANTIATE_TEST_SUITE_P(Keys, EditTextLine,
                         ::testing::Values(EditCase{"abc\n", "abc", 0}, EditCase{"abc\r", "abc", 0},
                                           EditCase{"\n", "old", 0}, EditCase{"ab\x07", "ab", 1},
                                           EditCase{"\x1b", "old", 1},
                                           EditCase{"ab\x7f"
                                                    "c\n",
                                                    "ac", 0},
                                           EditCase{"\x08\x08"
                                                    "a\n",
                                                    "a", 0},
                                           EditCase{"x\x08\x08\x08"
                                                    "y\n",
                                                    "y", 0},
                                           EditCase{"-", "old", 2}, EditCase{"a-b\n", "a-b", 0},
                                           EditCase{"~x\n", "/home/tester/x", 0},
                                           EditCase{"a~\n", "a~", 0},
                                           EditCase{"a\x01"
                                                    "b\n",
                                                    "a^Ab", 0}));

TEST_F(Screen, EditTextLineStopsAtTheFieldSize) {
  char buffer[kOptionTextSize] = "old";
  NullCurses::push_keys(std::string(300, 'z'));
  // No Enter is queued: the editor ends by itself with 0 once 255 characters are in. The surplus
  // keys must be flushed before the next part, or they would be read as its input.
  EXPECT_EQ(edit_text_line(buffer, overlay_window), 0);
  EXPECT_EQ(std::string(buffer), std::string(255, 'z'));

  // Control characters typed to the limit are cut in whole printable forms.
  flushinp();
  NullCurses::push_keys(std::string(200, '\x02') + "\n");
  EXPECT_EQ(edit_text_line(buffer, overlay_window), 0);
  // As in the parser, 127 pairs fill 254 places and half a pair is not stored in the last one.
  EXPECT_EQ(strlen(buffer), 254u) << buffer;
}

// The message window has no row to go back to, so a leading dash is kept. The editor must also
// move msg_col past what was typed, from 10 to 13 for three characters, to keep it in step with
// the line.
TEST_F(Screen, EditTextLineInTheMessageWindow) {
  char buffer[kOptionTextSize] = "old";
  msg_col = 10;
  wmove(message_window, 0, 10);
  NullCurses::push_keys("-ab\n");
  EXPECT_EQ(edit_text_line(buffer, message_window), 0) << "a dash is plain text here";
  EXPECT_STREQ(buffer, "-ab");
  EXPECT_EQ(msg_col, 13);
}

// The starting value matters for keys that keep it: Enter, a cancel and "-" must return with the
// flag as it was and its value on the line.
struct BoolCase {
  bool start;
  const char *keys;
  bool expected;
  int result;
  const char *shown;  // the line afterwards
};

std::ostream &operator<<(std::ostream &out, const BoolCase &c) {
  return out << (c.start ? "true, " : "false, ") << testing::PrintToString(std::string(c.keys));
}

// Uses the parameter interface for the same reason as EditTextLine.
class EditBool : public Screen, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(EditBool, SetsOrKeepsTheSwitch) {
  const BoolCase &c = GetParam();
  bool flag = c.start;
  mvwaddstr(overlay_window, 0, 0, "Terse output: ");
  NullCurses::push_keys(c.keys);
  EXPECT_EQ(edit_bool_option(&flag, overlay_window), c.result);
  EXPECT_EQ(flag, c.expected);
  EXPECT_EQ(row(overlay_window, 0), c.shown);
}

// Letters count in either case. "x" is no answer, so the note appears and the editor reads on;
// with no key left the read acts as escape, which gives 1 and leaves the note standing.
INSTANTIATE_TEST_SUITE_P(Keys, EditBool,
                         ::testing::Values(BoolCase{false, "t", true, 0, "Terse output: True"},
                                           BoolCase{false, "T", true, 0, "Terse output: True"},
                                           BoolCase{true, "f", false, 0, "Terse output: False"},
                                           BoolCase{true, "F", false, 0, "Terse output: False"},
                                           BoolCase{true, "\n", true, 0, "Terse output: True"},
                                           BoolCase{false, "\r", false, 0, "Terse output: False"},
                                           BoolCase{true, "\x07", true, 1, "Terse output: True"},
                                           BoolCase{true, "\x1b", true, 1, "Terse output: True"},
                                           BoolCase{false, "-", false, 2, "Terse output: False"},
                                           BoolCase{false, "x", false, 1,
                                                    "Terse output: False     (T or F)"}));

// The wrong key puts the note behind "True", and the valid answer must clear it. Printing "False"
// over the value alone would leave the note on the line.
TEST_F(Screen, EditBoolNoteGoesWithTheAnswer) {
  bool flag = true;
  mvwaddstr(overlay_window, 0, 0, "Terse output: ");
  NullCurses::push_keys("xf");
  EXPECT_EQ(edit_bool_option(&flag, overlay_window), 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(row(overlay_window, 0), "Terse output: False");
}

// The name is refused because the game is named. The quest and the class are shown after
// named_game is cleared again, so those two are fixed regardless of it.
TEST_F(Screen, FixedValuesTellNoChangeIsAllowed) {
  named_game = true;
  char name[kOptionTextSize] = "Fred";
  mvwaddstr(overlay_window, 7, 0, "Name: ");
  NullCurses::push_keys("x");  // then the input runs dry: escape
  EXPECT_EQ(edit_string_option(name, overlay_window), 1);
  EXPECT_EQ(row(overlay_window, 7), "Name: Fred     (no change allowed)");

  // Column 10 is just past "Name: Fred", six characters of prompt and four of value. The note is
  // written and erased from the cursor on, so starting further left would wipe the value.
  wmove(overlay_window, 7, 10);
  NullCurses::push_keys("\n");
  EXPECT_EQ(wait_fixed_option(name, overlay_window), 0);
  EXPECT_EQ(row(overlay_window, 7), "Name: Fred") << "Enter erases the note";
  EXPECT_STREQ(name, "Fred");
  named_game = false;

  int32_t relic = 1;
  mvwaddstr(overlay_window, 11, 0, "Quest item: ");
  NullCurses::push_keys("-");
  // Even a fixed row passes "-" on as 2, so the user can step back over it.
  EXPECT_EQ(show_quest_option(&relic, overlay_window), 2);
  EXPECT_EQ(row(overlay_window, 11), "Quest item: Cloak of Yavel");

  int32_t cls = 3;
  mvwaddstr(overlay_window, 10, 0, "Character class: ");
  NullCurses::push_keys("\n");
  EXPECT_EQ(show_class_option(&cls, overlay_window), 0);
  EXPECT_EQ(row(overlay_window, 10), "Character class: magician");
}

// Starts with no file open, so score_fd tells whether the editor opened one. The path is absolute
// and in a temporary folder, so it is taken as typed.
TEST_F(Screen, ANewScoreFileIsOpenedAtOnce) {
  testsupport::TempFolder folder;
  std::string path = folder.file("best.scr");
  score_fd = -1;
  mvwaddstr(overlay_window, 9, 0, "Score file: ");
  NullCurses::push_keys("\n");  // no change: nothing is opened
  EXPECT_EQ(edit_score_option(score_path, overlay_window), 0);
  EXPECT_EQ(score_fd, -1);
  NullCurses::push_keys(path + "\n");
  EXPECT_EQ(edit_score_option(score_path, overlay_window), 0);
  EXPECT_EQ(std::string(score_path), path);
  EXPECT_TRUE(folder.exists("best.scr"));
  EXPECT_GT(score_fd, 0);
  // The descriptor is a global that nothing else in this test closes. Setting it back to -1 keeps
  // later tests from using a closed number.
  if (score_fd > 0) close(score_fd);
  score_fd = -1;
}

// Class 5 and relic 6 differ from the reset values, so their lines show that the screen reads the
// current settings.
TEST_F(Screen, OptionScreenEditsRowsInTurn) {
  class_choice = 5;
  quest_relic = 6;
  // Starts as true so that the screen has to clear it.
  took_time = true;
  // Row 1: "-" beeps and stays; "t" sets terse. Row 2: "-" goes back to
  // row 1, where "f" clears terse. Row 2 kept, row 3 set, then cancel.
  NullCurses::push_keys("-t-f\nt\x07 ");
  show_options_screen();
  EXPECT_FALSE(opt_terse);
  EXPECT_FALSE(opt_flush);
  EXPECT_TRUE(opt_jump);
  EXPECT_FALSE(took_time) << "the command takes no time";
  const char *lines[] = {"Terse output: False",
                         "Flush typeahead during battle: False",
                         "Show position only at end of run: True",
                         "Do inventories one line at a time: False",
                         "Ask me about unidentified things: True",
                         "Pick things up automatically: True",
                         "Overlay menu: True",
                         "Name: Old",
                         "Save file: old.sav",
                         "Score file: old.scr",
                         "Character class: thief",
                         "Quest item: Amulet of Zalvek"};
  // Rows past the cancelled one were never edited, yet they must show their values as well.
  for (int i = 0; i < kOptionCount; i++) EXPECT_EQ(row(overlay_window, i), lines[i]);
  EXPECT_EQ(row(overlay_window, 23), "--Press space to continue--");
}

// The seven Enters bring the editor to row 7, the name. A switch added before it in the table
// would need one more.
TEST_F(Screen, OptionScreenEditsTextRows) {
  // Seven switches kept, then a new name, Enter on the save file, and
  // escape-like cancel on the score file.
  NullCurses::push_keys(std::string(7, '\n') + "Zed\n\n\x07 ");
  show_options_screen();
  EXPECT_STREQ(player_name, "Zed");
  EXPECT_STREQ(save_path, "old.sav");
  EXPECT_STREQ(score_path, "old.scr");
  EXPECT_EQ(row(overlay_window, 7), "Name: Zed");
}

}  // namespace
