// The weight of a pack entry.
#pragma once

#include <records.h>

#include <cstdint>

// The weight of one pack entry, all its units: a weapon with bonuses weighs
// half, armour better than its kind's own less, a cursed item a fifth more.
int32_t weigh_item(const ItemRec *item);
