// Eating, wielding and wearing.
// Placeholders until this part of the game is built.
#include <equipment.h>
#include <game_state.h>
#include <random.h>

bool hero_wears_ring(int32_t kind) {
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->class_char == '=' && ring->kind_index == kind) return true;
  return false;
}

bool hero_wears_misc(int slot, int32_t kind) {
  const ItemRec *item = worn_misc[slot];
  return item != nullptr && item->class_char == ';' && item->kind_index == kind;
}

void eat_command() {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
bool release_item_check(const ItemRec * /*item*/) { return true; }
