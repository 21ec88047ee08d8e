// The weight of one pack entry (compiled from the shared routine).
#pragma once

#include <records.h>

#include <cstdint>

// Its weight times its count: a weapon with bonuses weighs half, better
// armour less, a cursed item a fifth more.
int32_t weigh_item(const ItemRec *item);
