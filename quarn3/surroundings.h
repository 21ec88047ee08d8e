// What the hero sees around him: the redraw after every action, the rooms
// he comes into, and what he sees at a square.
#pragma once

#include <records.h>

// Redraws the hero's surroundings and stops runs; with `wake` monsters
// coming into view wake.
void look_around(int wake);
// Draws the room holding `pos` into the hero's view.
void reveal_room_at(GridPos pos);
// The character the hero sees at a square.
int show(int y, int x);
// "-" on the top or bottom wall of the first room holding the square, else "|".
int choose_wall_char(int y, int x);
// Whether the hero can see the square.
bool is_spot_visible(int y, int x);
