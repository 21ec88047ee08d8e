// The option table, the option string parser, the option screen and the
// one-line text editor every prompt uses (the rows' layout and the common
// show and edit routines are the advanced games' shared ones).
#pragma once

#include <advanced/options.h>
#include <curses.h>

#include <cstdint>

constexpr int kOptionCount = 12;
constexpr int kOptionTextSize = 256;  // the text options' buffers
extern const OptionRow option_table[kOptionCount];

// The switches, one byte each.
extern bool opt_terse;
extern bool opt_flush;
extern bool opt_jump;
extern bool opt_step;
extern bool opt_askme;
extern bool opt_pickup;
extern bool opt_overlay;

// The chosen class (row of class_kind_table), -1 while not chosen.
extern int32_t class_choice;

// Set at start-up for a named game, whose name and files stay fixed.
extern bool named_game;

void parse_option_string(const char *text);
void show_options_screen();

// Edits a line at the window's cursor; the buffer holds kOptionTextSize
// characters and keeps its text when nothing was typed.
int edit_text_line(char *buffer, WINDOW *win);

// False for the name, file and score rows in a named game.
bool check_option_change(const OptionRow *row);

void print_class_option(void *value, WINDOW *win);
void print_quest_option(void *value, WINDOW *win);
int edit_score_option(void *value, WINDOW *win);
// Opens `score_path` as the score file (closing one open before), as start-up
// and a new "score" option do, and keeps how it went in score_file_state.
void open_score_path();
int show_class_option(void *value, WINDOW *win);
