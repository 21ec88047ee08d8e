// Wielding, wearing and taking off, and the worn rings and miscellaneous
// items looked up.
#include <daemons.h>
#include <dropping.h>
#include <equipment.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_names.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <status.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>

namespace {

// Puts pack items into use and takes them out again: the player picks a pack entry, the rules for
// its class accept or refuse it, and a slot is pointed at that same record, which stays in the
// pack. Letting go runs through release_item_check, which empties the slot, so the old weapon must
// pass it before a new one is chosen. Bracers and cloaks exclude armour and the reverse, so both
// refusal routines test each other's slots. Backing out of a choice clears took_time; a refusal
// does so only in some cases.
constexpr int16_t kFighterClass = 0;
constexpr int16_t kThiefClass = 3;
constexpr int32_t kLeatherArmour = 0;
constexpr int32_t kStuddedLeatherArmour = 2;
constexpr int32_t kCloakRelic = 1;
constexpr int32_t kAmuletRelic = 6;

// Worn miscellaneous-magic kinds.
enum WornMiscKind : int32_t {
  kJewelOfAttacks = 14,
  kGauntletsOfFumbling = 17,
  kNecklaceOfAdaptation = 18,
  kNecklaceOfStrangulation = 19,
  kBootsOfDancing = 20,
};

// The relic counts as a cloak without filling the cloak slot, so both places have to be asked.
bool cloak_held() { return worn_misc[kCloakSlot] != nullptr || relic_in_use[kCloakRelic] != 0; }

// Why the item cannot go into its slot now, said; false when it can.
bool refuse_misc(int slot) {
  switch (slot) {
    case kBootsSlot:
      if (worn_misc[kBootsSlot] == nullptr) return false;
      show_message("already wearing a pair of boots");
      return true;
    case kBracersSlot:
      if (worn_misc[kBracersSlot] != nullptr) {
        show_message("already wearing bracers");
        return true;
      }
      if (worn_armour == nullptr) return false;
      show_message("You can't wear bracers of defense with armor.");
      return true;
    case kCloakSlot:
      if (cloak_held()) {
        // The format supplies "lready", so the two prefixes give "Already wearing" or "You are
        // already wearing".
        show_message("%slready wearing a cloak.", opt_terse ? "A" : "You are a");
        return true;
      }
      if (worn_armour == nullptr) return false;
      show_message("You can't wear a cloak with armor.");
      return true;
    case kGauntletsSlot:
      if (worn_misc[kGauntletsSlot] == nullptr) return false;
      show_message("Already wearing a pair of gauntlets.");
      return true;
    case kAmuletSlot:
      if (worn_misc[kAmuletSlot] == nullptr && relic_in_use[kAmuletRelic] == 0) return false;
      show_message("Already wearing an amulet.");
      return true;
    case kNecklaceSlot:
      if (worn_misc[kNecklaceSlot] == nullptr) return false;
      show_message("already wearing a necklace");
      return true;
    // Refusing every other slot number also keeps wear_misc from indexing worn_misc with it.
    default:
      show_message("what a strange item you have!");
      return true;
  }
}

void wear_misc(ItemRec *item) {
  const int slot = misc_slot_of(item->kind_index);
  if (!refuse_misc(slot)) {
    show_message("wearing %s", describe_item(item, true));
    worn_misc[slot] = item;
    // Only these kinds act at the moment they go on. The daemons and flags started here last
    // beyond this call, and release_item_check has to undo them when the item comes off.
    switch (item->kind_index) {
      case kGauntletsOfFumbling:
        register_daemon(loosen_weapon_grip, nullptr, kPhaseAfter);
        break;
      case kJewelOfAttacks:
        rouse_all_monsters();
        break;
      case kNecklaceOfAdaptation:
        set_flag(hero, CF_RESISTS_CHLORINE);
        break;
      case kNecklaceOfStrangulation:
        show_message("The necklace is beginning to strangle you!");
        register_daemon(tighten_necklace, nullptr, kPhaseAfter);
        break;
      case kBootsOfDancing:
        show_message("You begin to dance uncontrollably!");
        set_flag(hero, CF_DANCING);
        break;
      default:
        break;
    }
  }
  // Reached after a refusal too: the status line is redrawn and the kind's guess settled whether
  // or not the item went on.
  draw_status_line(false);
  const int32_t kind = item->kind_index;
  // The kind indexes both misc tables, so one outside them is skipped.
  if (kind >= 0 && kind < kMiscMagicKinds)
    settle_kind_guess(misc_guess[kind], misc_known[kind], (item->item_flags & IF_BONUS_KNOWN) != 0);
}

void wear_ring(ItemRec *ring) {
  if (worn_misc[kGauntletsSlot] != nullptr) {
    show_message("You have to remove your gauntlets first!");
    return;
  }
  // The loop variable is a reference to the pointer, so the assignment fills the first empty place
  // in worn_rings itself; a copy would leave the ring unworn.
  for (ItemRec *&slot : worn_rings) {
    if (slot == nullptr) {
      slot = ring;
      apply_ring_effects(ring);
      return;
    }
  }
  show_message("%s", opt_terse ? "Wearing enough rings" : "You already have on eight rings");
}

// Why the armour cannot go on now, said; false when it can.
bool refuse_armour(const ItemRec *armour) {
  if (worn_armour != nullptr) {
    append_message("You are already wearing armor");
    // The message was begun by append_message, so even the terse form needs this call, with empty
    // text, to finish it.
    show_message("%s", opt_terse ? "" : ".  You'll have to take it off first.");
    took_time = false;
    return true;
  }
  if (worn_misc[kBracersSlot] != nullptr) {
    show_message("You can't wear armor with bracers of defense.");
    return true;
  }
  if (cloak_held()) {
    show_message("You can't wear armor with a cloak.");
    return true;
  }
  // For a thief kinds 0 and 2 pass and the rest are refused; other classes skip the test.
  if (hero.class_index == kThiefClass && armour->kind_index != kLeatherArmour &&
      armour->kind_index != kStuddedLeatherArmour) {
    show_message("%s", opt_terse ? "Thieves can't wear that type of armor"
                                 : "Thieves can only wear leather or studded leather armor");
    return true;
  }
  return false;
}

void wear_armour(ItemRec *armour) {
  if (refuse_armour(armour)) return;
  // The extra turn passes before worn_armour is set, so the hero spends it without the armour's
  // protection. Refused armour never gets this far.
  pass_idle_turn();
  // Wearing armour reveals its bonus, so the flag stays on the item after it is taken off.
  armour->item_flags |= IF_BONUS_KNOWN;
  worn_armour = armour;
  const int32_t kind = armour->kind_index;
  append_message("%s", opt_terse ? "W" : "You are now w");
  show_message("earing %s.",
               kind >= 0 && kind < kArmourKinds ? armour_kind_table[kind].name : "armor");
}

}  // namespace

