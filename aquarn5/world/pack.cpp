// The pack: choosing, listing and picking up items.
// Placeholders until this part of the game is built.
#include <game_state.h>
#include <messages.h>
#include <pack.h>
#include <signals.h>
#include <windows.h>
#include <world_state.h>

// Placeholder: asks for a letter and gives the pack entry it names; no list,
// no kind filter.
ListNode *choose_pack_item(ListNode *pack, const char *verb, int /*kind*/) {
  if (pack == nullptr) {
    show_message("You aren't carrying anything.");
    return nullptr;
  }
  int entries = 0;
  for (ListNode *node = pack; node != nullptr; node = node->next) entries++;
  show_message("%s what? (* for list): ", verb);
  int key = read_key_or_quit();
  msg_col = 0;
  if (key == kEscape) return nullptr;
  if (key < 'a' || key >= 'a' + entries) {
    show_message("Please specify a letter between 'a' and '%c'", 'a' + entries - 1);
    return nullptr;
  }
  ListNode *node = pack;
  for (int i = 'a'; i < key; i++) node = node->next;
  return node;
}
void list_pack_items(ListNode * /*pack*/) {}
void show_one_pack_item() {}
void choose_pile_pickup(int32_t /*y*/, int32_t /*x*/) {}
void take_item_here() {}
void give_monster_loot(CreatureRec * /*monster*/, int32_t /*chance*/) {}

// Placeholder: the item goes to the end of the pack, never refused.
bool add_item_to_pack(ListNode *node, bool /*silent*/, ListNode **taken) {
  ListNode **end = &hero.pack;
  ListNode *last = nullptr;
  while (*end != nullptr) {
    last = *end;
    end = &(*end)->next;
  }
  node->prev = last;
  node->next = nullptr;
  *end = node;
  pack_count++;
  if (taken != nullptr) *taken = node;
  return true;
}
