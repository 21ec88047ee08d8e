// Eating.
#include <chance.h>
#include <combat.h>
#include <eating.h>
#include <files.h>
#include <item_kinds.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <records.h>

#include <cstdint>

namespace {

// Eating picks a pack item, refuses anything that is not food, and then refills the food clock and
// clears the hunger state. Fruit skips the taste roll, while bad food earns one experience point
// and a level check. The item is given up last, once nothing more is read from it.
constexpr int kGoodFoodChance = 70;  // a draw of at most this tastes good
constexpr int32_t kLeastMeal = 1100;
constexpr int kMealSpread = 400;
constexpr int32_t kMostFood = 2000;

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

}  // namespace

void eat_command() {
  ListNode *node = choose_pack_item("eat", kFood);
  if (node == nullptr) return;
  ItemRec *item = item_of(node);
  // Asking for food doesn't guarantee that food is chosen, so the class is checked before anything
  // changes.
  if (item->cls != kFood) {
    show_message("%s", terse ? "That's Inedible!" : "Ugh, you would get ill if you ate that.");
    return;
  }
  if (item->kind == kFoodFruit) {
    show_message("My, that was a yummy %s", fruit_name);
  } else if (random_below(100) > kGoodFoodChance) {
    show_message("Yuk, this food tastes awful");
    hero.stats.exp++;
    update_experience_level();
  } else {
    show_message("Yum, that tasted good");
  }
  // A meal adds 1100 to 1499 and the total stops at 2000, so a hero with 900 or more left ends at
  // exactly 2000.
  food_left += random_below(kMealSpread) + kLeastMeal;
  if (food_left > kMostFood) food_left = kMostFood;
  hunger_state = 0;
  // Food can be wielded, so the weapon pointer is dropped before the unit is used up, which could
  // leave it pointing at a record that is gone.
  if (item == cur_weapon) cur_weapon = nullptr;
  use_one_unit(node);
}
