// Potions and the hero's abilities: the quaff command and the effect of each
// potion kind (spells, prayers and magic items use them too), one step of an
// ability, haste and slowness, the loss of a level and dexterity's recovery.
#pragma once

#include <cstdint>

constexpr int32_t kQuaffCommand = -1;

// With kQuaffCommand the "q" command; otherwise the effect of the kind with
// the curse and blessing bits of `flags` and no item. `learn` lets the effect
// make the kind known and offers to name it.
void apply_potion_effect(int32_t kind, uint32_t flags, bool learn);
// One step of an ability, down when `lower`, else up to at most 25.
void change_constitution(bool lower);
void change_dexterity(bool lower);
void change_intelligence(bool lower);
void change_wisdom(bool lower);
void announce_strength_change(bool lower);
// Speeds the hero up: a slowed hero only loses the slowness unless blessed.
void haste_hero(bool blessed);
// Slows the hero down, or only ends his haste.
void slow_down_hero();
// The loss of an experience level; the hero dies of `cause` at level 0.
void drain_hero_level(int16_t cause);
// Dexterity back toward its maximum by the amount (0: all the way).
void recover_dexterity(int32_t amount);
