// Quaffing potions.
// Placeholders until this part of the game is built.
#include <game_state.h>
#include <potions.h>

void apply_potion_effect(int32_t /*kind*/, int32_t /*blessing*/, bool /*as_command*/) {}
void recover_dexterity(bool /*flag*/) {}
void change_dexterity(int32_t /*amount*/) {}
void change_wisdom(int32_t /*amount*/) {}
void change_intelligence(int32_t /*amount*/) {}
void drain_hero_level(int32_t /*kind*/) {}
void slow_down_hero() {}
