// Putting rings on and taking them off, the rings worn, and what they cost in
// food.
#include <chance.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

// Puts rings on the hero's hands, takes them off and works out what a worn ring adds to hunger.
// The two slots of cur_ring, 0 for left and 1 for right, are the shared state: put_on_ring fills
// one, and the lookups and remove_ring read them. Both commands ask for a hand only when the slots
// leave a choice, and a cancelled question takes no time.
constexpr int kRingSlowDigestion = 10;

// protection, add strength, sustain strength, searching, see invisible,
// adornment, aggravate monster, dexterity, increase damage, regeneration,
// slow digestion, teleportation, stealth, maintain armor
const int32_t ring_food_costs[kRingKinds] = {1, 1, 1, -3, -5, 0, 0, -3, -3, 2, -2, 0, 1, 1};

bool hero_wears_ring(int kind) {
  for (EntityRec *ring : cur_ring)
    if (ring != nullptr && ring->o.kind == kind) return true;
  return false;
}

int compute_ring_food_cost(int hand) {
  if (hand < 0 || hand > 1) return 0;
  EntityRec *ring = cur_ring[hand];
  if (ring == nullptr) return 0;
  int kind = ring->o.kind;
  if (kind < 0 || kind >= kRingKinds) return 0;
  int cost = ring_food_costs[kind];
  // A table cost of -3 draws from 0..2 and charges 1 only on a 0, so about one turn in three.
  if (cost < 0) cost = random_below(-cost) == 0 ? 1 : 0;
  // Slow digestion has table cost -2, so the draw gives 1 on about half the turns; negated, the
  // result is 0 or -1 and the ring saves food.
  return kind == kRingSlowDigestion ? -cost : cost;
}

int ask_ring_hand() {
  for (;;) {
    show_message("%s", terse ? "left or right ring? " : "left hand or right hand? ");
    int key = read_key_or_quit();
    message_pos = 0;
    if (key == kEscape) return -1;
    if (key == 'l' || key == 'L') return 0;
    if (key == 'r' || key == 'R') return 1;
    show_message("%s", terse ? "L or R" : "please type L or R");
  }
}

void put_on_ring() {
  EntityRec *item = choose_item_of_class(
      "put on", '=', terse ? "not a ring" : "it would be difficult to wrap that around a finger");
  if (item == nullptr) return;
  if (is_item_in_use(item)) return;
  int hand;
  if (cur_ring[0] != nullptr) {
    if (cur_ring[1] != nullptr) {
      show_message("%s", terse ? "wearing two" : "you already have a ring on each hand");
      return;
    }
    hand = 1;
  } else if (cur_ring[1] != nullptr) {
    hand = 0;
  } else {
    hand = ask_ring_hand();
    if (hand < 0) {
      // A cancelled choice takes no time.
      after = false;
      clear_message();
      return;
    }
  }
  cur_ring[hand] = item;
  switch (item->o.kind) {
    case kRingAddStrength:
      // The ring's bonus sits in its armour field, so a ring of -1 lowers strength by one.
      change_strength(item->o.armour);
      break;
    case kRingSeeInvisible:
      reveal_invisible_monsters();
      break;
    case kRingAggravateMonster:
      rouse_all_monsters();
      break;
    default:
      break;
  }
  if (!terse) append_message("you are now wearing ");
  show_message("%s (%c)", describe_item(item, 1), item->o.pack_letter);
}

void remove_ring() {
  if (cur_ring[0] == nullptr && cur_ring[1] == nullptr) {
    show_message("%s", terse ? "no rings" : "you aren't wearing any rings");
    return;
  }
  int hand;
  if (cur_ring[0] == nullptr)
    hand = 1;
  else if (cur_ring[1] == nullptr)
    hand = 0;
  else {
    hand = ask_ring_hand();
    if (hand < 0) {
      after = false;
      clear_message();
      return;
    }
  }
  EntityRec *ring = cur_ring[hand];
  if (ring == nullptr) {
    show_message("not wearing such a ring");
    return;
  }
  // The slot is not cleared here, and a refusal prints nothing more. The record is still read
  // after the call, so it must outlive a successful release.
  if (release_item_check(ring))
    show_message("was wearing %s(%c)", describe_item(ring, 1), ring->o.pack_letter);
}
