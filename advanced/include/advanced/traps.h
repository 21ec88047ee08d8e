// Which map characters are traps, the trap table lookup and the traps both
// advanced games spring alike on the hero.
#pragma once

#include <records.h>

#include <cstdint>

// Whether a map character is a trap; the pool and the maze entrance are lake
// and terrain outdoors.
bool is_trap_char(int ch);
// The trap at a square, or null (wizard mode says so).
TrapRec *find_trap_at(int32_t y, int32_t x);
// A spent arrow of the arrow trap lands at the square.
void drop_spent_arrow(GridPos at);
// What the trapdoor, the maze entrance, the arrow or the dart trap does to
// the hero; false for another kind.
bool spring_common_trap_on_hero(const TrapRec *trap);
