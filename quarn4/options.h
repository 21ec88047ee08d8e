// The options: their flags and table, the option string parser, the options
// screen and the line editor that prompts share.
#pragma once

#include <curses.h>

#include <cstddef>
#include <cstdint>

extern uint8_t terse;            // short messages
extern uint8_t flush_typeahead;  // drop typed-ahead keys during battle
extern uint8_t jump;             // show the position only at the end of a run
extern uint8_t step;             // inventories one line at a time
extern uint8_t askme;            // ask for names of unidentified kinds
extern uint8_t passgo;           // runs follow turnings in passages

constexpr size_t kTypedLimit = 50;  // characters a value or a typed line keeps

// A row of the option table; `size` is the field's size for a text option,
// 0 for a flag.
struct OptionRow {
  const char *name;
  const char *prompt;
  void *value;
  size_t size;
  void (*show)(const OptionRow &row, WINDOW *win);
  int (*edit)(const OptionRow &row, WINDOW *win);
};
constexpr int kOptionCount = 9;
extern const OptionRow option_table[kOptionCount];

// Copies at most 50 characters of `source` into `destination` (of `size`
// bytes), keeping only printable characters and blanks; always terminated.
void copy_printable_text(char *destination, const char *source, size_t size);
// The same for the first `length` characters of `source`.
void copy_printable_span(char *destination, size_t size, const char *source, size_t length);
// Sets options from an option string such as "terse,fruit=kiwi".
void parse_option_string(const char *text);
// The "o" command.
void show_options_screen();
// Write a flag as "True" or "False", or a text, at the cursor of `win`.
void print_bool_option(const OptionRow &row, WINDOW *win);
void print_string_option(const OptionRow &row, WINDOW *win);
// Edit a flag at the cursor: 0 accepted, 1 escaped, 2 "-" typed.
int edit_bool_option(const OptionRow &row, WINDOW *win);
// Edits `buffer` (of `size` bytes) at the cursor of `win`: 0 when Return
// ended the line, 1 after escape, 2 after a leading "-" (not on stdscr).
int edit_text_line(char *buffer, size_t size, WINDOW *win);
