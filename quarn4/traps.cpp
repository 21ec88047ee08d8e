// Traps.
#include <traps.h>

// Placeholder until traps are built: every kind has the same name.
const char *name_trap_kind(int) { return "a trap"; }
