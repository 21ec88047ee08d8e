// Wands and staffs: the zap command, drain life, and the bolts of
// lightning, fire and cold (also a dragon's flame).
#pragma once

#include <records.h>

constexpr int kBoltKind = 9;       // the empty weapon row that names a bolt
constexpr int kBoltPath = 6;       // squares a bolt passes before it ends
constexpr int kDrainVictims = 39;  // monsters drain life reaches at most

// The "z" command, after the direction was chosen.
void zap_command();
// Halves the hero's hit points and shares the loss among the monsters
// around him.
void zap_drain_life();
// Flies a bolt from `start` in `direction` (reversed in place when it
// bounces), named `name` in its messages.
void launch_bolt(const GridPos *start, GridPos *direction, const char *name);
