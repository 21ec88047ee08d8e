// The pack: choosing, listing and picking up items.
// Placeholders until this part of the game is built.
#include <pack.h>

ListNode *choose_pack_item(ListNode * /*pack*/, const char * /*verb*/, int /*kind*/) {
  return nullptr;
}
void list_pack_items(ListNode * /*pack*/) {}
void show_one_pack_item() {}
void choose_pile_pickup(int32_t /*y*/, int32_t /*x*/) {}
void take_item_here() {}
void give_monster_loot(CreatureRec * /*monster*/, int32_t /*chance*/) {}
bool add_item_to_pack(ListNode * /*node*/, bool /*silent*/) { return false; }
