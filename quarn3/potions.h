// Potions and rings.
#pragma once

void apply_potion_effect();
void put_on_ring();
void remove_ring();
