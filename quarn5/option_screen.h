// The "o" command: the option table with the show and edit routines of each
// kind of value, and the options text parser.
#pragma once

#include <curses.h>

struct OptionRow {
  const char *name;
  const char *prompt;
  void *value;  // an int for switches and the style, a text buffer of 1024 otherwise
  void (*show)(void *value, WINDOW *win);
  int (*edit)(void *value, WINDOW *win);  // 0 accepted, 1 escape, 2 "-"
};

constexpr int kOptionCount = 10;

extern const OptionRow option_table[kOptionCount];

// The inventory styles of the "inven" option.
extern const char *const inventory_style_names[3];  // "Overwrite", "Slow", "Clear"

void print_bool_option(void *value, WINDOW *win);
void print_string_option(void *value, WINDOW *win);
void print_inven_option(void *value, WINDOW *win);
int edit_bool_option(void *value, WINDOW *win);
int edit_seefloor_option(void *value, WINDOW *win);
int edit_inven_option(void *value, WINDOW *win);

void parse_option_string(const char *text);
// The "o" command.
void show_options_screen();
