// The option table, the option string parser, the option screen and the
// one-line text editor every prompt uses (the rows' layout and the common
// show and edit routines are the advanced games' shared ones).
#pragma once

#include <advanced/options.h>
#include <curses.h>
#include <files.h>

#include <cstddef>
#include <cstdint>

constexpr int kOptionCount = 12;
constexpr int kClassCount = 4;
extern const OptionRow option_table[kOptionCount];

extern bool opt_terse;
extern bool opt_flush;
extern bool opt_jump;
extern bool opt_step;
extern bool opt_askme;
extern bool opt_pickup;
extern int32_t class_choice;  // 0 fighter to 3 thief, -1 while not chosen

// The class names the option screen shows.
const char *class_option_name(int32_t class_index);

// Applies every word of an option string.
void parse_option_string(const char *text);
// The "o" command; takes no time.
void show_options_screen();

// Edits a line at the window's cursor into `buffer` (`size` bytes): at most
// 79 characters after "~" and the printable forms; an empty line keeps the
// old text. Returns one of the edit results.
int edit_text_line(char *buffer, size_t size, WINDOW *win);
// The same into a buffer of at least kNameSize bytes (every text option).
inline int edit_text_line(char *buffer, WINDOW *win) {
  return edit_text_line(buffer, kNameSize, win);
}

void print_class_option(void *value, WINDOW *win);
void print_quest_option(void *value, WINDOW *win);
int edit_fruit_option(void *value, WINDOW *win);
int edit_score_option(void *value, WINDOW *win);
// Opens `score_path` as the score file (closing one open before), as start-up
// and a new "score" option do, and keeps how it went in score_file_state.
void open_score_path();
int show_class_option(void *value, WINDOW *win);
