// What lies at a square of the level, which room holds it, and whether a step
// may be taken there.
#pragma once

#include <curses.h>
#include <records.h>

#include <cstdint>

// The character at a square: the monster window's, or the level map's where
// it is blank. Squares off the screen read as rock.
int char_at(int y, int x);
// The level map's character at a square; rock off the screen.
int level_char_at(int y, int x);
// The character the hero's view shows at a square; rock off the screen.
int view_char_at(int y, int x);
// The most squares of a row drawn or read with one curses call.
constexpr int kRowPiece = 128;
// The characters of `count` squares of `win` from (y, x) rightwards, rock
// off the window; up to kRowPiece squares are read with one call.
void read_window_row(WINDOW *win, int y, int x, int count, int *glyphs);
// char_at of `count` squares from (y, x) rightwards; up to kRowPiece
// squares are read with one call for each level window.
void read_map_row(int y, int x, int count, int *glyphs);
// False for rock, a secret door, the walls and any letter (a monster).
bool can_step_onto(int glyph);
// True for a straight step, or a diagonal one whose two corner squares of
// the level map can both be stepped onto.
bool check_diagonal_step(GridPos from, GridPos to);
// The node of the monster standing at `pos`, or none.
ListNode *find_monster_at(const GridPos &pos);
// True when the first item lying at (y, x) is a scroll of scare monster.
bool holds_scare_monster(int y, int x);
// Whether two positions are the same square.
inline bool same_square(GridPos a, GridPos b) { return a.x == b.x && a.y == b.y; }
// The squared distance between two squares.
int32_t distance_squared(GridPos a, GridPos b);
// The first of the rooms whose rectangle holds `pos`, or none.
RoomRec *find_room_at(const GridPos &pos);
