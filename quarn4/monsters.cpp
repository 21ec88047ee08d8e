// Monster kinds.
#include <monsters.h>

// Placeholder until the monster kinds: every letter has the same name.
const char *monster_kind_name(int) { return "monster"; }
