// Potions and their effects.
#pragma once

#include <cstdint>

void apply_potion_effect(int32_t kind, int32_t ability, uint32_t flags, int32_t identify);
// A monster's slow spell, or a potion of slowness, slows the hero.
void slow_down_hero();
