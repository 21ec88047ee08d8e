// The game's windows and the message line's text. Data only.
#pragma once

#include <curses.h>

#include <cstdint>

constexpr int kMessageLines = 4;
constexpr int kMessageSize = 512;
constexpr int kLastMessageSize = 80;

extern WINDOW *view_window;     // the map as the hero sees it
extern WINDOW *monster_window;  // monster letters
extern WINDOW *overlay_window;  // screens of text
extern WINDOW *message_window;  // four lines over the top of the map

extern char msg_buffer[kMessageSize];
extern int32_t msg_len;
extern int32_t msg_col;  // column after the message shown; 0: the line is free
extern char last_message[kLastMessageSize];
extern char line_buffer[kLastMessageSize];  // scratch for line input

// The size of the screen, fixed at start-up (LINES and COLS then); the fatal
// exit writes on its lines, the level builders fill them.
extern int32_t screen_lines;
extern int32_t screen_cols;
