// The hero's load and what it costs him.
// Placeholders until this part of the game is built.
#include <encumbrance.h>

bool in_overload_check = false;

void update_encumbrance(bool /*recompute_capacity*/) {}
void check_overload(void *) {}
