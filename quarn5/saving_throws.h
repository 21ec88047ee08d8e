// Saving throws: the hero's against poison and magic, a monster's against a
// bolt or a magic missile.
#pragma once

#include <records.h>

// Kinds of saving throw.
constexpr int kSaveVsPoison = 0;
constexpr int kSaveVsMagic = 3;

// Non-zero when the hero saves against `kind`; each worn ring of protection
// helps against magic by its bonus.
int roll_saving_throw(int kind);
// Whether the monster resists a bolt or a magic missile.
bool monster_resists(const EntityRec *monster);
