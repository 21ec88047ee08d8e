// Quaffing potions.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// The "q" command with kind -1.
void apply_potion_effect(int32_t kind, int32_t blessing, bool as_command);
// Brings dexterity back toward its maximum.
void recover_dexterity(bool flag);
// Abilities a monster's hit lowers.
void change_dexterity(int32_t amount);
void change_wisdom(int32_t amount);
void change_intelligence(int32_t amount);
// Takes one experience level from the hero; the monster row names the cause.
void drain_hero_level(int32_t kind);
// Slows the hero down.
void slow_down_hero();
