// Curses over a null terminal for the quarn4 benchmarks.
#pragma once

#include <curses.h>
#include <windows.h>

#include <cstdio>

namespace q4bench {

// Curses writing to /dev/null for the length of the program. Its input is a
// file of spaces, so a "--More--" (a gaze on arrival) goes on.
struct NullScreen {
  NullScreen() {
    out = fopen("/dev/null", "w");
    in = tmpfile();
    for (int i = 0; i < 4096; i++) fputc(' ', in);
    fflush(in);
    rewind(in);
    screen = newterm("xterm", out, in);
    set_term(screen);
    resizeterm(24, 80);
    game_lines = 24;
    game_cols = 80;
  }
  ~NullScreen() {
    endwin();
    delscreen(screen);
    fclose(out);
    fclose(in);
  }
  FILE *out;
  FILE *in;
  SCREEN *screen;
};

// The one null screen of the program.
inline NullScreen &null_screen() {
  static NullScreen screen;
  return screen;
}

}  // namespace q4bench
