// Quaffing potions.
// Placeholders until this part of the game is built.
#include <potions.h>

void apply_potion_effect(int32_t /*kind*/, int32_t /*blessing*/, bool /*as_command*/) {}
void change_strength(int32_t /*amount*/) {}
void recover_dexterity(bool /*flag*/) {}
