// Eating.
#include <chance.h>
#include <combat.h>
#include <eating.h>
#include <item_kinds.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <weapons.h>
#include <world.h>

#include <cstdint>

// Feeding the hero tops up food_left, capped at this limit, and clears his hunger before the item
// leaves the pack.
constexpr int kMostFood = 2000;

void eat_command() {
  EntityRec *item = choose_item_of_class(
      "eat", ':', terse ? "that's Inedible!" : "ugh, you would get ill if you ate that");
  if (item == nullptr) return;
  int food = food_left > 0 ? food_left : 0;
  // A meal adds 1100 to 1499, so 900 left plus 1200 gives 2100, stored as 2000.
  food += 1100 + random_below(400);
  food_left = food > kMostFood ? kMostFood : food;
  hunger_state = 0;
  if (item == cur_weapon) cur_weapon = nullptr;
  bool tripping = has_flag(hero.c.flags, CF_HALLUCINATING);
  if (item->o.kind == kFoodFruit) {
    show_message("my, that was a yummy %s", fruit);
  } else if (random_below(100) > 70) {
    if (hero.c.stats.exp < INT32_MAX) hero.c.stats.exp++;
    show_message("%s, this food tastes awful", tripping ? "bummer" : "yuk");
    update_experience_level();
  } else {
    show_message("%s, that tasted good", tripping ? "oh, wow" : "yum");
  }
  // The count is read before take_from_pack can change it; only the last of a stack is discarded.
  bool lone = item->o.count <= 1;
  take_from_pack(item, 0, 0);
  if (lone) discard_used_item(item);
}
