// Eating, wielding, wearing and the armour class.
// Placeholders until this part of the game is built.
#include <armour_class.h>
#include <equipment.h>
#include <game_state.h>

void eat_command() {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
int32_t compute_carry_capacity() { return 0; }

int32_t compute_armour_class() {
  int32_t ac = worn_armour != nullptr ? worn_armour->value : hero.stats.ac;
  return ac > 10 ? 10 : ac;
}
