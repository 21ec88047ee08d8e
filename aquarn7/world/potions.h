// Potions and their effects.
#pragma once

#include <cstdint>

void apply_potion_effect(int32_t kind, int32_t ability, uint32_t flags, int32_t identify);
// A monster's slow spell, or a potion of slowness, slows the hero.
void slow_down_hero();
// The hero's abilities change by a signed amount.
void change_intelligence(int32_t amount);
void change_wisdom(int32_t amount);
void change_dexterity(int32_t amount);
void change_charisma(int32_t amount);
void change_constitution(int32_t amount);
// Strength changes by a signed amount, with its message.
void announce_strength_change(int32_t amount);
