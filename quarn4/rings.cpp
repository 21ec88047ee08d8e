// Rings: the worn-ring lookups, putting on and taking off, and the food a
// worn ring costs.
#include <chance.h>
#include <items.h>
#include <keys.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <weapons.h>
#include <world.h>

namespace {

// Handles the rings on the hero's two hands, held in current_rings as pointers to pack items, with
// null for a bare hand. Putting on fills a slot and then starts the effects that need an immediate
// action; other kinds work through lookups such as wears_ring and ring_sum. The food cost is
// worked out per hand and partly at random, so two calls for the same ring can differ.
constexpr int kSometimesOneIn = 3;
constexpr int kSeeInvisibleOneIn = 5;
constexpr int kRegenerationCost = 2;
constexpr int kSlowDigestionRange = 2;

}  // namespace

bool wears_ring(int kind) {
  for (const EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kind) return true;
  return false;
}

// Two rings of the same kind add up, and values may be negative: +2 and -1 give 1. A sum of 0
// therefore does not mean that none is worn; wears_ring answers that.
int ring_sum(int kind) {
  int sum = 0;
  for (const EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kind) sum += ring->o.armour_value;
  return sum;
}

int ask_ring_hand() {
  // Any other key brings a hint and the question again. Both callers ask only when the hands are
  // alike, both bare or both ringed, and take a negative answer as a cancel.
  for (;;) {
    show_message(terse ? "left or right ring? " : "left hand or right hand? ");
    int key = read_key_or_quit(stdscr);
    message_position = 0;
    if (key == kEscape) return -1;
    if (key == 'l' || key == 'L') return kLeftHand;
    if (key == 'r' || key == 'R') return kRightHand;
    show_message(terse ? "L or R" : "please type L or R");
  }
}

void put_on_ring() {
  EntityRec *ring = choose_pack_item("put on", '=');
  if (ring == nullptr) return;
  if (ring->o.item_class != '=') {
    show_message(terse ? "not a ring" : "it would be difficult to wrap that around a finger");
    return;
  }
  // Without this check a ring already worn could be put on the second hand too, filling both slots
  // with one record.
  if (is_item_in_use(ring)) return;
  int hand;
  if (current_rings[kLeftHand] != nullptr && current_rings[kRightHand] != nullptr) {
    show_message(terse ? "wearing two" : "you already have a ring on each hand");
    return;
  }
  if (current_rings[kLeftHand] != nullptr)
    hand = kRightHand;
  else if (current_rings[kRightHand] != nullptr)
    hand = kLeftHand;
  else if ((hand = ask_ring_hand()) < 0)
    return;
  // The slot is filled before the effects because change_strength takes worn bonuses off to find
  // the bare strength. With strength 16 and a +2 ring, 18 less 2 leaves the maximum at 16; with
  // the slot still empty, it would rise to 18.
  current_rings[hand] = ring;
  switch (ring->o.kind) {
    case kRingOfAddStrength:
      change_strength(ring->o.armour_value);
      break;
    case kRingOfSeeInvisible:
      reveal_invisible_monsters();
      break;
    case kRingOfAggravation:
      rouse_all_monsters();
      break;
  }
  if (!terse) append_message("you are now wearing ");
  show_message("%s (%c)", describe_item(*ring, true), pack_letter(ring));
}

void remove_ring() {
  int hand;
  if (current_rings[kLeftHand] == nullptr && current_rings[kRightHand] == nullptr) {
    show_message(terse ? "no rings" : "you aren't wearing any rings");
    return;
  }
  if (current_rings[kLeftHand] == nullptr)
    hand = kRightHand;
  else if (current_rings[kRightHand] == nullptr)
    hand = kLeftHand;
  else if ((hand = ask_ring_hand()) < 0)
    return;
  message_position = 0;
  EntityRec *ring = current_rings[hand];
  // A refusal by release_item_check ends the command with no message from here.
  if (!release_item_check(ring)) return;
  show_message("was wearing %s(%c)", describe_item(*ring, true), pack_letter(ring));
}

int compute_ring_food_cost(int hand) {
  const EntityRec *ring = current_rings[hand];
  if (ring == nullptr) return 0;
  switch (ring->o.kind) {
    case kRingOfProtection:
    case kRingOfAddStrength:
    case kRingOfSustainStrength:
    case kRingOfStealth:
    case kRingOfMaintainArmour:
      return 1;
    case kRingOfSearching:
    case kRingOfDexterity:
    // These three cost 1 food on a third of the calls on average, and see invisible on a fifth.
    case kRingOfIncreaseDamage:
      return random_below(kSometimesOneIn) == 0 ? 1 : 0;
    case kRingOfSeeInvisible:
      return random_below(kSeeInvisibleOneIn) == 0 ? 1 : 0;
    case kRingOfRegeneration:
      return kRegenerationCost;
    case kRingOfSlowDigestion:
      // The result is 0 or -1; a negative cost offsets what the other hand's ring uses.
      return -random_below(kSlowDigestionRange);
    default:
      return 0;
  }
}
