// The saved game state that follows the save file's header.
#pragma once

#include <records.h>

// Writes the whole game state to `fd` through the scrambler; 0 when every
// byte went out.
int store_game_state(int fd);
// Reads the whole game state back from `fd` and, only when all of it is
// sound, replaces the running game with it; false when it cannot be read.
// Once a read has failed, every later one fails at once.
bool load_game_state(int fd);
// Points each creature of `creatures` whose saved destination is a monster at
// that monster of `monsters`.
void resolve_creature_targets(ListNode *creatures, ListNode *monsters);
// Forgets a failed read, so another file can be read in the same run.
void clear_state_read_errors();
