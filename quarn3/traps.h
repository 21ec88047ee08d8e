// Traps: their names.
#pragma once

// The text that names a found trap, by its character; empty for no trap.
const char *name_trap_kind(int kind);
