// Class powers: stealing, prayers, spells, repelling the undead.
// Placeholders until this part of the game is built.
#include <powers.h>

void steal_command() {}
void pray_command() {}
void cast_spell_command() {}
void repel_undead() {}
