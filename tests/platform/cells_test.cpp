// Runs of cells drawn in one call land as cell-by-cell drawing would put
// them: the same characters and attributes, and the cursor in the same place.
#include <curses.h>
#include <gtest/gtest.h>
#include <platform/cells.h>

#include <string>
#include <vector>

#include "support/null_curses.h"

namespace {

// What a drawing leaves behind. The defaulted comparison takes in the cursor as well as the cells,
// so two drawings that look alike but leave the cursor in different places still differ.
struct Drawn {
  std::vector<chtype> cells;  // the two lines the run may touch
  int y, x;
  bool operator==(const Drawn &) const = default;
};

// Reads back `line` and the line below it, so `line + 1` must also be on the screen. The cursor is
// read first because both the marker and mvinch move it.
Drawn what_is_drawn(int line) {
  Drawn drawn{{}, 0, 0};
  getyx(stdscr, drawn.y, drawn.x);
  // A character written now shows whether the cursor wrapped.
  addch('!');
  // The second line matters when a run fills the last column: the cursor may then wrap, and the
  // marker lands at the start of the next line.
  for (int y = line; y <= line + 1; y++)
    for (int x = 0; x < COLS; x++) drawn.cells.push_back(mvinch(y, x));
  return drawn;
}

struct RunCase {
  const char *name;
  int y, x;
  std::vector<chtype> cells;
  attr_t window_attrs;
};

TEST(Cells, ARunLandsAsCellByCellDrawing) {
  testsupport::NullCurses curses;
  // Columns count from 0, so five cells from column 75 end in column 79, the last of an 80-column
  // screen, and five from 74 end one short of it.
  const RunCase cases[] = {
      {"plain run", 5, 10, {'-', '.', '.', '+', '|'}, A_NORMAL},
      {"run ending at the last column", 5, 75, {'-', '-', '-', '-', '-'}, A_NORMAL},
      {"run ending before the last column", 5, 74, {'-', '-', '-', '-', '-'}, A_NORMAL},
      {"standout cells", 7, 3, {'.', 'K' | A_STANDOUT, '.'}, A_NORMAL},
      {"window drawing in standout", 7, 3, {'.', 'K', '.'}, A_STANDOUT},
      {"a control character", 9, 20, {'a', '\t', 'b'}, A_NORMAL},
      {"a blank", 9, 0, {' ', '#', ' '}, A_NORMAL},
  };
  for (const RunCase &c : cases) {
    attrset(c.window_attrs);
    erase();
    platform::put_cells(c.y, c.x, c.cells.data(), static_cast<int>(c.cells.size()));
    // The marker in what_is_drawn would take on the window's attributes, so they go back to normal
    // before each reading.
    attrset(A_NORMAL);
    Drawn one_call = what_is_drawn(c.y);
    attrset(c.window_attrs);
    erase();
    // Each cell gets its own column even after a tab has spread: with 'a' at 20 and the tab at 21,
    // 'b' still goes to 22, over the blanks the tab wrote.
    for (size_t i = 0; i < c.cells.size(); i++) mvaddch(c.y, c.x + static_cast<int>(i), c.cells[i]);
    attrset(A_NORMAL);
    EXPECT_EQ(one_call, what_is_drawn(c.y)) << c.name;
  }
}

// The whole of a window and its cursor, after a character written at the
// cursor shows where it stands.
std::vector<chtype> window_after(WINDOW *win) {
  std::vector<chtype> cells;
  int y, x;
  // Read before the marker is written, since waddch and mvwinch move the cursor.
  getyx(win, y, x);
  waddch(win, '!');
  for (int line = 0; line < getmaxy(win); line++)
    for (int col = 0; col < getmaxx(win); col++) cells.push_back(mvwinch(win, line, col));
  // Added as two more elements, so that one comparison of vectors covers the cursor too.
  cells.push_back(static_cast<chtype>(y));
  cells.push_back(static_cast<chtype>(x));
  return cells;
}

TEST(Cells, ARowLandsAsCellByCellDrawingOnAnyWindow) {
  testsupport::NullCurses curses;
  const int cols = 12;
  // As many cells as the windows have columns, so the row runs up to the right edge.
  std::vector<chtype> full(cols, '.');
  full[3] = '@';
  std::vector<chtype> with_tab = full;
  with_tab[5] = '\t';
  std::vector<chtype> with_newline = full;
  with_newline[2] = '\n';
  std::vector<chtype> standout = full;
  standout[4] = 'K' | A_STANDOUT;
  struct RowCase {
    const char *name;
    int lines, y;
    std::vector<chtype> cells;
    attr_t window_attrs;
  };
  const RowCase cases[] = {
      {"a full row", 4, 1, full, A_NORMAL},
      {"the last row of the window", 4, 3, full, A_NORMAL},
      {"a row shorter than the window", 4, 1, std::vector<chtype>(5, '#'), A_NORMAL},
      {"one cell", 4, 2, {'x'}, A_NORMAL},
      {"a tab", 4, 1, with_tab, A_NORMAL},
      {"a newline", 4, 1, with_newline, A_NORMAL},
      {"a standout cell", 4, 1, standout, A_NORMAL},
      {"a window drawing in standout", 4, 1, full, A_STANDOUT},
  };
  for (const RowCase &c : cases) {
    // Two fresh windows of the same size, so neither drawing can show through in the other.
    WINDOW *one_call = newwin(c.lines, cols, 0, 0);
    WINDOW *by_cell = newwin(c.lines, cols, 0, 0);
    wattrset(one_call, c.window_attrs);
    wattrset(by_cell, c.window_attrs);
    platform::put_row(one_call, c.y, c.cells.data(), static_cast<int>(c.cells.size()));
    for (size_t i = 0; i < c.cells.size(); i++)
      mvwaddch(by_cell, c.y, static_cast<int>(i), c.cells[i]);
    wattrset(one_call, A_NORMAL);
    wattrset(by_cell, A_NORMAL);
    EXPECT_EQ(window_after(one_call), window_after(by_cell)) << c.name;
    delwin(one_call);
    delwin(by_cell);
  }
}

// `count` is the most characters either call may draw: 6 leaves "Level:" of the longer text.
struct TextCase {
  const char *name;
  int y, x;
  std::string text;
  int count;
};

TEST(Cells, TextLandsAsMvaddnstrPutsIt) {
  testsupport::NullCurses curses;
  const TextCase cases[] = {
      {"a status line", 23, 0, "Level: 1  Gold: 0      Hp: 12(12)", 80},
      {"text cut at the count", 23, 0, "Level: 1  Gold: 0", 6},
      {"empty text moves the cursor", 4, 30, "", 80},
      {"text reaching the last column", 3, 70, "0123456789", 10},
      {"text with a newline", 3, 5, "ab\ncd", 80},
  };
  for (const TextCase &c : cases) {
    erase();
    move(0, 0);
    platform::put_text(c.y, c.x, c.text.c_str(), c.count);
    // what_is_drawn also reads the line below the one it is given, so for text on the last line it
    // starts one higher: on 24 lines, text on 23 is read back through 22 and 23.
    Drawn one_call = what_is_drawn(c.y < LINES - 1 ? c.y : c.y - 1);
    erase();
    move(0, 0);
    mvaddnstr(c.y, c.x, c.text.c_str(), c.count);
    EXPECT_EQ(one_call, what_is_drawn(c.y < LINES - 1 ? c.y : c.y - 1)) << c.name;
  }
}

}  // namespace
