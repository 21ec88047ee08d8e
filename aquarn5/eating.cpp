// Eating: the taste of a ration, the food clock filled up.
#include <chance.h>
#include <eating.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <messages.h>
#include <pack.h>

// Asks for a food item from the pack, reports how it tasted, then adds to the food clock by the
// same rule whatever the taste. Backing out of the choice changes nothing; after a meal the item
// is discarded and the hunger state returns to zero.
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
  // Adds 1100 to 1499; the cap then cuts the excess, so 800 left plus 1300 makes 2100 and is
  // stored as 2000.
  food_left += kMealTurns + next_random() % kMealSpread;
  if (food_left > kMostFood) food_left = kMostFood;
  discard_pack_item(node);
  hunger_state = 0;
  update_encumbrance(true);
}
