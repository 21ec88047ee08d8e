// The game's options and the one-line text editor.
#pragma once

#include <curses.h>

#include <cstddef>

extern int terse;            // shorter messages
extern int fight_flush;      // "flush": typed-ahead keys discarded during fights
extern int jump;             // show the position only at the end of a run
extern int see_floor;        // show the lamp-lit floor in dark rooms
extern int pass_go;          // follow turnings in passages
extern int tombstone;        // the tombstone when killed
extern int inventory_style;  // 0 overwrite, 1 slow, 2 clear
extern char fruit[1024];

constexpr size_t kPrintableLimit = 50;

void parse_option_string(const char *text);
// The "o" command.
void show_options_screen();
// Edits `text` (a buffer of 1024) on `win`: 0 accepted, 1 escape, 2 "-".
int edit_text_line(char *text, WINDOW *win);
// Copies at most 50 characters of `source`, only printable ones and blanks,
// into `destination` of `size` bytes; always terminated.
void copy_printable_text(char *destination, const char *source, size_t size);
