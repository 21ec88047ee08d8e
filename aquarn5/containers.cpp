// The menu of a beaker of potions or a book of spells: list, put in, take
// out, and quaff or read one of the contents.
#include <containers.h>
#include <curses.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <pack.h>
#include <potions.h>
#include <scrolls.h>
#include <signals.h>
#include <windows.h>
#include <world_state.h>

namespace {

// Runs the menu of a container item, moving list nodes between the hero's pack and the container's
// contents. The container's value serves as the count of its contents and is lowered whenever a
// node is unlinked. A node belongs to one list at a time, so it is unlinked before it is handed
// on. The menu repeats until escape or until the player chooses to use something inside.
constexpr int32_t kBeakerOfPotions = 1;
constexpr uint32_t kBlessingBits = IF_CURSED | IF_BLESSED;

void show_container_help(const ItemRec *container, const char *name) {
  const bool beaker = container->kind_index == kBeakerOfPotions;
  wclear(overlay_window);
  mvwaddstr(overlay_window, 0, 0, "The following operations are available:");
  wmove(overlay_window, 2, 0);
  waddstr(overlay_window, "[1]\tInventory\n");
  wprintw(overlay_window, "[2]\tPut something in the %s\n", name);
  wprintw(overlay_window, "[3]\tTake something out of the %s\n", name);
  waddstr(overlay_window, beaker ? "[4]\tQuaff a potion\n" : "[4]\tRead a scroll\n");
  waddstr(overlay_window, "[ESC]\tLeave this menu\n");
  mvwaddstr(overlay_window, screen_lines - 1, 0, "--Press space to continue--");
  wrefresh(overlay_window);
  await_key_press(overlay_window, ' ');
  // The help page covered the view, so all of it must be marked as changed to be drawn again.
  touchwin(view_window);
  wrefresh(view_window);
}

// Quaffs or reads one of the contents; the used item is freed.
void use_contents(ItemRec *container) {
  const bool beaker = container->kind_index == kBeakerOfPotions;
  if (!beaker && has_flag(hero, CF_BLIND)) {
    show_message("You can't see to read anything");
    return;
  }
  ListNode *node = choose_pack_item(container->contents, beaker ? "quaff" : "read", -1);
  if (node == nullptr) return;
  // The item leaves the count and the list before its effect runs, so the effect finds the
  // container already without it.
  container->value -= 1;
  unlink_node(container->contents, node);
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  const int32_t blessing = static_cast<int32_t>(item->item_flags & kBlessingBits);
  if (beaker)
    apply_potion_effect(item->kind_index, blessing, true);
  else
    apply_scroll_effect(item->kind_index, blessing, true);
  // Freed only after the effect, when nothing here reads the item any more.
  free_item_node(node);
}

}  // namespace

// The count is tested before the node is used, so an empty container may be passed with a null
// node; otherwise the node must be one of its contents.
void take_from_container(ItemRec *container, ListNode *node) {
  if (container->value <= 0) {
    show_message("Nothing to take out");
    return;
  }
  container->value -= 1;
  unlink_node(container->contents, node);
  if (!add_item_to_pack(node, false, nullptr)) put_in_container(container, node);
}

void use_container(ListNode *node) {
  ItemRec *container = static_cast<ItemRec *>(node->data);
  // Any kind other than 1 is handled as the book.
  const bool beaker = container->kind_index == kBeakerOfPotions;
  const char *name = misc_magic_kind_table[container->kind_index].name;
  for (;;) {
    show_message("What do you want to do? (* for a list): ");
    msg_col = 0;
    const int key = read_command_key(message_window);
    switch (key) {
      case kEscape:
        show_message("");
        return;
      case '1':
        list_pack_items(container->contents);
        break;
      case '2': {
        // With 10 items inside, nothing more is accepted.
        if (container->value >= kContainerCapacity) {
          show_message("the %s is full", name);
          break;
        }
        const char wanted = beaker ? kPotionClass : kScrollClass;
        ListNode *chosen = choose_pack_item(hero.pack, "put in", wanted);
        // The class is checked again after the choice, so an item of another class stays in the
        // pack.
        if (chosen == nullptr || static_cast<const ItemRec *>(chosen->data)->class_char != wanted)
          break;
        unlink_node(hero.pack, chosen);
        pack_count--;
        put_in_container(container, chosen);
        break;
      }
      case '3': {
        ListNode *chosen =
            container->value <= 0 ? nullptr : choose_pack_item(container->contents, "take out", -1);
        // A null choice means two things: with an empty container the call goes ahead for its
        // message, while a cancelled choice does nothing.
        if (chosen != nullptr || container->value <= 0) take_from_container(container, chosen);
        break;
      }
      case '4':
        // The menu closes afterwards even if nothing was chosen or blindness prevented reading.
        use_contents(container);
        return;
      default:
        show_container_help(container, name);
        break;
    }
  }
}
