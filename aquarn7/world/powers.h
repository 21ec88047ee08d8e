// Class powers: chants, spells, prayers and turning the undead.
#pragma once

void chant_command();
void cast_spell_command();
void pray_command();
void repel_undead();
