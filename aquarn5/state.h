// The saved state that follows the save file's header: every section written
// in the file's order, and read back whole into a staging copy that replaces
// the running game only when all of it is sound.
#pragma once

#include <records.h>
#include <timers.h>

#include <cstdint>

// Writes the whole game state to `fd`; 0 when every byte went out.
int store_game_state(int fd);
// Reads the whole game state from `fd`, checks it against a map of `lines`
// by `cols` (the saved screen; 0 takes the current one) and, only when it is
// sound, makes it the running game: 0 then, 1 when it cannot be used (the
// running game is untouched). Once a read has failed every later one fails.
int load_game_state(int fd, int32_t lines = 0, int32_t cols = 0);
// Points each creature of `creatures` whose saved destination is a monster at
// that monster of `monsters`.
void resolve_creature_targets(ListNode *creatures, ListNode *monsters);
// The save-file code of a timed routine: 0 for none, -1 for one without a
// code; and the routine of a code, null for any code outside 1 to 29.
int32_t timer_save_code(TimerRoutine routine);
TimerRoutine timer_routine_for_code(int32_t code);
// Forgets a failed read, so another file can be read in the same run.
void clear_state_read_errors();
