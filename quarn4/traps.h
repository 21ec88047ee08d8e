// Traps: their names and what they do.
#pragma once

// The name of trap kind `kind` (0..5).
const char *name_trap_kind(int kind);
