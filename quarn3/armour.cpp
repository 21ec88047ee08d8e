// Putting armour on and taking it off.
#include <armour.h>
#include <classic/idle_turn.h>
#include <items.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <turn_state.h>
#include <weapon_kinds.h>
#include <weapons.h>

namespace {

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

}  // namespace

void wear_command() {
  if (cur_armour != nullptr) {
    append_message("You are already wearing some");
    if (!terse) append_message(".  You'll have to take it off first");
    flush_message();
    after = false;
    return;
  }
  ListNode *node = choose_pack_item("wear", kArmour);
  if (node == nullptr) return;
  ItemRec *item = item_of(node);
  if (item->cls != kArmour) {
    show_message("You can't wear that.");
    return;
  }
  pass_idle_turn();
  append_message("%s", terse ? "W" : "You are now w");
  const char *name = item->kind >= 0 && item->kind < kArmourKinds
                         ? armour_kind_table[item->kind].name
                         : "armor";
  show_message("earing %s.", name);
  cur_armour = item;
  item->flags |= IF_KNOWN;
}

void remove_worn_command() {
  ItemRec *item = cur_armour;
  if (item == nullptr) {
    show_message("%s", terse ? "Not wearing armor" : "You aren't wearing any armor");
    return;
  }
  if (!release_item_check(item)) return;
  ListNode *node = hero.pack;
  while (node != nullptr && node->data != item) node = node->next;
  append_message("%s", terse ? "Was" : "You used to be ");
  show_message(" wearing %c) %s", pack_letter(node), describe_item(item, true));
}
