// Containers: the menu of the beaker of potions and the book of spells, and
// taking items out of them.
#include <containers.h>
#include <curses.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <pack.h>
#include <potions.h>
#include <scrolls.h>
#include <signals.h>
#include "windows.h"

#include <cstdio>

namespace {

// The menu compares kind_index with this one value. Every other kind index is handled as the book,
// so scrolls go in and the fourth choice reads instead of quaffing.
constexpr int32_t kBeakerOfPotions = 1;

// The container must be a miscellaneous-magic item, because kind_index is used directly as a row
// of that table.
const char *container_name(const ItemRec *container) {
  return misc_magic_kind_table[container->kind_index].name;
}

// The operations of the menu, on the overlay window until a space.
void show_container_help(const ItemRec *container, bool beaker) {
  char line[80];
  wclear(overlay_window);
  waddstr(overlay_window, "The following operations are available:\n");
  waddstr(overlay_window, "[1]\tInventory\n");
  snprintf(line, sizeof line, "[2]\tPut something in the %s\n", container_name(container));
  waddstr(overlay_window, line);
  snprintf(line, sizeof line, "[3]\tTake something out of the %s\n", container_name(container));
  waddstr(overlay_window, line);
  waddstr(overlay_window, beaker ? "[4]\tQuaff a potion\n" : "[4]\tRead a scroll\n");
  waddstr(overlay_window, "[ESC]\tLeave this menu\n");
  mvwaddstr(overlay_window, getmaxy(overlay_window) - 1, 0, "--Press space to continue--");
  touchwin(overlay_window);
  wrefresh(overlay_window);
  await_key_press(' ');
  // Nothing is redrawn here. The two calls mark the map window so that its next refresh repaints
  // the whole terminal and wipes the help text.
  clearok(view_window, TRUE);
  touchwin(view_window);
}

// Quaffs or reads one content; it is used up.
void use_content(ItemRec *container, bool beaker) {
  // Blindness stops reading only, and it is tested before a scroll is chosen, so a blind hero
  // loses nothing.
  if (!beaker && has_flag(hero, CF_BLIND)) {
    show_message("You can't see to read anything");
    return;
  }
  ListNode *node =
      choose_pack_item(container->contents, beaker ? "quaff" : "read", kAnyKind, false, false);
  if (node == nullptr) return;
  // The content leaves the list and the count before its effect runs, but the node stays allocated
  // because the effect and the guess still read from it.
  unlink_node(container->contents, node);
  container->value -= 1;
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  const int32_t kind = item->kind_index;
  if (beaker) {
    apply_potion_effect(kind, item->value, item->item_flags, 1);
    // The range test guards the known and guess arrays. The effect has already run by then, so a
    // potion that has just made itself known is settled as known.
    if (kind >= 0 && kind < kPotionKinds)
      settle_kind_guess(node, potion_known[kind], potion_guess[kind]);
  } else {
    apply_scroll_effect(kind, item->item_flags & (IF_CURSED | IF_BLESSED), 1);
    if (kind >= 0 && kind < kScrollKinds)
      settle_kind_guess(node, scroll_known[kind], scroll_guess[kind]);
  }
  free_item_node(node);
}

}  // namespace

// The empty test comes before the null test on purpose: use_container passes null for an empty
// container to get the message, while a cancelled choice ends silently.
void take_from_container(ItemRec *container, ListNode *node) {
  if (container->value <= 0) {
    show_message("Nothing to take out");
    return;
  }
  if (node == nullptr) return;
  // Counting the item off first takes a full container from 10 to 9, so there is room again if the
  // pack refuses it and it goes back.
  container->value -= 1;
  unlink_node(container->contents, node);
  if (!add_item_to_pack(node, false, nullptr)) put_in_container(container, node);
}

void use_container(ListNode *node) {
  ItemRec *container = static_cast<ItemRec *>(node->data);
  const bool beaker = container->kind_index == kBeakerOfPotions;
  // The column is reset for the first prompt only: what an operation said
  // stays on the line behind a "-- More --" before the next one.
  msg_col = 0;
  for (;;) {
    show_message("What do you want to do? (* for a list): ");
    const int key = read_command_key(message_window);
    show_message("");
    if (key == kEscape) return;
    if (key == '4') break;
    switch (key) {
      case '1':
        list_pack_items(container->contents);
        break;
      case '2':
        if (container->value < kContainerLimit) {
          // The class filter matters later: use_content picks quaffing or reading from the
          // container alone and never looks at the item's class.
          ListNode *entry =
              choose_pack_item(hero.pack, "put in", beaker ? POTION : SCROLL, false, false);
          if (entry != nullptr) {
            // The entry must be out of the pack list before it joins the contents, and pack_count
            // is lowered here to match.
            unlink_node(hero.pack, entry);
            pack_count--;
            put_in_container(container, entry);
          }
        } else {
          show_message("the %s is full", container_name(container));
        }
        break;
      case '3':
        take_from_container(container, container->value <= 0
                                           ? nullptr
                                           : choose_pack_item(container->contents, "take out",
                                                              kAnyKind, false, false));
        break;
      default:
        show_container_help(container, beaker);
        break;
    }
  }
  // Only '4' gets here, so using a content ends the menu even when the player picks nothing or is
  // blind.
  use_content(container, beaker);
}
