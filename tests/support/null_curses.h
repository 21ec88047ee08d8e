// Curses started on a null terminal of a fixed size, for in-process tests of
// code that draws. Only one may be alive at a time; the screen ends with it.
#pragma once

#include <curses.h>

#include <initializer_list>
#include <string>

namespace testsupport {

class NullCurses {
 public:
  // Keys are read from `input` when given (the caller keeps and closes it),
  // else from /dev/null.
  explicit NullCurses(int lines = 24, int cols = 80, FILE *input = nullptr);
  ~NullCurses();
  NullCurses(const NullCurses &) = delete;
  NullCurses &operator=(const NullCurses &) = delete;

  // The text of line `y` of `win` (stdscr by default), trailing blanks kept.
  static std::string line(int y, WINDOW *win = nullptr);
  // Feeds `keys` so the next reads of the screen's input return them.
  static void push_keys(const std::string &keys);
  // The same for curses codes, which may lie above the byte range.
  static void push_codes(std::initializer_list<int> codes);

 private:
  SCREEN *screen_ = nullptr;
  FILE *out_ = nullptr;
  FILE *in_ = nullptr;
  bool owns_input_ = true;
};

}  // namespace testsupport
