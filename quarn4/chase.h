// Monsters chasing their goals, and the diagonal-step rule they share with
// the hero.
#pragma once

#include <records.h>

// The daemon that moves every running monster.
void run_monster_turns(int);
// Whether a step between two neighbouring squares is allowed: a diagonal
// step never cuts the corner of a wall or rock.
bool check_diagonal_step(const GridPos &from, const GridPos &to);
// Whether the hero sees the monster: not blind, the monster not invisible
// unless he sees invisible, and within one square or in his lit room.
bool is_monster_visible(const EntityRec &monster);
