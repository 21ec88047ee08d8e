// The whole game in the save file's order: writing it, and reading it into
// fresh state that becomes the current game only when all of it is good.
#pragma once

#include <cstdint>
#include <cstdio>

extern int32_t state_reserved;  // written as 0 in every save

// Writes the whole game after the save file's headers; the first write
// error (an errno value), 0 for none. restore_error is clear on return.
int store_game_state(FILE *file);
// Reads the whole game into fresh state and, only when all of it is good,
// makes it the current game: the lists, the tables, the windows (the monster
// window rebuilt from where the monsters stand) and the repairs of what the
// file does not hold. 0, or the fault met (kRestoreBadData, kRestoreNoMemory
// or an errno value); restore_error is clear on return.
int load_game_state(FILE *file);
