// Potions.
#include <potions.h>

// Placeholder until potions: nothing is drunk.
void apply_potion_effect() {}
