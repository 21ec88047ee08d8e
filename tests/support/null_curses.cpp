/*
 * Curses draws to /dev/null while its windows stay in memory, so what a test draws can be read
 * back cell by cell, and its keys come from a file or are pushed back into curses ahead of it.
 */
#include "support/null_curses.h"

#include <iterator>
#include <stdexcept>

namespace testsupport {

NullCurses::NullCurses(int lines, int cols, FILE *input) : owns_input_(input == nullptr) {
  out_ = fopen("/dev/null", "w");
  in_ = owns_input_ ? fopen("/dev/null", "r") : input;
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("cannot open /dev/null");
  screen_ = newterm("xterm", out_, in_);
  if (screen_ == nullptr) throw std::runtime_error("newterm failed");
  set_term(screen_);
  resizeterm(lines, cols);
  raw();
  noecho();
  keypad(stdscr, TRUE);
}

NullCurses::~NullCurses() {
  endwin();
  delscreen(screen_);
  fclose(out_);
  if (owns_input_) fclose(in_);
}

std::string NullCurses::line(int y, WINDOW *win) {
  if (win == nullptr) win = stdscr;
  std::string text;
  int cols = getmaxx(win);
  // The mask drops colour and attributes, so a bold A reads as a plain A. Each read also moves the
  // window's cursor.
  for (int x = 0; x < cols; x++) text += static_cast<char>(mvwinch(win, y, x) & A_CHARTEXT);
  return text;
}

void NullCurses::push_keys(const std::string &keys) {
  // ungetch is a stack: push in reverse so the keys are read in order.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
}

void NullCurses::push_codes(std::initializer_list<int> codes) {
  // Pushed last to first, as in push_keys, because ungetch returns the newest code first.
  for (auto it = std::rbegin(codes); it != std::rend(codes); ++it) ungetch(*it);
}

}  // namespace testsupport
