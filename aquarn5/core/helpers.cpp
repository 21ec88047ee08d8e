// Helpers of the rules: the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built.
#include <helpers.h>

void look_around(bool /*wake_monsters*/, bool /*forced*/) {}
bool ask_direction() { return false; }
void pass_idle_turn() {}
