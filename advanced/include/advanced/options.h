// The rows of the option screen and the show and edit routines both advanced
// games give their switches, texts and fixed rows.
#pragma once

#include <curses.h>

// Show routines print the value at the window's cursor; edit routines start
// with the cursor just after the prompt and return one of the edit results.
using OptionShowRoutine = void (*)(void *value, WINDOW *win);
using OptionEditRoutine = int (*)(void *value, WINDOW *win);

struct OptionRow {
  const char *name;
  const char *prompt;
  void *value;
  OptionShowRoutine show_routine;
  OptionEditRoutine edit_routine;
};

constexpr int kEditDone = 0;    // go on to the next row
constexpr int kEditCancel = 1;  // escape or control-G: stop editing
constexpr int kEditBack = 2;    // "-": back one row

// "True" or "False" for a switch.
void print_bool_option(void *value, WINDOW *win);
// The text of a text option.
void print_string_option(void *value, WINDOW *win);
// A switch set by "t" or "f", kept by return.
int edit_bool_option(void *value, WINDOW *win);
// A text option edited on its line; shown and kept in a named game.
int edit_string_option(void *value, WINDOW *win);
// The quest, shown and kept.
int show_quest_option(void *value, WINDOW *win);
// A row that cannot change: waits for return, escape or "-".
int wait_fixed_option(void *value, WINDOW *win);

// Shows the prompt and value of each of the `count` rows on `win`, one a
// line, then edits them from the first: a row done goes on to the next, a
// cancel ends the editing, "-" goes back a row and `ring` sounds at the first.
void edit_option_rows(WINDOW *win, const OptionRow *rows, int count, void (*ring)());
