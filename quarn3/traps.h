// Traps: finding them in the table, springing them, naming them.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t bear_trap_turns;  // moves the hero still loses to a bear trap

// The trap at a square among the table's used slots, or none.
TrapRec *find_trap_at(int y, int x);
// As find_trap_at, but a trap missing from the table is fatal.
TrapRec *trap_at_or_fatal(int y, int x);
// The hero steps on the trap at `pos`; returns its character.
int spring_trap(GridPos pos);
// The text that names a found trap, by its character; empty for no trap.
const char *name_trap_kind(int kind);
