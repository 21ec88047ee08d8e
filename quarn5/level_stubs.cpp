// Placeholders for the routines declared in level_stubs.h. Each does the
// least that keeps a level whole and walkable: no monster is made.
#include <level_stubs.h>
#include <world.h>

#include <cstdlib>
