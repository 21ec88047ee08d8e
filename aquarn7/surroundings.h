// What the hero sees, and the redraw of his surroundings after every action
// (whether a square is in sight and the pieces of the look are the advanced
// games' shared ones).
#pragma once

#include <advanced/surroundings.h>
#include <records.h>

#include <cstdint>

// Fades the squares the hero has left to what he remembers, draws what he
// sees now, tells the monsters beside him what they stand on, notices side
// openings in a maze and stops a careful run where something appears.
void look_around(bool wake, bool force_opening);
