// Encumbrance and eating: pack weights, carrying capacity, the load level,
// the overload check and the eat command with its special fruits.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <kinds.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <records.h>
#include <timers.h>
#include "turn_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

bool idle_turn_lock = false;

namespace {

constexpr int32_t kRingCarrying = 16;
constexpr int16_t kCauseChoking = -19;
constexpr int32_t kWeakState = 3;
constexpr int32_t kFaintingState = 4;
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

// Whether the forced drop can let go of the entry: relics never leave, nor
// cursed things in use, nor worn rings under gauntlets.
bool may_leave(const ItemRec *item) {
  if (item->class_char == RELIC) return false;
  if (!is_item_in_use(item)) return true;
  if ((item->item_flags & IF_CURSED) != 0) return false;
  const bool ring =
      std::find(std::begin(worn_rings), std::end(worn_rings), item) != std::end(worn_rings);
  return !(ring && worn_misc[kGauntletsSlot] != nullptr);
}

bool some_entry_may_leave() {
  for (const ListNode *p = hero.pack; p != nullptr; p = p->next)
    if (may_leave(record(p))) return true;
  return false;
}

// The check runs again next turn, once.
void put_off_overload() {
  cancel_fuse(check_overload);
  register_fuse(check_overload, nullptr, 1, kPhaseAfter);
}

// One class power's spent points, lowered by a dewberry.
void regain_power(int32_t &used, const char *text) {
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
      hero.stats.ac--;
      show_message("Your skin feels more resilient now");
      break;
    case kPeach:
      change_charisma(1);
      break;
    case kPitanga:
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

int32_t weigh_pack(const CreatureRec *creature) {
  int64_t sum = 0;
  for (const ListNode *p = creature->pack; p != nullptr; p = p->next) sum += weigh_item(record(p));
  if (creature == &hero && hero_wears_ring(kRingCarrying)) {
    int64_t lighter = 0;
    for (const ItemRec *ring : worn_rings)
      if (ring != nullptr && ring->kind_index == kRingCarrying)
        lighter += (ring->item_flags & IF_CURSED) != 0 ? -1 : 1;
    sum -= sum * lighter / 4;
  }
  // Enough rings of carrying would make the load negative.
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

int32_t compute_carry_capacity(const CreatureRec *creature) {
  const int32_t strength = creature == &hero ? get_effective_strength() : creature->stats.str;
  int32_t capacity = strength * 50 + 1100;
  if (creature == &hero) {
    if (hunger_state == kWeakState) capacity -= capacity / 10;
    if (hunger_state == kFaintingState) capacity /= 2;
  }
  return capacity;
}

void update_encumbrance(bool recompute_capacity, CreatureRec *creature) {
  if (recompute_capacity) creature->stats.capacity = compute_carry_capacity(creature);
  creature->stats.load = weigh_pack(creature);
  if (creature != &hero) return;
  const int32_t fifth = creature->stats.capacity / 5;
  const int32_t load = creature->stats.load;
  if (load > 4 * fifth) {
    if (next_random() % 100 < 80) load_level = 3;
  } else if (load > 3 * fifth) {
    if (next_random() % 100 < 60) load_level = 2;
  } else {
    load_level = 1;
  }
}

void check_overload(void *) {
  idle_turn_lock = true;
  if (hero.stats.load <= hero.stats.capacity) {
    idle_turn_lock = false;
    return;
  }
  const chtype under = mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT;
  // Off floor and passage nothing can be dropped, and when nothing may go the
  // prompt could never be left: try again next turn.
  if ((under != '.' && under != '#') || !some_entry_may_leave()) {
    put_off_overload();
    idle_turn_lock = false;
    return;
  }
  cancel_fuse(check_overload);
  show_message("Your pack is too heavy for you");
  // The drop chooses at once, whatever the hero was about to do.
  const int16_t action = hero.action;
  ListNode *in_use = hero.item_in_use;
  hero.action = kActionNone;
  while (drop_command(nullptr) == 0) show_message("You must drop something");
  hero.action = action;
  hero.item_in_use = in_use;
  idle_turn_lock = false;
}

void eat_command() {
  if (hero.action != 'e') {
    ListNode *node = choose_pack_item(hero.pack, "eat", FOOD, false, false);
    if (node == nullptr) {
      took_time = false;
      return;
    }
    const ItemRec *food = record(node);
    const int32_t value =
        food->kind_index >= 0 && food->kind_index < kFoodKinds ? food_value(food->kind_index) : 0;
    hero.item_in_use = node;
    hero.action = 'e';
    hero.delay = static_cast<int16_t>(movement(&hero) * std::max(value / 100, 1));
    return;
  }
  hero.action = kActionNone;
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  // The food may have left the pack while it was being eaten.
  if (node == nullptr || !is_in_pack(node)) return;
  const int32_t kind = record(node)->kind_index;
  if (kind < 0 || kind >= kFoodKinds) return;
  const bool was_satiated = hunger_state == 0;
  food_left = std::min(food_left + food_value(kind), kFullStomach);
  discard_pack_item(node);
  if (was_satiated && food_left == kFullStomach && next_random() % 4 == 1) {
    hero.stats.hp = 0;
    show_message("You choke on all that food and die! -- More --");
    await_key_press(' ');
    show_death_screen(kCauseChoking);
  }
  const char *name = food_kind_table[kind].name;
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
  update_encumbrance(true, &hero);
  apply_fruit(kind);
}
