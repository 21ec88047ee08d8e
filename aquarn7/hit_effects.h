// Special hit effects: what a struck monster does to the blow, the hero's
// glowing hands, and the touches of monsters.
#pragma once

#include <records.h>

#include <cstdint>

// The effects after a successful hit. Returns 0 when the victim survives,
// else a death cause: the attacker's kind, -1 (petrification) or -12 (being
// too weak).
int16_t apply_hit_effects(CreatureRec *attacker, CreatureRec *victim, ItemRec *weapon, bool thrown,
                          bool attacker_seen, bool victim_seen);
