// Runs of cells drawn in one call land as cell-by-cell drawing would put
// them: the same characters and attributes, and the cursor in the same place.
#include <curses.h>
#include <gtest/gtest.h>
#include <platform/cells.h>

#include <string>
#include <vector>

#include "support/null_curses.h"

namespace {

struct Drawn {
  std::vector<chtype> cells;  // the two lines the run may touch
  int y, x;
  bool operator==(const Drawn &) const = default;
};

Drawn what_is_drawn(int line) {
  Drawn drawn{{}, 0, 0};
  getyx(stdscr, drawn.y, drawn.x);
  // A character written now shows whether the cursor wrapped.
  addch('!');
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
    attrset(A_NORMAL);
    Drawn one_call = what_is_drawn(c.y);
    attrset(c.window_attrs);
    erase();
    for (size_t i = 0; i < c.cells.size(); i++) mvaddch(c.y, c.x + static_cast<int>(i), c.cells[i]);
    attrset(A_NORMAL);
    EXPECT_EQ(one_call, what_is_drawn(c.y)) << c.name;
  }
}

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
    Drawn one_call = what_is_drawn(c.y < LINES - 1 ? c.y : c.y - 1);
    erase();
    move(0, 0);
    mvaddnstr(c.y, c.x, c.text.c_str(), c.count);
    EXPECT_EQ(one_call, what_is_drawn(c.y < LINES - 1 ? c.y : c.y - 1)) << c.name;
  }
}

}  // namespace
