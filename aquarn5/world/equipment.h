// Eating, wielding, wearing and the armour class. Wielding, wearing and
// taking off are built; eating and the hero's condition are placeholders
// until their part of the game is built.
#pragma once

#include <game_state.h>  // the worn slots

#include <cstdint>

// The "e" command.
void eat_command();
// The "w" command: the old weapon is let go, then a new one chosen.
void wield_command();
// The "W" command: armour, a ring or worn magic goes on.
void wear_command();
// The "T" command: a worn item comes off.
void remove_worn_command();
// The name the shared routines read for the necklace's resistance.
constexpr uint32_t CF_RESISTS_GAS = CF_RESISTS_CHLORINE;

// Shared: the slot of worn_misc the miscellaneous-magic kind goes into, or -1.
int misc_slot_of(int32_t kind);
// Shared: ends what the worn miscellaneous item did while worn.
void undo_misc_magic(const ItemRec *item);
// Shared: empties the first equipment slot that holds the item.
void clear_item_slots(const ItemRec *item);
// Whether the item is in one of the hero's equipment slots.
bool is_item_in_use(const ItemRec *item);
// The letter of the item's entry in the pack ("a" to "z", then "A" to "Z");
// "z" when it is not there.
char pack_letter_of(const ItemRec *item);
// The hero's capacity.
int32_t compute_carry_capacity();
// Whether the creature saves against the kind of danger (0 to 4).
bool roll_saving_throw(int32_t type, const CreatureRec *creature, int32_t modifier);
// Sets the hero's level from his experience; the experience where the next
// level begins.
uint32_t update_experience_level(bool reset_spent_points);
