// Monsters: kinds by letter, wanderers, waking.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// The monster-kind row of a letter, 0 when none has it.
int32_t find_monster_by_char(int ch);
// The name of a monster-kind row.
const char *monster_kind_name(int32_t row);
// Lets a unique kind be made again (its may-be-made byte set).
void allow_monster_kind_again(int32_t row);
// Puts a wandering monster somewhere on the level.
void wanderer();
// The node of the monster at the square after its chance to notice the hero.
ListNode *wake(int32_t y, int32_t x);
