// Class powers: stealing, prayers, spells, repelling the undead.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// The control-T command.
void steal_command();
// The "p" command.
void pray_command();
// The "C" command.
void cast_spell_command();
// The "a" command.
void repel_undead();
// The hit points a level gain adds for the hero's constitution.
int32_t compute_constitution_bonus();
