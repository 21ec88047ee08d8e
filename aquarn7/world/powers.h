// Class powers: chants, spells, prayers and turning the undead.
#pragma once

#include <cstdint>

void chant_command();
void cast_spell_command();
void pray_command();
void repel_undead();
// A spell, chant or prayer broken off costs its points without effect.
void waste_prepared_power(int32_t action, int32_t index);
