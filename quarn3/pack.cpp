// The hero's pack: picking up items and gold, stacking and ordering, the
// inventory listings and the item prompt.
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <squares.h>
#include <turn_state.h>
#include <windows.h>

#include <cstring>

// Moves items and gold from the level into `hero.pack`, a linked list whose order gives every item
// its letter, and lets the player list the pack or choose from it. A pick-up runs from
// take_item_here through add_item_to_pack, which merges missile groups, checks the limit and
// leaves the ordering to place_in_pack. Letters are not stored but counted from the head at each
// use, so a new item can shift those behind it. A node that merges into another is freed, so a
// caller must not go on using a node it handed in.
int32_t inpack;
bool notify = true;
bool amulet_carried;

namespace {

constexpr char kPrompt[] = "? (* for list): ";
// The closing zero lets strchr search the array as a string.
constexpr char kNameableClasses[] = {kPotion, kScroll, kRing, kStick, '\0'};

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

bool passes(const ItemRec *item, int filter) {
  if (filter == 0) return true;
  if (filter == kNameableFilter) return strchr(kNameableClasses, item->cls) != nullptr;
  return item->cls == filter;
}

// The item lying first at the hero's square, or none.
ListNode *item_under_hero() {
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    if (same_square(item_of(node)->pos, hero.pos)) return node;
  return nullptr;
}

// Takes a floor item off the level; the map shows the floor it lay on.
void lift_from_floor(ListNode *node) {
  unlink_node(&level_items, node);
  mvaddch(hero.pos.y, hero.pos.x, find_room_at(hero.pos) != nullptr ? '.' : '#');
}

// The pack item of the same non-zero missile group, or none.
ListNode *find_group(int32_t group) {
  // Zero marks an item outside any group, so two such items must not match each other.
  if (group == 0) return nullptr;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next)
    if (item_of(node)->group == group) return node;
  return nullptr;
}

// Like items of these classes share one node and one letter, but each still adds to `inpack`:
// three potions of a kind take one letter and three places.
bool stacks(int32_t cls) { return cls == kPotion || cls == kScroll || cls == kFood; }

// Places `node` in the pack by its class and kind; returns the pack item that
// now stands for it (another one when it stacked, and `node` was freed).
ListNode *place_in_pack(ListNode *node) {
  const ItemRec *item = item_of(node);
  if (hero.pack == nullptr) {
    link_at_head(&hero.pack, node);
    return node;
  }
  ListNode *at = hero.pack;
  while (at != nullptr && item_of(at)->cls != item->cls) at = at->next;
  if (at == nullptr) {
    // A new class goes right after the food at the head of the pack.
    ListNode *first_other = hero.pack;
    // With no food in the pack this stops at once, and the new item becomes the head, letter 'a'.
    while (first_other != nullptr && item_of(first_other)->cls == kFood)
      first_other = first_other->next;
    link_before(&hero.pack, first_other, node);
    return node;
  }
  // Each class forms one unbroken run, so the search can end at the first item of another class. A
  // new kind goes to the end of its run: with food, a potion and a scroll in the pack, a potion of
  // another kind lands just before the scroll.
  for (; at != nullptr && item_of(at)->cls == item->cls; at = at->next) {
    if (item_of(at)->kind != item->kind) continue;
    if (stacks(item->cls)) {
      item_of(at)->count++;
      // `item` points into this node's block and must not be read after the call.
      free_item_node(node);
      return at;
    }
    // Classes that do not stack keep like kinds side by side; the new one goes before the first of
    // its kind.
    break;
  }
  link_before(&hero.pack, at, node);
  return node;
}

void report_pick_up(ListNode *node) {
  const ItemRec *item = item_of(node);
  if (!terse) append_message("You now have ");
  show_message("%s (%c)", describe_item(item, !terse), pack_letter(node));
}

// An empty pack would give the character before 'a', so both callers return early in that case.
int last_pack_letter() {
  int letter = 'a' - 1;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) letter++;
  return letter;
}

// The pack item of `letter`, or none.
ListNode *pack_item_of(int letter) {
  int at = 'a';
  for (ListNode *node = hero.pack; node != nullptr; node = node->next, at++)
    if (at == letter) return node;
  return nullptr;
}

}  // namespace

int pack_letter(const ListNode *node) {
  int letter = 'a';
  for (ListNode *at = hero.pack; at != nullptr; at = at->next, letter++)
    if (at == node) return letter;
  return 'z';
}

// A node passed in must already be off any list, while one found on the floor is still on
// `level_items` and has to be unlinked before it is freed or linked into the pack.
void add_item_to_pack(ListNode *node, bool silent) {
  bool from_floor = node == nullptr;
  if (from_floor) {
    node = item_under_hero();
    if (node == nullptr) {
      if (wizard_mode) show_message("Non-object %d,%d", hero.pos.y, hero.pos.x);
      return;
    }
  }
  ItemRec *item = item_of(node);
  // Merging comes before the limit check because it takes no new place: with the pack at 22, a
  // bundle of 12 missiles still joins 3 of its group to make 15.
  if (ListNode *same = find_group(item->group)) {
    item_of(same)->count += item->count;
    if (from_floor) lift_from_floor(node);
    free_item_node(node);
    node = same;
  } else {
    // Refusing before the scroll check means that a failed attempt neither marks nor destroys a
    // scroll; a floor item simply stays where it lies.
    if (inpack == kPackLimit) {
      show_message("You can't carry anything else.");
      return;
    }
    if (item->cls == kScroll && item->kind == kScrollScareMonster) {
      // The first pick-up sets the flag, and a later one destroys the scroll before it can count
      // in `inpack`.
      if (item->flags & IF_PICKED_UP) {
        show_message("The scroll turns to dust as you pick it up.");
        if (from_floor) {
          unlink_node(&level_items, node);
          mvaddch(hero.pos.y, hero.pos.x, '.');
        }
        free_item_node(node);
        return;
      }
      item->flags |= IF_PICKED_UP;
    }
    inpack++;
    if (from_floor) lift_from_floor(node);
    node = place_in_pack(node);
  }
  // After a merge or stacking `node` is the surviving pack item, so the report shows its letter
  // and the new total.
  if (!silent && notify) report_pick_up(node);
  if (item_of(node)->cls == kAmulet) amulet_carried = true;
}

