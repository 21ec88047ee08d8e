// The lookups that movement, level building and monster chasing share: the
// room or passage of a square, whether a step may be taken, and whether the
// hero sees a square.
#pragma once

#include <records.h>
#include <world.h>

#include <cstdint>

// The lines of the map that hold the dungeon; line 0 is the message line and
// line 23 the status line.
constexpr int kTopMapRow = 1;
constexpr int kBottomMapRow = 22;

// Map cell at a position; the position must lie on the map.
inline MapCellRec &cell_at(const GridPos &p) { return level_map[p.x][p.y]; }
inline bool on_map(const GridPos &p) {
  return p.x >= 0 && p.x < kMapWidth && p.y >= 0 && p.y < kMapHeight;
}

// Whether the hero has a creature flag (blind, hallucinating, ...).
bool hero_has(uint32_t flag);
// False for rock, walls and monster letters, true for what a creature may step onto.
bool can_step_onto(int glyph);
// The room or passage record holding a square, or null.
RoomRec *find_room_at(const GridPos *pos);
// Whether a step from one square to a neighbour is allowed.
bool check_diagonal_step(GridPos from, GridPos to);
// Whether the hero sees the square at line y, column x.
bool is_spot_visible(int y, int x);
// The map glyph at line y, column x; squares off the map read as solid rock.
int glyph_at(int y, int x);
