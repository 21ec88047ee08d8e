// Potions and timed effects.
#pragma once

// The "q" command.
void apply_potion_effect();
