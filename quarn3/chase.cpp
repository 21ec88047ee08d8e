// Diagonal steps. Stand-in until monsters move: the chase daemon does nothing.
#include <chase.h>
#include <squares.h>

void run_monster_turns(int) {}

bool check_diagonal_step(GridPos from, GridPos to) {
  if (from.x == to.x || from.y == to.y) return true;
  return can_step_onto(level_char_at(to.y, from.x)) && can_step_onto(level_char_at(from.y, to.x));
}
