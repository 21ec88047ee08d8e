// Sticks: zapping wands and staves.
#pragma once

#include <records.h>

#include <cstdint>

bool zap_command(int32_t kind, uint32_t flags);
// A monster zaps the stick in its hand at the hero.
void zap_stick_at_hero(CreatureRec *monster);
