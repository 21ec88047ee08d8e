// The game's key reader: cursor, keypad and modified keys and terminal escape
// sequences become the move letters (upper case to run).
#pragma once

#include <curses.h>

constexpr int kPendingKeys = 5;
extern int pending_keys[kPendingKeys];  // keys read ahead inside an escape sequence
extern int pending_last;                // index of the last pending key, -1 when empty

// One key from `win`, 0..127. A recorded interrupt gives control-C; a
// recorded termination or hang-up, or a lost terminal, saves and ends the game.
int read_game_key(WINDOW *win);
// A key from `win`; control-C or NUL runs the quit prompt and gives escape.
int read_key_or_quit(WINDOW *win);
// Queues a key; a key beyond the fifth is dropped (false).
bool push_back_key(int key);
