// Pack routines shared in the same form by the advanced games. Compiled into
// each game against that game's own pack.h and equipment.h.
#include <equipment.h>
#include <pack.h>

#include <initializer_list>

void clear_item_slots(const ItemRec *item) {
  if (item == nullptr) return;
  if (wielded_weapon == item) {
    wielded_weapon = nullptr;
    return;
  }
  if (worn_armour == item) {
    worn_armour = nullptr;
    return;
  }
  for (ItemRec *&ring : worn_rings) {
    if (ring == item) {
      ring = nullptr;
      return;
    }
  }
  for (int slot :
       {kBootsSlot, kAmuletSlot, kGauntletsSlot, kCloakSlot, kBracersSlot, kNecklaceSlot}) {
    if (worn_misc[slot] == item) {
      worn_misc[slot] = nullptr;
      return;
    }
  }
}
