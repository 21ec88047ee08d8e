// Outdoor sectors of open country, compiled from aquarn7's
// outdoors_shared.cpp against this header.
#pragma once

#include <cstdint>

// Shared: draws the sector's borders, grows its terrain from the start square
// (or the carried-over strip) and places its monsters.
void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line);
// Shared: a terrain character drawn with weights from four neighbouring characters.
int choose_terrain_char(int c1, int c2, int c3, int c4);
