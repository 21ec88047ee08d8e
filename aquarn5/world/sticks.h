// Zapping sticks and the bolts they and breathing monsters send.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Sets a new stick's damage, weight and charges.
void prepare_new_stick(ItemRec *item);
// The "z" command; false when nothing was zapped.
bool zap_command(int32_t kind, int32_t flags);
// Flies the named bolt from the square after the start in the direction;
// true when it killed a monster.
bool launch_bolt(CreatureRec *shooter, GridPos start, GridPos direction, bool credit, int16_t cause,
                 const char *name, int32_t damage);
