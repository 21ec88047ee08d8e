// Wands and staffs.
#pragma once

#include <records.h>

// Zaps a stick; with `direction_given` the direction asked before is used.
void zap_command(bool direction_given);
// The damage texts, bonuses and charges of a new stick of the item's kind.
void prepare_new_stick(ItemRec *item);
