// The key reader: curses key codes and terminal sequences become game keys.
#pragma once

#include <curses.h>

constexpr int kEscape = 27;
constexpr int kInterruptKey = 3;  // control-C
constexpr int ctrl_key(int c) { return c & 0x1f; }

constexpr int kPushBackSlots = 5;
extern int push_back_keys[kPushBackSlots];  // oldest first
extern int push_back_top;                   // index of the newest; -1 when empty

// Adds a key to the push-back queue; a key beyond its size is dropped.
void push_back_key(int key);
// One key of 0..127 from `win`: cursor and keypad keys become the move
// letters (their shifted, control and alt forms the run letters), a curses
// code without a meaning is skipped. Twelve failed reads in a row end the game.
int read_game_key(WINDOW *win);
// As read_game_key, but control-C and NUL run the quit prompt and come back
// as escape.
int read_key_or_quit(WINDOW *win);
