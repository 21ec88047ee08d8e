// The game's key reader.
#pragma once

#include <curses.h>

constexpr int kPendingKeys = 5;
extern int pending_keys[kPendingKeys];  // keys read ahead while decoding an escape sequence
extern int pending_top;                 // index of the last entry, -1 when empty

// Reads one key from `win` and returns it in 0..127. Cursor, keypad and
// function keys and terminal escape sequences become the game's move and run
// keys. An interrupt signal gives the interrupt key (3); a termination or
// hang-up signal, or a lost terminal, saves the game and ends it.
int read_game_key(WINDOW *win);

// A key from the standard screen; the interrupt key runs the quit prompt and
// gives escape.
int read_key_or_quit();

// Waits on `win` for a space; the interrupt key runs the quit prompt.
void wait_for_space(WINDOW *win);

// Queues a key; false when the queue is full.
bool push_back_key(int key);
