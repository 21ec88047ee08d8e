// Combat and the hero's attributes.
// Placeholders until this part of the game is built: plain rolls, no blows.
#include <combat.h>
#include <game_state.h>
#include <random.h>

bool roll_to_hit(int32_t /*class_index*/, int32_t level, int32_t armour_class, int32_t bonus) {
  return roll_dice(1, 20) + bonus >= 21 - level - armour_class;
}

bool attack_monster_at(GridPos /*target*/, ItemRec* /*weapon*/, bool /*thrown*/) { return false; }

bool roll_saving_throw(int32_t /*kind*/, CreatureRec* /*creature*/, int32_t modifier) {
  return roll_dice(1, 20) >= 15 - modifier;
}

void change_strength(int32_t amount) {
  const int32_t str = hero.stats.str + amount;
  hero.stats.str = static_cast<int16_t>(str > 25 ? 25 : str);
}
