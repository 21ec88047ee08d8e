// Quaffing potions.
// Placeholders until this part of the game is built.
#include <game_state.h>
#include <potions.h>

void apply_potion_effect(int32_t /*kind*/, int32_t /*blessing*/, bool /*as_command*/) {}
// Placeholder: the strength changes, at most 25.
void change_strength(int32_t amount) {
  const int32_t str = hero.stats.str + amount;
  hero.stats.str = static_cast<int16_t>(str > 25 ? 25 : str);
}
void recover_dexterity(bool /*flag*/) {}
