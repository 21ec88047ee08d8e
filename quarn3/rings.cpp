// Rings: putting them on and taking them off, the rings worn, and what they
// cost in food.
#include <chance.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <records.h>
#include <rings.h>
#include <status.h>
#include <surroundings.h>
#include <weapons.h>
#include <windows.h>

namespace {

// Puts rings on and takes them off through the two slots of `cur_ring`, left at 0 and right at 1,
// and tells other code what the worn rings give and cost. A worn ring stays in the pack and its
// slot merely points at the item, so that item must not be freed while worn. Some kinds act at
// once in put_on_ring; wears_ring, ring_bonus and compute_ring_food_cost read the slots afresh at
// each call.
constexpr int kSearchingCostChance = 33;  // percent, below
constexpr int kSlowDigestionChance = 50;  // percent, below

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

}  // namespace

// Returns an index into `cur_ring`, or -1 on Escape, which callers must test before using it.
int ask_ring_hand() {
  for (;;) {
    show_message("%s", terse ? "Left or Right ring? " : "Left hand or right hand? ");
    int key = read_key_or_quit(hero_view);
    if (key == kEscape) return -1;
    if (key == 'L' || key == 'l') return 0;
    if (key == 'R' || key == 'r') return 1;
    message_column = 0;
    show_message("%s", terse ? "L or R" : "Please type L or R");
  }
}

void put_on_ring() {
  ListNode *node = choose_pack_item("put on", kRing);
  if (node == nullptr) return;
  ItemRec *ring = item_of(node);
  if (ring->cls != kRing) {
    show_message("%s", terse ? "Not a ring" : "It would be difficult to wrap that around a finger");
    return;
  }
  if (is_item_in_use(ring)) return;
  int hand;
  // The player is asked for a hand only when both are free; otherwise the ring goes on the free
  // one.
  if (cur_ring[0] != nullptr && cur_ring[1] != nullptr) {
    show_message("%s", terse ? "Wearing two" : "You already have a ring on each hand");
    return;
  } else if (cur_ring[0] != nullptr) {
    hand = 1;
  } else if (cur_ring[1] != nullptr) {
    hand = 0;
  } else if ((hand = ask_ring_hand()) < 0) {
    return;
  }
  cur_ring[hand] = ring;
  if (ring->kind == kRingAddStrength) {
    // change_strength records a gain as the hero's best, which a restoring potion could later hand
    // back without the ring. Saving and restoring it prevents that: with both at 16, a +2 ring
    // gives 18 while the best stays 16.
    StatBlock best = max_stats;
    change_strength(ring->value);
    max_stats = best;
  } else if (ring->kind == kRingSeeInvisible) {
    hero.flags |= CF_SEES_INVISIBLE;
    reveal_room_at(hero.pos);
    // Written after the reveal, so the hero's mark stands whatever was drawn on that square.
    mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
  } else if (ring->kind == kRingAggravateMonster) {
    rouse_all_monsters();
  }
  draw_status_line();
  KindNames names{};
  // These are the conditions under which offer_kind_name prompts for a name; only then is there a
  // prompt to clear afterwards.
  if (kind_names_of(kRing, ring->kind, &names) && !*names.known && askme &&
      *names.guess == nullptr) {
    message_column = 0;
    offer_kind_name(kRing, ring->kind);
    show_message("");
  } else {
    offer_kind_name(kRing, ring->kind);
  }
}

void remove_ring() {
  int hand;
  if (cur_ring[0] != nullptr && cur_ring[1] != nullptr) {
    if ((hand = ask_ring_hand()) < 0) return;
  } else if (cur_ring[0] != nullptr) {
    hand = 0;
  } else if (cur_ring[1] != nullptr) {
    hand = 1;
  } else {
    show_message("%s", terse ? "No rings" : "You aren't wearing any rings");
    return;
  }
  message_column = 0;
  ItemRec *ring = cur_ring[hand];
  if (ring == nullptr) {
    show_message("Not wearing such a ring");
    return;
  }
  if (release_item_check(ring)) show_message("Was wearing %s", describe_item(ring, true));
}

// Two kinds draw at random on each call, so repeated calls may differ: searching costs 1 about a
// third of the time, and slow digestion gives back 1 about half the time. An empty or invalid hand
// costs nothing.
int compute_ring_food_cost(int hand) {
  const ItemRec *ring = hand >= 0 && hand < kRingHands ? cur_ring[hand] : nullptr;
  if (ring == nullptr) return 0;
  switch (ring->kind) {
    case kRingSustainStrength:
      return 1;
    case kRingSearching:
      return random_below(100) < kSearchingCostChance ? 1 : 0;
    case kRingRegeneration:
      return 2;
    case kRingSlowDigestion:
      return random_below(100) < kSlowDigestionChance ? -1 : 0;
    default:
      return 0;
  }
}

bool wears_ring(int kind) {
  for (const ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kind) return true;
  return false;
}

// Both hands add up and values may be negative: a +2 and a -1 ring of one kind give 1. A zero sum
// therefore does not prove that no such ring is worn.
int ring_bonus(int kind) {
  int sum = 0;
  for (const ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kind) sum += ring->value;
  return sum;
}
