// The game's options, the printable rule for texts from outside, and the
// one-line text editor.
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
constexpr int kTextOptionSize = 1024;  // a text option's buffer
constexpr size_t kTypedLimit = 50;     // characters the editor and the parser take

// Copies at most `limit` characters of `source`, only printable ones and
// blanks, into `destination` of `size` bytes; always terminated.
void copy_printable_text(char *destination, const char *source, size_t size,
                         size_t limit = kPrintableLimit);
// Whether `key` ends a line.
bool is_enter(int key);
// Edits `text` (a buffer of kTextOptionSize) on `win`: 0 accepted, 1 escape, 2 "-".
int edit_text_line(char *text, WINDOW *win);
