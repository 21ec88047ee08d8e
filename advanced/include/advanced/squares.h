// What a square shows in each of the advanced games' layers: the map, the
// monster window and the hero's view, whether it lies on the map, and the
// character creatures meet there.
#pragma once

#include <cstdint>

// Whether a character is a monster's letter (a letter of either case).
inline bool is_monster_letter(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
// Whether the square lies on the level map: lines 1 to screen_lines - 3 (not
// the message or status lines), the screen's columns.
bool on_map(int32_t y, int32_t x);
// The map character of a square (the standard screen), monsters left out.
int map_char(int32_t y, int32_t x);
// The letter of the monster window on a square, blank where none stands.
int monster_char(int32_t y, int32_t x);
// The character the hero's view shows on a square.
int view_char(int32_t y, int32_t x);
// The character of a square as creatures meet it: a monster letter, else the map.
int char_at(int32_t y, int32_t x);