void take_item_here() {
  if (take == '*') {
    collect_gold();
    return;
  }
  if (strchr("!?:)]=/,", take) == nullptr && wizard_mode)
    show_message("Where did you pick that up???");
  add_item_to_pack(nullptr, false);
}

void collect_gold() {
  for (RoomRec &room : rooms) {
    if (!same_square(room.gold_spot, hero.pos)) continue;
    if (notify) {
      if (!terse) append_message("You found ");
      show_message("%d gold pieces.", room.gold);
    }
    // The report above reads `room.gold`, so the amount is moved to the purse and zeroed only
    // after it.
    purse += room.gold;
    room.gold = 0;
    mvaddch(hero.pos.y, hero.pos.x, '.');
    return;
  }
  show_message("That gold must have been counterfeit");
}

// The first match is held back in `first` until a second turns up, so a lone match needs only the
// message line. With a potion at a and scrolls at b and d, a scroll filter holds b, then writes b
// and d.
bool list_pack_items(ListNode *list, int filter) {
  open_help_window();
  char first[kMessageBufferSize] = "";
  int matches = 0;
  int letter = 'a';
  // `letter` advances past filtered items too, so the letters shown are the ones pack_item_of
  // accepts.
  for (ListNode *node = list; node != nullptr; node = node->next, letter++) {
    const ItemRec *item = item_of(node);
    if (!passes(item, filter)) continue;
    matches++;
    if (matches == 1) {
      snprintf(first, sizeof first, "%c) %s", letter, describe_item(item, false));
      continue;
    }
    if (matches == 2) {
      if (step) {
        show_message("%s", first);
      } else {
        wclear(help_window);
        waddstr(help_window, first);
        waddch(help_window, '\n');
      }
    }
    if (step) {
      show_message("%c) %s", letter, describe_item(item, false));
    } else {
      wprintw(help_window, "%c) %s\n", letter, describe_item(item, false));
    }
  }
  if (matches == 0) {
    if (filter != 0)
      show_message("%s", terse ? "Nothing appropriate" : "You don't have anything appropriate");
    else
      show_message("%s", terse ? "Empty handed." : "You are empty handed.");
    return false;
  }
  if (matches == 1) {
    show_message("%s", first);
    return true;
  }
  // In step mode each item has already had its own message, so there is no window to hold open.
  if (step) return true;
  mvwaddstr(help_window, getmaxy(help_window) - 1, 0, "--Press space to continue--");
  wrefresh(help_window);
  await_key_press(help_window, ' ');
  redraw_hero_view();
  return true;
}

void show_one_pack_item() {
  if (hero.pack == nullptr) {
    show_message("You aren't carrying anything");
    return;
  }
  if (hero.pack->next == nullptr) {
    show_message("a) %s", describe_item(item_of(hero.pack), false));
    return;
  }
  show_message("%s", terse ? "Item: " : "Which item do you wish to inventory: ");
  message_column = 0;
  int key = read_key_or_quit(hero_view);
  if (key == kEscape) {
    show_message("");
    return;
  }
  if (ListNode *node = pack_item_of(key)) {
    show_message("%c) %s", key, describe_item(item_of(node), false));
    return;
  }
  if (!terse) show_message("'%s' not in pack", unctrl(static_cast<chtype>(key)));
  show_message("Range is 'a' to '%c'", last_pack_letter());
}

// The filter narrows only the '*' list. A typed letter returns whatever item it names, so callers
// must check the class themselves.
ListNode *choose_pack_item(const char *verb, int filter) {
  if (hero.pack == nullptr) {
    show_message("You aren't carrying anything.");
    return nullptr;
  }
  for (;;) {
    if (!terse) append_message("Which object do you want to ");
    append_message("%s", verb);
    if (terse) append_message(" what");
    show_message("%s", kPrompt);
    int key = read_key_or_quit(hero_view);
    message_column = 0;
    if (key == kEscape || key == ctrl_key('G')) {
      after = false;
      show_message("");
      return nullptr;
    }
    if (key == '*') {
      // After a list the prompt is shown again; when nothing passed the filter, the choice ends
      // instead.
      if (list_pack_items(hero.pack, filter)) continue;
      after = false;
      return nullptr;
    }
    if (ListNode *node = pack_item_of(key)) return node;
    show_message("Please specify a letter between 'a' and '%c'", last_pack_letter());
  }
}

bool has_amulet() { return amulet_carried; }

// `inpack` counts the units of a stack, so it falls even when the node stays. The item may be
// freed here, so callers must read what they need from it first.
void use_one_unit(ListNode *node) {
  inpack--;
  auto *item = item_of(node);
  if (item->count > 1) {
    item->count--;
    return;
  }
  unlink_node(&hero.pack, node);
  free_item_node(node);
}
