// Worn miscellaneous magic: the slot each worn kind goes into, and what
// taking one off undoes.
#pragma once

#include <records.h>

#include <cstdint>

// The slot of worn_misc the miscellaneous-magic kind goes into, or -1.
int misc_slot_of(int32_t kind);
// Ends what the worn miscellaneous item did while worn.
void undo_misc_magic(const ItemRec *item);
