// Curses on /dev/null with the game's windows, for the benchmarks.
#pragma once

#include <curses.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <startup.h>

#include "support/bare_harness.h"

// Curses on /dev/null with the game's windows, for the life of the program.
// A monster woken while a level is built may hold its message at "-- More --":
// a supply of spaces answers it.
inline void start_null_screen() {
  static bool started = false;
  if (started) return;
  started = true;
  testsupport::start_null_terminal(24, 80, testsupport::spaces_input(1 << 24));
  screen_lines = 24;
  screen_cols = 80;
  view_window = newwin(24, 80, 0, 0);
  monster_window = newwin(24, 80, 0, 0);
  overlay_window = newwin(24, 80, 0, 0);
  message_window = newwin(4, 80, 0, 0);
  // The kind odds as the game prepares them before it makes any item.
  prepare_item_class_table();
  prepare_misc_magic_table();
  prepare_food_table();
}
