// Eating: the eat command, its time, the stomach's limits and the fruits
// with an effect beyond the food.
#include <chance.h>
#include <daemons.h>
#include <death.h>
#include <eating.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <records.h>
#include "turn_state.h"

#include <algorithm>
#include <cstdint>

namespace {

// Feeds the hero in two calls of eat_command. The first stores the chosen food, sets the action to
// 'e' and a delay that grows with the food value; the second adds the food to food_left, removes
// the entry from the pack, sets hunger_state and applies the fruit's own effect last. An overfull
// stomach can kill a hero who was already satiated.
constexpr int32_t kFullStomach = 1500;  // food units the hero can hold
constexpr int32_t kSatiated = 1400;     // food units from which he is satiated
constexpr int16_t kCauseChoking = -19;
constexpr int32_t kFruitPoints = 50;  // points of each class power a dewberry gives back

// Food kinds with an effect beyond the food.
enum FoodKind : int32_t {
  kDewberry = 6,
  kHagberry = 10,
  kPeach = 12,
  kPitanga = 13,
  kRambutan = 15,
  kSapodilla = 16,
  kSoursop = 17,
  kStrawberry = 18,
  kSweetsop = 19,
  kWhortleberry = 20,
};

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// One class power's spent points, lowered by a dewberry.
void regain_power(int32_t &used, const char *text) {
  // A power with nothing spent is passed over in silence. With 30 points spent the count stops at
  // 0, and with 80 it falls to 30.
  if (used <= 0) return;
  used = std::max(used - kFruitPoints, 0);
  show_message("%s", text);
}

void apply_fruit(int32_t kind) {
  switch (kind) {
    case kDewberry:
      regain_power(chant_points_used, "You feel you have more chant ability");
      regain_power(prayer_points_used, "You feel you have more prayer ability");
      regain_power(spell_points_used, "You feel you have more spell casting ability");
      break;
    case kHagberry:
      // A lower armour class protects better.
      hero.stats.ac--;
      show_message("Your skin feels more resilient now");
      break;
    case kPeach:
      change_charisma(1);
      break;
    case kPitanga:
      // Both figures rise together, so the hero's wounds stay as deep as they were.
      hero.max_stats.hp++;
      hero.stats.hp++;
      show_message("%s", opt_terse ? "You feel a bit tougher now"
                                   : "You feel a bit tougher now. Go get 'em!");
      break;
    case kRambutan:
      change_constitution(1);
      break;
    case kSapodilla:
      change_wisdom(1);
      break;
    case kSoursop:
      announce_strength_change(1);
      break;
    case kStrawberry: {
      // One part in a hundred, rounded down: 250 points gain 2, and fewer than 100 gain nothing
      // and give no message.
      const uint32_t gain = hero.stats.exp / 100;
      // Experience stops at the largest count it can hold.
      hero.stats.exp = hero.stats.exp > UINT32_MAX - gain ? UINT32_MAX : hero.stats.exp + gain;
      if (gain != 0) show_message("You feel slightly more experienced now");
      update_experience_level();
      break;
    }
    case kSweetsop:
      change_dexterity(1);
      break;
    case kWhortleberry:
      change_intelligence(1);
      break;
    default:
      break;
  }
}

}  // namespace

void eat_command() {
  if (hero.action != 'e') {
    ListNode *node = choose_pack_item(hero.pack, "eat", FOOD, false, false);
    if (node == nullptr) {
      took_time = false;
      return;
    }
    const ItemRec *food = record(node);
    // A kind outside the table counts as no food value, which still costs one movement below.
    const int32_t value =
        food->kind_index >= 0 && food->kind_index < kFoodKinds ? food_value(food->kind_index) : 0;
    hero.item_in_use = node;
    hero.action = 'e';
    // The delay is one movement for each full 100 units, at least one: 250 units take two.
    hero.delay = static_cast<int16_t>(movement(&hero) * std::max(value / 100, 1));
    return;
  }
  hero.action = kActionNone;
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  // The food may have left the pack while it was being eaten.
  if (node == nullptr || !is_in_pack(node)) return;
  // Copied now, because the entry is discarded before the name and the fruit effect need its kind.
  const int32_t kind = record(node)->kind_index;
  if (kind < 0 || kind >= kFoodKinds) return;
  // Read before the meal changes the state; choking depends on how full the hero was beforehand.
  const bool was_satiated = hunger_state == 0;
  // The surplus is lost: 1300 units and a meal of 400 make 1500.
  food_left = std::min(food_left + food_value(kind), kFullStomach);
  discard_pack_item(node);
  // Takes a hero satiated beforehand, a stomach filled to the limit and a roll of one in four.
  if (was_satiated && food_left == kFullStomach && next_random() % 4 == 1) {
    hero.stats.hp = 0;
    show_message("You choke on all that food and die! -- More --");
    await_key_press(' ');
    show_death_screen(kCauseChoking);
  }
  const char *name = food_kind_table[kind].name;
  // Any meal that ends below 1400 units sets the state to 1, however hungry the hero was.
  if (food_left < kSatiated) {
    hunger_state = 1;
    switch (next_random() % 3) {
      case 0:
        show_message("My, that was a yummy %s", name);
        break;
      case 1:
        show_message("Mmmm, that was a tasty %s", name);
        break;
      default:
        show_message("Wow, that was a scrumptious %s", name);
        break;
    }
  } else {
    hunger_state = 0;
    show_message("You have trouble getting all that food down.");
    show_message("Your stomach feels like its about to burst!");
  }
  // Capacity is worked out again because a weak or fainting hero carries less, and the meal may
  // have ended that.
  update_encumbrance(true, &hero);
  apply_fruit(kind);
}
