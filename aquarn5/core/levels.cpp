// Level building.
// Placeholders until this part of the game is built.
#include <levels.h>

void build_level(int32_t /*type*/) {}
