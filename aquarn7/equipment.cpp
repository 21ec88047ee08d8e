// What the hero has in use, and the timed commands that wield, wear and take
// off weapons, armour, rings and worn magic.
#include <combat.h>
#include <daemons.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <item_names.h>
#include <map_helpers.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <status.h>
#include <timers.h>
#include "turn_state.h"

// Keeps what the hero has in use as pointers to the records of pack entries, and runs the commands
// that change it. A command is called again after its delay: an early call chooses the entry and
// stores it in hero.item_in_use with the command's letter in hero.action, and the last call clears
// both, checks that the entry is still in the pack and finishes the work. Whatever comes off
// passes release_item_check, which may refuse and otherwise empties the slot.
ItemRec *worn_armour = nullptr;
// Indexed by the slot number from misc_slot_of, so two items sharing a slot exclude each other;
// null is an empty slot.
ItemRec *worn_misc[kMiscSlots];
ItemRec *worn_rings[kRingSlots];
ItemRec *wielded_weapon = nullptr;

namespace {

constexpr int16_t kActionWield = 'w';
constexpr int16_t kActionWear = 'W';
constexpr int16_t kActionTakeOff = 'T';
constexpr int32_t kWeaponBastardSword = 16;
constexpr int32_t kRelicAmuletOfZalvek = 6;
constexpr int32_t kArmourLeather = 0;
constexpr int32_t kArmourStuddedLeather = 2;

// Miscellaneous magic kinds that are worn.
enum MiscKind : int32_t {
  kBootsOfElvenkind = 3,
  kBracersOfDefense = 4,
  kCloakOfDisplacement = 7,
  kCloakOfProtection = 8,
  kGauntletsOfDexterity = 12,
  kGauntletsOfOgrePower = 13,
  kJewelOfAttacks = 14,
  kRobeOfPowerlessness = 16,
  kGauntletsOfFumbling = 17,
  kNecklaceOfAdaptation = 18,
  kNecklaceOfStrangulation = 19,
  kBootsOfDancing = 20,
};

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// The relic cloak is counted in relic_in_use and not in worn_misc, so tests for a cloak have to
// ask for both.
bool cloak_held() { return relic_in_use[kRelicCloak] != 0; }

// Gives -1 when every slot is taken; callers must test for it before indexing.
int first_free_ring_slot() {
  for (int slot = 0; slot < kRingSlots; slot++)
    if (worn_rings[slot] == nullptr) return slot;
  return -1;
}

void say_rings_full() {
  show_message("%s", opt_terse ? "Wearing enough rings" : "You already have on eight rings");
}

// Why the miscellaneous item cannot go on now, or null when it can.
bool refuse_misc(const ItemRec *item) {
  // True means refused, with the reason already shown; false means the item may go on.
  const int slot = misc_slot_of(item->kind_index);
  switch (slot) {
    case kBootsSlot:
      if (worn_misc[kBootsSlot] == nullptr) return false;
      show_message("Already wearing a pair of boots");
      return true;
    case kBracersSlot:
      if (worn_misc[kBracersSlot] != nullptr) {
        show_message("Already wearing bracers");
        return true;
      }
      // Bracers and cloaks exclude armour in both directions: refuse_armour holds the matching
      // tests, and the two must be kept in step.
      if (worn_armour == nullptr) return false;
      show_message("You can't wear bracers of defense with armor.");
      return true;
    case kCloakSlot:
      if (worn_misc[kCloakSlot] != nullptr || cloak_held()) {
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
      // Two relics take the place of an amulet without filling its slot.
      if (worn_misc[kAmuletSlot] == nullptr && relic_in_use[kRelicAmuletOfZalvek] == 0 &&
          relic_in_use[kRelicStonebones] == 0)
        return false;
      show_message("Already wearing an amulet.");
      return true;
    case kNecklaceSlot:
      if (worn_misc[kNecklaceSlot] == nullptr) return false;
      show_message("Already wearing a necklace");
      return true;
    default:
      show_message("what a strange item you have!");
      return true;
  }
}

// Why the armour cannot go on now, or false when it can.
bool refuse_armour(const ItemRec *item) {
  if (worn_armour != nullptr) {
    append_message("You are already wearing armor");
    // The line begun by append_message is finished here, so the terse form still makes the call,
    // with empty text.
    show_message("%s", opt_terse ? "" : ".  You'll have to take it off first.");
    took_time = false;
    return true;
  }
  if (hero.class_index == kMonk) {
    show_message("Monks can't wear armor!");
    return true;
  }
  if (worn_misc[kBracersSlot] != nullptr) {
    show_message("You can't wear armor with bracers of defense.");
    return true;
  }
  if (worn_misc[kCloakSlot] != nullptr || cloak_held()) {
    show_message("You can't wear armor with a cloak.");
    return true;
  }
  // Thieves and assassins are held to the two leather kinds; the other classes left at this point
  // may wear anything.
  if ((hero.class_index == kThief || hero.class_index == kAssassin) &&
      item->kind_index != kArmourLeather && item->kind_index != kArmourStuddedLeather) {
    const char *who = hero.class_index == kThief ? "Thieves" : "Assassins";
    if (opt_terse)
      show_message("%s can't wear that type of armor", who);
    else
      show_message("%s can only wear leather or studded leather armor", who);
    return true;
  }
  return false;
}

void put_on_misc(ListNode *node) {
  ItemRec *item = record(node);
  const int32_t kind = item->kind_index;
  const int slot = misc_slot_of(kind);
  const bool lower_word = slot == kBracersSlot || slot == kCloakSlot;
  show_message(lower_word ? "wearing %s" : "Wearing %s", describe_item(item, true));
  // A kind without a slot has a negative number and must not index the array; the default case
  // below then remarks on it.
  if (slot >= 0) worn_misc[slot] = item;
  switch (kind) {
    case kBootsOfDancing:
      show_message("You begin to dance uncontrollably!");
      set_flag(hero, CF_DANCING);
      break;
    case kGauntletsOfFumbling:
      // The daemon keeps working after this call, as the strangling necklace's does, while the
      // jewel below acts once as it is put on.
      register_daemon(loosen_weapon_grip, nullptr, kPhaseAfter);
      break;
    case kJewelOfAttacks:
      rouse_all_monsters(true, true);
      break;
    case kNecklaceOfAdaptation:
      set_flag(hero, CF_RESISTS_GAS);
      break;
    case kNecklaceOfStrangulation:
      show_message("The necklace is beginning to strangle you!");
      register_daemon(tighten_necklace, nullptr, kPhaseAfter);
      break;
    default:
      if (slot < 0) show_message("What a strange item you have!");
      break;
  }
  draw_status_line(false);
  settle_kind_guess(node);
}

// The second call of the wear command.
void finish_wearing() {
  // Cleared before the tests, so an early return leaves no wearing pending.
  hero.action = kActionNone;
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  // The item may have left the pack while it was being put on.
  if (node == nullptr || !is_in_pack(node)) return;
  ItemRec *item = record(node);
  switch (item->class_char) {
    case MISC_MAGIC:
      put_on_misc(node);
      break;
    case RING: {
      // Looked for again, since the slots may have filled while the ring was being put on.
      const int slot = first_free_ring_slot();
      if (slot < 0) {
        say_rings_full();
        return;
      }
      // The ring is in its slot before its effects start, so code that asks what the hero wears
      // will find it.
      worn_rings[slot] = item;
      apply_ring_effects(node);
      break;
    }
    case ARMOUR: {
      // Wearing armour reveals its bonus, and with that the trader will refuse it if it is cursed.
      item->item_flags |= IF_BONUS_KNOWN;
      worn_armour = item;
      const int32_t kind = item->kind_index;
      // The two calls build one line: "W" or "You are now w" is completed by "earing".
      append_message("%s", opt_terse ? "W" : "You are now w");
      show_message("earing %s.",
                   kind >= 0 && kind < kArmourKinds ? armour_kind_table[kind].name : "armor");
      break;
    }
    default:
      break;
  }
  // Load and capacity can both move: a ring of carrying changes the weight of the pack, and
  // capacity follows the strength in effect.
  update_encumbrance(true, &hero);
}

}  // namespace

// The result is a number of movements, which the callers multiply by movement(&hero) to get the
// delay.
int32_t compute_wear_time(const ListNode *node) {
  const ItemRec *item = record(node);
  switch (item->class_char) {
    case MISC_MAGIC:
      switch (misc_slot_of(item->kind_index)) {
        case kBootsSlot:
        case kCloakSlot:
          return 4;
        case kBracersSlot:
        case kGauntletsSlot:
          return 3;
        case kAmuletSlot:
        case kNecklaceSlot:
          return 2;
        default:
          return 1;
      }
    case RING:
      return 2;
    case ARMOUR:
      // Armour with a lower base class takes longer: a base of 3 gives 7 movements, one of 8 gives
      // 2. The range test keeps the index within the table.
      if (item->kind_index >= 0 && item->kind_index < kArmourKinds)
        return 10 - armour_kind_table[item->kind_index].base_ac;
      return 1;
    default:
      return 1;
  }
}

// Takes two calls with empty hands and three with a weapon in them: wait to put the old one away,
// release it and choose, then wield the new one.
void wield_command() {
  if (hero.action != kActionWield) {
    hero.action = kActionWield;
    // Null tells the later call that no new weapon has been chosen yet.
    hero.item_in_use = nullptr;
    if (wielded_weapon != nullptr) {
      // The old weapon comes off when this delay has run out.
      hero.delay = static_cast<int16_t>(2 * movement(&hero));
      return;
    }
  } else if (wielded_weapon != nullptr) {
    // Kept for the message, because a successful release empties wielded_weapon.
    ItemRec *old = wielded_weapon;
    if (!release_item_check(old)) {
      hero.action = kActionNone;
      return;
    }
    append_message("%s", opt_terse ? "Was " : "You were ");
    show_message("wielding %s", describe_item(old, true));
  }
  // Reached at once with empty hands, or on the second call when the old weapon has just been
  // released.
  if (hero.item_in_use == nullptr) {
    ListNode *node = choose_pack_item(hero.pack, "wield", kWieldFilter, false, false);
    // Choosing nothing ends the command with empty hands if an old weapon was put away first.
    if (node == nullptr) {
      took_time = false;
      hero.action = kActionNone;
      return;
    }
    hero.item_in_use = node;
    hero.delay = static_cast<int16_t>(2 * movement(&hero));
    return;
  }
  ListNode *node = hero.item_in_use;
  hero.action = kActionNone;
  hero.item_in_use = nullptr;
  // The chosen entry may have left the pack during the delay.
  if (!is_in_pack(node)) return;
  ItemRec *item = record(node);
  if (is_item_in_use(item)) {
    show_message("Item in use.");
    took_time = false;
    return;
  }
  if (item->class_char == WEAPON) {
    const int32_t kind = item->kind_index;
    const bool fighter_type =
        hero.class_index == kFighter || hero.class_index == kRanger || hero.class_index == kPaladin;
    // The two-handed sword is for fighter types alone, while the bastard sword is open to
    // assassins as well. The test runs on the last call, when the hands are already empty.
    if (!fighter_type && (kind == kWeaponTwoHandedSword ||
                          (kind == kWeaponBastardSword && hero.class_index != kAssassin))) {
      show_message("Only fighter types can wield a %s", weapon_kind_table[kind].name);
      return;
    }
  }
  append_message("%s", opt_terse ? "W" : "You are now w");
  show_message("ielding %s", describe_item(item, true));
  // The weapon stays in the pack; only its record is pointed to.
  wielded_weapon = item;
}

void wear_command() {
  if (hero.action == kActionWear) {
    finish_wearing();
    return;
  }
  ListNode *node = choose_pack_item(hero.pack, "wear", kWearFilter, false, false);
  if (node == nullptr) {
    took_time = false;
    return;
  }
  const ItemRec *item = record(node);
  switch (item->class_char) {
    case MISC_MAGIC:
      // Refusals come before the action and delay are set, so a refused item costs no wearing time
      // and leaves nothing pending.
      if (refuse_misc(item)) return;
      break;
    case RING:
      // Rings go under gauntlets, so gauntlets block putting one on just as release_item_check
      // blocks taking one off.
      if (worn_misc[kGauntletsSlot] != nullptr) {
        show_message("You have to remove your gauntlets first!");
        return;
      }
      if (first_free_ring_slot() < 0) {
        say_rings_full();
        return;
      }
      break;
    case ARMOUR:
      if (refuse_armour(item)) return;
      break;
    default:
      break;
  }
  hero.item_in_use = node;
  hero.action = kActionWear;
  // With a movement of 4, a ring takes 8 and boots take 16.
  hero.delay = static_cast<int16_t>(movement(&hero) * compute_wear_time(node));
}

void remove_worn_command() {
  if (hero.action != kActionTakeOff) {
    ListNode *node = choose_pack_item(hero.pack, "take off", kTakeOffFilter, false, false);
    if (node == nullptr) {
      took_time = false;
      return;
    }
    const ItemRec *item = record(node);
    // Other entries of the pack may be picked by mistake; they are turned away before any delay is
    // set.
    if (!is_item_in_use(item)) {
      show_message("Not wearing %c) %s", find_pack_letter(hero.pack, item),
                   describe_item(item, true));
      return;
    }
    hero.item_in_use = node;
    hero.action = kActionTakeOff;
    // A cursed item costs a single movement, since the second call will normally refuse to let it
    // go.
    const int32_t times = (item->item_flags & IF_CURSED) != 0 ? 1 : compute_wear_time(node);
    hero.delay = static_cast<int16_t>(movement(&hero) * times);
    return;
  }
  hero.action = kActionNone;
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  if (node == nullptr || !is_in_pack(node)) return;
  ItemRec *item = record(node);
  const char letter = find_pack_letter(hero.pack, item);
  // Asked again, because the item may have come off during the delay.
  if (!is_item_in_use(item)) {
    show_message("Not wearing %c) %s", letter, describe_item(item, true));
    return;
  }
  // On success the slot is empty and the worn effects are undone; the item itself stays in the
  // pack.
  if (!release_item_check(item)) return;
  // Follows the release, so that the weights are taken without the item's effects.
  update_encumbrance(true, &hero);
  show_message("Was wearing %c) %s", letter, describe_item(item, true));
}
