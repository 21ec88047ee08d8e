// Eating.
#include <chance.h>
#include <combat.h>
#include <daemons.h>
#include <eating.h>
#include <files.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <world.h>

namespace {

constexpr int kMostFood = 2000;
constexpr int kMealBase = 970;
constexpr int kMealRange = 260;
constexpr int kMealExtraRange = 400;
constexpr int kPercent = 100;
constexpr int kAwfulAbove = 70;

}  // namespace

// A refused choice or an inedible item returns before any state changes. After that the meal is
// certain, and the item is used for the last time where it may be freed.
void eat_command() {
  EntityRec *food = choose_pack_item("eat", ':');
  if (food == nullptr) return;
  if (food->o.item_class != ':') {
    show_message(terse ? "that's Inedible!" : "ugh, you would get ill if you ate that");
    return;
  }
  pack_count--;
  hunger_state = 0;
  // A starving hero's debt is forgiven before the meal adds 970 to 1628. With 700 left, a meal of
  // 1500 gives 2200 and is cut to 2000.
  int left = food_left < 0 ? 0 : food_left;
  left += kMealBase + random_below(kMealRange) + random_below(kMealExtraRange);
  food_left = left > kMostFood ? kMostFood : left;
  // The pointer must be cleared before the item can be freed below.
  if (food == current_weapon) current_weapon = nullptr;
  if (food->o.kind == kFruitKind) {
    show_message("my, that was a yummy %s", fruit_name);
  } else if (random_below(kPercent) > kAwfulAbove) {
    // The extra point may complete a level, so update_experience_level has to follow.
    hero.c.stats.experience++;
    show_message("yuk, this food tastes awful");
    update_experience_level();
  } else {
    show_message("yum, that tasted good");
  }
  if (--food->o.count == 0) {
    unlink_node(hero.c.pack, food);
    free_counted(food);
  }
}
