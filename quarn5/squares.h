// What the map holds at a square and what it shows there, the room or
// passage of a square, and whether a creature may step onto it.
#pragma once

#include <records.h>
#include <world.h>

// The lines of the map that hold the dungeon; line 0 is the message line and
// line 23 the status line.
constexpr int kTopMapRow = 1;
constexpr int kBottomMapRow = 22;

// Map cell at a position; the position must lie on the map.
inline MapCellRec &cell_at(const GridPos &p) { return level_map[p.x][p.y]; }
inline bool on_map(const GridPos &p) {
  return p.x >= 0 && p.x < kMapWidth && p.y >= 0 && p.y < kMapHeight;
}
// What a cell shows: the disguise of the monster standing there, else its glyph.
inline int shown_glyph(const MapCellRec &cell) {
  return cell.monster != nullptr ? cell.monster->c.disguise : cell.glyph;
}
// The squared distance between two squares.
inline int distance_squared(const GridPos &a, const GridPos &b) {
  int dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The map glyph at line y, column x; squares off the map read as solid rock.
int glyph_at(int y, int x);
// What a flying thing meets at `at`: a monster's shown glyph, else the map
// glyph; squares off the dungeon's lines are rock.
int glyph_met_at(const GridPos &at);
// Whether the first level item at `at` is a scroll of scare monster.
bool scare_scroll_at(const GridPos &at);
// False for rock, walls and monster letters, true for what a creature may step onto.
bool can_step_onto(int glyph);
// The room or passage record holding a square, or null.
RoomRec *find_room_at(const GridPos *pos);
// Whether a step from one square to a neighbour is allowed.
bool check_diagonal_step(GridPos from, GridPos to);
