// The weight of one pack entry (compiled from the shared routine) and the
// busy mark of the overload check.
#pragma once

#include <records.h>

#include <cstdint>

// Set while the overload check makes the hero drop things: no turn passes.
extern bool in_overload_check;

// Its weight times its count: a weapon with bonuses weighs half, better
// armour less, a cursed item a fifth more.
int32_t weigh_item(const ItemRec *item);
