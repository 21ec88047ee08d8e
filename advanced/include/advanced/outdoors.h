// Outdoor levels: the sectors of open country.
#pragma once

#include <records.h>

#include <cstdint>

// Draws the sector's borders, grows its terrain from the start square
// (or the carried-over strip) and places its monsters.
void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line);
// A terrain character drawn with weights from four neighbouring characters.
int choose_terrain_char(int c1, int c2, int c3, int c4);

// The border of an outdoor sector that the hero crosses, and where the next
// sector grows from (the values of a first sector until a crossing sets them).
struct SectorCrossing {
  int32_t line = 2, col = 1, line_step = 1, col_step = 1;
  bool first_line = true;
  bool vertical = false;     // the top or bottom border
  bool top_or_left = false;  // the top or left border
};

// For the border under the hero, copies the three lines or columns
// next to it to the far side of the map and sets the arguments of
// make_outdoor_level for the next sector.
void cross_sector_border(SectorCrossing *crossing, GridPos hero_pos);
// Whether a position lies in the strip that comes along.
bool in_crossed_strip(const SectorCrossing &crossing, GridPos p);
// Moves a position of the strip to the far side.
void shift_to_far_side(const SectorCrossing &crossing, GridPos *p);
// The hero's square in the next sector, one coordinate kept.
void enter_next_sector(const SectorCrossing &crossing, GridPos *hero_pos);
