// Curses on /dev/null with the game's windows, for the benchmarks.
#pragma once

#include <curses.h>
#include <game_state.h>
#include <monster_kinds.h>
#include <startup.h>
#include <windows.h>

#include <cstdlib>

#include "support/bare_harness.h"

// Curses on a null terminal of 24 by 80 with the game's windows, started once
// for the life of the program.
inline void start_null_screen() {
  static bool started = false;
  if (started) return;
  started = true;
  testsupport::start_null_terminal(24, 80);
  screen_lines = 24;
  screen_cols = 80;
  if (!open_game_windows()) abort();
  reset_monster_kinds();  // every kind may be made, as in a new game
}
