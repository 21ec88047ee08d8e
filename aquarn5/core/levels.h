// Level building, and the level's tables (rooms, traps) that the routines
// shared with aquarn7 read through this header.
// Placeholders until this part of the game is built.
#pragma once

#include <game_state.h>

#include <cstdint>

// Builds a level of the type (0 rooms, 1 trading post, 2 maze, 3 outdoors).
void build_level(int32_t type);
