// Class powers: stealing, prayers, spells, repelling the undead.
// Placeholders until this part of the game is built, but for the
// constitution bonus of a level gain.
#include <game_state.h>
#include <powers.h>

void steal_command() {}
void pray_command() {}
void cast_spell_command() {}
void repel_undead() {}

int32_t compute_constitution_bonus() {
  const int32_t con = hero.stats.con;
  if (con <= 3) return -2;
  if (con <= 6) return -1;
  if (con <= 14) return 0;
  return con - 14;
}
