/*
 * Checks how help rows are laid out in a curses window and spread over pages. The tests write
 * entries with write_help_row or show_help_pages and compare the window's lines, read back through
 * NullCurses, with the exact text expected. An entry's index alone picks its place: it runs down
 * one column, then goes on at the top of the next. The fixture makes a new null screen for each
 * test, so no text carries over from one to another.
 */
#include <gtest/gtest.h>
#include <platform/help_layout.h>

#include <string>
#include <vector>

#include "support/null_curses.h"

namespace {

using testsupport::NullCurses;

struct Row {
  int key;
  const char *text;
};

class HelpLayout : public ::testing::Test {
 protected:
  // Line y of `win` without its trailing blanks.
  static std::string row(int y, WINDOW *win) {
    // A blank line gives npos from find_last_not_of; adding 1 wraps it to 0, so the result is an
    // empty string.
    std::string line = NullCurses::line(y, win);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  NullCurses curses{24, 80};
};

TEST_F(HelpLayout, KeysArePrintable) {
  EXPECT_STREQ(platform::printable_key('a'), "a");
  EXPECT_STREQ(platform::printable_key(27), "^[");
  EXPECT_STREQ(platform::printable_key(0x0c), "^L");
}

TEST_F(HelpLayout, CutRowsExpandTabsFromTheWindowsEdgeAndStopAtTheWidth) {
  WINDOW *win = newwin(4, 60, 0, 0);
  const platform::HelpColumns columns{2, 40, 52};
  platform::write_help_row(win, columns, 0, 0x0c, "\tredraw screen");
  platform::write_help_row(win, columns, 1, 't', "<dir>\tthrow something");
  platform::write_help_row(win, columns, 2, 'q', "\tquaff potion");
  platform::write_help_row(win, columns, 3, 'x', "<x>\ta very long text that is cut");
  EXPECT_EQ(row(0, win), "^L      redraw screen                   q       quaf");
  EXPECT_EQ(row(1, win), "t<dir>  throw something                 x<x>    a ve");
  delwin(win);
}

TEST_F(HelpLayout, ARowPastTheWindowIsLeftOut) {
  WINDOW *win = newwin(4, 30, 0, 0);
  // With one row a column, entry 1 would begin at cell 40 of a window 30 wide, so nothing may be
  // drawn on any line.
  platform::write_help_row(win, {1, 40, 30}, 1, 'q', "\tquaff potion");
  for (int y = 0; y < 4; y++) EXPECT_EQ(row(y, win), "") << y;
  delwin(win);
}

TEST_F(HelpLayout, WholeRowsLeaveTabsAndWrappingToCurses) {
  WINDOW *win = newwin(4, 30, 0, 0);
  const platform::HelpColumns columns{2, 20, platform::kWholeRows};
  platform::write_help_row(win, columns, 0, 0, "\t<dir>: run");
  // The key stands at cell 20 and the tab goes to cell 24, a multiple of eight from the window's
  // edge and not from the column's. "drop o" fills cells 24 to 29, and curses wraps the rest.
  platform::write_help_row(win, columns, 2, 'd', "\tdrop object");
  EXPECT_EQ(row(0, win), "        <dir>: run  d   drop o") << "no key for key 0";
  EXPECT_EQ(row(1, win), "bject") << "the text goes on at the next line's start";
  delwin(win);
}

TEST_F(HelpLayout, ColumnRowsLeaveTheLastLineForThePrompt) {
  struct Case {
    int lines;
    // One line is held back, but the result never falls below 1, even for a screen of one line or
    // none.
    int rows;
  } cases[] = {{24, 23}, {40, 23}, {10, 9}, {2, 1}, {1, 1}, {0, 1}};
  for (const Case &c : cases) EXPECT_EQ(platform::help_column_rows(c.lines), c.rows) << c.lines;
}

// Kept outside the test because note_page is passed as a plain function and has nowhere else to
// store what it sees. The test clears it before use.
std::vector<std::string> pages;  // the first two lines and the last of each page shown

void note_page(WINDOW *win) {
  int last = getmaxy(win) - 1;
  pages.push_back(NullCurses::line(0, win).substr(0, 13) + "|" +
                  NullCurses::line(1, win).substr(40, 12) + "|" +
                  NullCurses::line(last, win).substr(0, 27));
}

TEST_F(HelpLayout, RowsGoOnPagesOfTwoColumns) {
  const Row rows[] = {{'a', "\tone"}, {'b', "\ttwo"},  {'c', "\tthree"}, {'d', "\tfour"},
                      {'e', "\tfive"}, {'f', "\tsix"}, {'g', "\tseven"}};
  WINDOW *win = newwin(4, 80, 0, 0);
  pages.clear();
  platform::show_help_pages(win, rows, 7, 4, 80, note_page);
  ASSERT_EQ(pages.size(), 2u) << "three lines a column, six rows a page";
  EXPECT_EQ(pages[0], "a       one  |e       five|--Press space to continue--");
  EXPECT_EQ(pages[1], "g       seven|            |--Press space to continue--");
  delwin(win);
}

}  // namespace
