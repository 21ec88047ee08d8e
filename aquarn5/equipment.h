// Wielding, wearing and taking off; the worn rings and miscellaneous items
// looked up (the slot of a worn kind and what taking it off undoes are the
// advanced games' shared ones).
#pragma once

#include <advanced/worn_magic.h>
#include <game_state.h>  // the worn slots

#include <cstdint>

// Whether a ring of the kind is worn.
bool hero_wears_ring(int32_t kind);
// Whether the worn miscellaneous slot holds an item of the kind.
bool hero_wears_misc(int slot, int32_t kind);
// The "w" command: the old weapon is let go, then a new one chosen.
void wield_command();
// The "W" command: armour, a ring or worn magic goes on.
void wear_command();
// The "T" command: a worn item comes off.
void remove_worn_command();
// The name the shared routines read for the necklace's resistance.
constexpr uint32_t CF_RESISTS_GAS = CF_RESISTS_CHLORINE;

