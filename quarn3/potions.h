// Potions, strength and haste.
#pragma once

// The "q" command.
void apply_potion_effect();
// Raises (amount above 0) or lowers the hero's strength, a step at a time.
void change_strength(int amount);
// Haste self; a hasted hero faints instead.
void haste_hero();
// After using an item of a magic kind: a known kind loses its guess, an
// unknown one without a guess may be named (with the "askme" option).
void offer_kind_name(int cls, int kind);
