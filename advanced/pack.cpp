// Emptying an item's equipment slot and using up one item of a pack entry,
// over each game's slots (game_state.h) and pack (pack.h).
#include <advanced/pack.h>
#include <game_state.h>  // the worn slots
#include <lists.h>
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

void discard_pack_item(ListNode *node) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (item->count >= 2) {
    item->count--;
    return;
  }
  clear_item_slots(item);
  unlink_node(hero.pack, node);
  free_item_node(node);
  pack_count--;
}
