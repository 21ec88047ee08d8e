// Encumbrance: pack weights, carrying capacity, the load level and the
// overload check.
#include <chance.h>
#include <daemons.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <lists.h>
#include <messages.h>
#include <records.h>
#include <squares.h>
#include <timers.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

bool idle_turn_lock = false;

namespace {

constexpr int32_t kRingCarrying = 16;
constexpr int32_t kWeakState = 3;
constexpr int32_t kFaintingState = 4;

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
  const int under = map_char(hero.pos.y, hero.pos.x);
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
