// Potions.
#include <potions.h>

// Placeholder until potions: nothing is drunk.
void apply_potion_effect() {}

// Placeholder until potions: no monster is shown or hidden.
int toggle_monster_display(bool) { return 0; }

// Placeholder until potions: nothing is hidden.
void end_monster_detection(int) {}

// Placeholder until potions: strength stays.
void change_strength(int) {}
