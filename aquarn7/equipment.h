// What the hero has in use: the worn armour, the worn miscellaneous-magic
// slots, the ring slots and the wielded weapon, and the timed commands that
// change them (the slot of a worn kind and what taking it off undoes are the
// advanced games' shared ones).
#pragma once

#include <advanced/worn_magic.h>
#include <game_state.h>  // the worn slots
#include <records.h>

#include <cstdint>


// "w": the old weapon comes off after one delay, the new one is chosen and
// wielded after another.
void wield_command();
// "W": chooses what to put on, then puts it on once its time has passed.
void wear_command();
// "T": chooses what to take off, then takes it off once its time has passed.
void remove_worn_command();
// The movements putting the item on or taking it off costs.
int32_t compute_wear_time(const ListNode *node);
