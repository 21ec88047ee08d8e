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
bool roll_saving_throw(int32_t /*type*/, const CreatureRec* /*creature*/, int32_t /*modifier*/) {
  return false;
}
uint32_t update_experience_level(bool /*reset_spent_points*/) { return hero.stats.exp; }

int32_t compute_armour_class() {
  int32_t ac = worn_armour != nullptr ? worn_armour->value : hero.stats.ac;
  return ac > 10 ? 10 : ac;
}
void gain_hero_level(bool /*report*/) { hero.stats.level++; }
