// The lookups that movement, level building and monster chasing share: the
// room or passage of a square, whether a step may be taken, and whether the
// hero sees a square. find_room_at and check_diagonal_step are declared in
// chase.h.
#pragma once

#include <chase.h>

// The lines of the map that hold the dungeon; line 0 is the message line and
// line 23 the status line.
constexpr int kTopMapRow = 1;
constexpr int kBottomMapRow = 22;

// Whether the hero sees the square at line y, column x.
int is_spot_visible(int y, int x);
// The map glyph at line y, column x; squares off the map read as solid rock.
int glyph_at(int y, int x);