bool hero_wears_ring(int32_t kind) {
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->class_char == '=' && ring->kind_index == kind) return true;
  return false;
}

// The slot is used as an index unchecked, so callers must pass a valid one. The class is compared
// as well because kind numbers are counted separately in each class.
bool hero_wears_misc(int slot, int32_t kind) {
  const ItemRec *item = worn_misc[slot];
  return item != nullptr && item->class_char == ';' && item->kind_index == kind;
}

void wield_command() {
  if (wielded_weapon != nullptr) {
    // The pointer is kept because release_item_check empties wielded_weapon, and the message below
    // still has to describe the item.
    ItemRec *old = wielded_weapon;
    if (!release_item_check(old)) return;
    append_message("%s", opt_terse ? "Was " : "You were ");
    show_message("wielding %s", describe_item(old, true));
  }
  ListNode *node = choose_pack_item(hero.pack, "wield", kCategoryWield);
  // The old weapon is already gone from the hand here, so backing out leaves the hero wielding
  // nothing.
  if (node == nullptr) {
    took_time = false;
    return;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (is_item_in_use(item)) {
    show_message("Item in use.");
    took_time = false;
    return;
  }
  // The class is tested first since the sword numbers mean something else in other item classes.
  if (item->class_char == kWeaponClass && hero.class_index != kFighterClass &&
      (item->kind_index == kTwoHandedSword || item->kind_index == kBastardSword)) {
    show_message("Only fighters can wield a %s", item_kind_name(kWeaponClass, item->kind_index));
    return;
  }
  append_message("%s", opt_terse ? "W" : "You are now w");
  show_message("ielding %s", describe_item(item, true));
  wielded_weapon = item;
}

void wear_command() {
  ListNode *node = choose_pack_item(hero.pack, "wear", kCategoryWear);
  if (node == nullptr) {
    took_time = false;
    return;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  switch (item->class_char) {
    case kMiscClass:
      wear_misc(item);
      break;
    case kRingClass:
      wear_ring(item);
      break;
    case kArmourClass:
      wear_armour(item);
      break;
    default:
      break;
  }
  // Runs after a refusal as well, since the wear routines do not report whether the item went on.
  update_encumbrance(true);
}

void remove_worn_command() {
  ListNode *node = choose_pack_item(hero.pack, "take off", kCategoryTakeOff);
  if (node == nullptr) {
    took_time = false;
    return;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // Looked up once, ahead of the checks, because both the "Not wearing" and the "Was wearing"
  // message show it.
  const char letter = find_pack_letter(hero.pack, item);
  if (!is_item_in_use(item)) {
    show_message("Not wearing %c) %s", letter, describe_item(item, true));
    return;
  }
  // A refusal has already told the player why, so nothing more is said and the item stays on.
  if (!release_item_check(item)) return;
  update_encumbrance(true);
  show_message("Was wearing %c) %s", letter, describe_item(item, true));
}
