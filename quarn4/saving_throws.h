// Saving throws: the hero's against poison and magic, a monster's against a
// bolt or a magic missile.
#pragma once

#include <records.h>

constexpr int kSaveAgainstPoison = 0;
constexpr int kSaveAgainstMagic = 3;

// A saving throw of `kind` (0 poison, 3 magic); true when the hero saves.
// Each worn ring of protection helps against magic by its bonus.
bool roll_saving_throw(int kind);
// Whether the monster resists a bolt or a magic missile.
bool monster_resists(const EntityRec &monster);
