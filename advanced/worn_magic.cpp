// Worn miscellaneous magic: the slot each worn kind goes into, and what taking
// one off undoes, over each game's equipment.h, messages.h, daemons.h
// and timers.h.
#include <advanced/worn_magic.h>
#include <daemons.h>
#include <equipment.h>
#include <messages.h>
#include <timers.h>

namespace {

// The worn miscellaneous-magic kinds.
enum WornKind : int32_t {
  // These values are compared with an item's kind_index, so they must agree with the numbering of
  // the miscellaneous-magic kinds.
  kWornBootsOfElvenkind = 3,
  kWornBracersOfDefense = 4,
  kWornCloakOfDisplacement = 7,
  kWornCloakOfProtection = 8,
  kWornGauntletsOfDexterity = 12,
  kWornGauntletsOfOgrePower = 13,
  kWornJewelOfAttacks = 14,
  kWornRobeOfPowerlessness = 16,
  kWornGauntletsOfFumbling = 17,
  kWornNecklaceOfAdaptation = 18,
  kWornNecklaceOfStrangulation = 19,
  kWornBootsOfDancing = 20,
};

}  // namespace

// Kinds that share a slot exclude each other, as the three cloaks and robes do. A kind that is not
// listed gives -1, which callers must test before using the result as an index.
int misc_slot_of(int32_t kind) {
  switch (kind) {
    case kWornBootsOfElvenkind:
    case kWornBootsOfDancing:
      return kBootsSlot;
    case kWornBracersOfDefense:
      return kBracersSlot;
    case kWornCloakOfDisplacement:
    case kWornCloakOfProtection:
    case kWornRobeOfPowerlessness:
      return kCloakSlot;
    case kWornGauntletsOfDexterity:
    case kWornGauntletsOfOgrePower:
    case kWornGauntletsOfFumbling:
      return kGauntletsSlot;
    case kWornJewelOfAttacks:
      return kAmuletSlot;
    case kWornNecklaceOfAdaptation:
    case kWornNecklaceOfStrangulation:
      return kNecklaceSlot;
    default:
      return -1;
  }
}

// Reverses only effects that live outside the item: a running daemon or a flag on the hero. Other
// kinds, such as bracers or cloaks, need nothing undone here and fall to the default.
void undo_misc_magic(const ItemRec *item) {
  switch (item->kind_index) {
    case kWornGauntletsOfFumbling:
      // The daemon is found by its routine, so this must name the same function that was
      // registered.
      stop_daemon(loosen_weapon_grip);
      break;
    case kWornNecklaceOfAdaptation:
      clear_flag(hero, CF_RESISTS_GAS);
      break;
    case kWornNecklaceOfStrangulation:
      show_message("You can breathe again.....whew!");
      stop_daemon(tighten_necklace);
      break;
    case kWornBootsOfDancing:
      clear_flag(hero, CF_DANCING);
      show_message("Your feet take a break.....whew!");
      break;
    default:
      break;
  }
}
