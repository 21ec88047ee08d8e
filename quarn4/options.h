// The options, the option string parser and the line editor of prompts.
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

// Copies at most 50 characters of `source` into `destination` (of `size`
// bytes), keeping only printable characters and blanks; always terminated.
void copy_printable_text(char *destination, const char *source, size_t size);
// Sets options from an option string such as "terse,name=Ann".
void parse_option_string(const char *text);
// Edits `buffer` (of 80 bytes) at the cursor of `win`: 0 when Return ended
// the line, 1 when it was cancelled.
int edit_text_line(char *buffer, WINDOW *win);
// The "o" command.
void show_options_screen();
