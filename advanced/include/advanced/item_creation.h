// The blessing word of item names and the values of rings and miscellaneous
// items made to order.
#pragma once

#include <cstdint>

// "cursed ", "blessed " or "normal " once the bonus is known, else "".
const char *get_blessing_prefix(uint32_t item_flags);
// Whether a ring of the kind made to order takes the bonus as its value
// (protection, strength, dexterity, damage, slow digestion, intelligence,
// wisdom).
bool ring_takes_bonus(int32_t kind);
// The value of a miscellaneous item of the kind made to order with bonus
// `bonus`: the jug's potion, the bracers' and the protection cloak's bonus,
// the charges of the chimes, drums, dusts and ointment, the displacement
// cloak's two misses; 0 for the rest (a game gives the book of skills its
// class itself).
int32_t made_misc_value(int32_t kind, int32_t bonus);

// Each game's own: a potion kind an alchemy jug fills with, chosen at random.
int32_t pick_jug_potion();
