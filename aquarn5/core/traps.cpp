// Traps and shimmering pools.
#include <game_state.h>
#include <traps.h>

#include <cstring>

bool is_trap_char(int ch) {
  if (ch == '"' || ch == '\'') return level_type != kLevelOutdoor;
  return ch > 0 && strchr("$>`{}~", ch) != nullptr;
}

// Placeholders until this part of the game is built.
void dip_in_pool() {}
void plant_trap(CreatureRec* /*creature*/, int32_t /*y*/, int32_t /*x*/) {}
