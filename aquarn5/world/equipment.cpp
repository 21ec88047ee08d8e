// Eating, wielding, wearing and the armour class.
// Placeholders until this part of the game is built.
#include <armour_class.h>
#include <equipment.h>
#include <game_state.h>
#include <random.h>

bool hero_wears_ring(int32_t kind) {
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->class_char == '=' && ring->kind_index == kind) return true;
  return false;
}

bool hero_wears_misc(int slot, int32_t kind) {
  const ItemRec *item = worn_misc[slot];
  return item != nullptr && item->class_char == ';' && item->kind_index == kind;
}

void eat_command() {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
int32_t compute_carry_capacity() { return 0; }
// Placeholder: a plain roll of a twenty-sided die against 15 less the modifier.
bool roll_saving_throw(int32_t /*type*/, const CreatureRec * /*creature*/, int32_t modifier) {
  return roll_dice(1, 20) >= 15 - modifier;
}
uint32_t update_experience_level(bool /*reset_spent_points*/) { return hero.stats.exp; }

int32_t compute_armour_class() {
  int32_t ac = worn_armour != nullptr ? worn_armour->value : hero.stats.ac;
  return ac > 10 ? 10 : ac;
}
