// The eight options, set by the option string and the options screen, and the
// one-line text editor every name prompt uses.
#pragma once

#include <curses.h>

#include <cstddef>

extern bool terse;  // short texts
extern bool flush_typeahead;  // typed-ahead keys are dropped after a monster's attack
extern bool jump;   // no screen refresh during runs and counted commands
extern bool step;   // inventories one line at a time, as messages
extern bool askme;  // offer to name a kind after using an unknown one

// Editing results.
constexpr int kEditDone = 0;
constexpr int kEditQuit = 1;   // escape or control-G
constexpr int kEditMinus = 2;  // a "-" typed first

// Sets the options named in a QUARNOPTS text.
void parse_option_string(const char *text);
// The "o" command; takes no time.
void show_options_screen();
// Writes "True" or "False" into the help window.
void print_bool_option(const bool *flag);
// Writes the text into the help window.
void print_string_option(const char *text);
// Edits a truth value at the cursor of `win`.
int edit_bool_option(bool *flag, WINDOW *win);
// Edits `buffer` (of `size` bytes) at the cursor of `win`.
int edit_text_line(char *buffer, size_t size, WINDOW *win);
