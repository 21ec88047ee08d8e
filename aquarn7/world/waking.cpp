// Waking, gazes and wanderers. Not built yet: monsters never notice the hero.
#include <lists.h>
#include <messages.h>
#include <waking.h>

// Not yet built: no monster notices the hero; returns the one on the square.
ListNode *wake(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (static_cast<CreatureRec *>(node->data)->pos == GridPos{x, y}) return node;
  show_message("Can't find monster in show");
  return nullptr;
}
