// The hero's steps.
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
// A random neighbouring square a confused creature may step to; `pos` itself
// when there is none.
GridPos pick_random_step(GridPos pos);
