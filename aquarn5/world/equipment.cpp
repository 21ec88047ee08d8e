// Eating, wielding, wearing and the armour class.
// Placeholders until this part of the game is built, but eating.
#include <armour_class.h>
#include <equipment.h>
#include <encumbrance.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <messages.h>
#include <pack.h>
#include <random.h>
#include <hero_stats.h>

constexpr int32_t kAwfulAbove = 70;  // rand() % 100 above this: an awful ration
constexpr int32_t kMealTurns = 1100;
constexpr int32_t kMealSpread = 400;
constexpr int32_t kMostFood = 2000;

void eat_command() {
  ListNode *node = choose_pack_item(hero.pack, "eat", kFoodClass);
  if (node == nullptr) return;
  const ItemRec *food = static_cast<const ItemRec *>(node->data);
  if (food->kind_index == kFruit) {
    show_message("My, that was a yummy %s", fruit_name);
  } else if (next_random() % 100 > kAwfulAbove) {
    show_message("Yuk, this food tastes awful");
    hero.stats.exp++;
    update_experience_level(true);
  } else {
    show_message("Yum, that tasted good");
  }
  food_left += kMealTurns + next_random() % kMealSpread;
  if (food_left > kMostFood) food_left = kMostFood;
  discard_pack_item(node);
  hunger_state = 0;
  update_encumbrance(true);
}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
bool release_item_check(ItemRec *item) { return (item->item_flags & IF_CURSED) == 0; }
int32_t compute_carry_capacity() { return (get_effective_strength() + 22) * 50; }
bool roll_saving_throw(int32_t /*type*/, const CreatureRec* /*creature*/, int32_t /*modifier*/) {
  return false;
}
uint32_t update_experience_level(bool /*reset_spent_points*/) { return hero.stats.exp; }
uint32_t gain_hero_level(bool /*reset_spent_points*/) {
  hero.stats.level++;
  return hero.stats.exp;
}

int32_t compute_armour_class() {
  int32_t ac = worn_armour != nullptr ? worn_armour->value : hero.stats.ac;
  return ac > 10 ? 10 : ac;
}
