// The hero's steps and what he sees around him.
#pragma once

#include <records.h>

// A move key and the step it stands for.
struct MoveKey {
  int key;
  int dy;
  int dx;
};
// The row of a lower-case move key, or none.
const MoveKey *find_move(int key);

// One step of the hero (line change, column change); clears `after` when no
// time passes.
void move_hero(int dy, int dx);
// Redraws the hero's surroundings and stops runs; with `wake` monsters
// coming into view wake.
void look_around(int wake);
// Draws the room holding `pos` into the hero's view.
void reveal_room_at(GridPos pos);
// The character the hero sees at a square.
int show(int y, int x);
// "-" on the top or bottom wall of the first room holding the square, else "|".
int choose_wall_char(int y, int x);
// A random neighbouring square a confused creature may step to; `pos` itself
// when there is none.
GridPos pick_random_step(GridPos pos);
