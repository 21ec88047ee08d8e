// The pack: picking up with stacks, groups and the limit, gold, choosing an
// item by letter, the inventories and the list window.
#include <chase.h>
#include <curses.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <squares.h>
#include <text.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cstdarg>
#include <cstdint>

namespace {

// Keeps the hero's pack, a linked list whose order gives the items their letters, and shows lists
// of items. Picked-up objects leave level_items, then join an entry or get a place by class, while
// pack_count tracks how full the pack is. Letters are worked out from list position at each use,
// so they shift as items come and go. Lists are built by calls of add_list_line and must end with
// finish_list_window, which resets the page state they share.
constexpr int kCtrlG = 7;
constexpr int kListLineSize = 256;
constexpr int kMaxCount = UINT8_MAX;

// The list window's state between lines.
int list_lines;          // lines on the current page
bool list_paged;         // a page was already shown
// Kept so that a list of a single line can be shown as a message instead of in the window.
char last_line[kListLineSize];

// Classes whose items of equal kind share one record in the pack; items of other classes keep a
// record each unless a group joins them.
bool stacks(int item_class) {
  return item_class == '!' || item_class == '?' || item_class == ':' || item_class == '*';
}

// A filter of 0 passes everything, -1 passes the four classes listed, and any other value is
// itself the class wanted.
bool passes_filter(const EntityRec &item, int filter) {
  int c = item.o.item_class;
  if (filter == 0) return true;
  if (filter == -1) return c == '!' || c == '?' || c == '=' || c == '/';
  return c == filter;
}

// The hero's floor: "#" in a passage, "." in a room.
int floor_char() {
  return hero.c.room != nullptr && has_flag(hero.c.room->flags, ROOM_GONE) ? '#' : '.';
}

// Changes both the screen and map_chars; otherwise the map would go on showing an object that is
// gone.
void redraw_floor_here() {
  int floor = floor_char();
  mvaddch(hero.c.pos.y, hero.c.pos.x, static_cast<chtype>(floor));
  map_chars[square_index(hero.c.pos.x, hero.c.pos.y)] = static_cast<uint8_t>(floor);
}

// Takes a picked-up object off the floor.
void lift_from_floor(EntityRec *item) {
  unlink_node(level_items, item);
  redraw_floor_here();
}

void add_count(EntityRec *to, int count) {
  // The sum is made in an int because the count is a single byte: 200 and 100 give 300, which is
  // stored as 255 instead of wrapping to 44.
  int total = to->o.count + count;
  to->o.count = static_cast<uint8_t>(total > kMaxCount ? kMaxCount : total);
}

// `item` joins `into`: its count is added and the record freed.
EntityRec *merge_into(EntityRec *into, EntityRec *item) {
  add_count(into, item->o.count);
  // The goal is a pointer into the record, so it must be forgotten before the record is freed.
  // Callers must go on with the returned item, as the one passed in no longer exists.
  forget_goal_target(&item->o.pos);
  free_counted(item);
  return into;
}

void insert_after(EntityRec *place, EntityRec *item) {
  item->previous = place;
  // The old successor must be read and linked back to the item before place->next is overwritten,
  // or the rest of the list would be lost.
  item->next = place->next;
  if (place->next != nullptr) place->next->previous = item;
  place->next = item;
}

void insert_before(EntityRec *place, EntityRec *item) {
  // The first item has no predecessor, and the head of the pack must change, which link_at_front
  // does.
  if (place->previous == nullptr) {
    link_at_front(hero.c.pack, item);
    return;
  }
  insert_after(place->previous, item);
}

// Places `item` in the pack by class; the pack item it joined when it
// stacked, else `item`.
EntityRec *place_in_pack(EntityRec *item) {
  EntityRec *pack = hero.c.pack;
  if (pack == nullptr) {
    link_at_front(hero.c.pack, item);
    return item;
  }
  // Items of one class stay together, and equal kinds stay side by side within it. A like item is
  // merged if its class stacks, else the new one goes just before it; a new kind goes to the end
  // of its class.
  EntityRec *run = pack;
  while (run != nullptr && run->o.item_class != item->o.item_class) run = run->next;
  if (run != nullptr) {
    EntityRec *last = run;
    for (EntityRec *p = run; p != nullptr && p->o.item_class == item->o.item_class; p = p->next) {
      last = p;
      if (p->o.kind != item->o.kind) continue;
      if (stacks(item->o.item_class)) return merge_into(p, item);
      insert_before(p, item);
      forget_goal_target(&item->o.pos);
      return item;
    }
    insert_after(last, item);
  } else {
    // A class not yet in the pack goes behind the leading ':' items, or to the front if there are
    // none. Adding '/' to a pack of ':', '!', '?' gives ':', '/', '!', '?', which keeps ':' first.
    EntityRec *last_food = nullptr;
    for (EntityRec *p = pack; p != nullptr && p->o.item_class == ':'; p = p->next) last_food = p;
    if (last_food == nullptr)
      link_at_front(hero.c.pack, item);
    else
      insert_after(last_food, item);
  }
  forget_goal_target(&item->o.pos);
  return item;
}

// Three items give 'c'. An empty pack would give the character before 'a', so callers deal with
// that case first.
int last_pack_letter() {
  int letter = 'a' - 1;
  for (const EntityRec *p = hero.c.pack; p != nullptr; p = p->next) letter++;
  return letter;
}

EntityRec *pack_item_of_letter(int key) {
  int letter = 'a';
  for (EntityRec *p = hero.c.pack; p != nullptr; p = p->next, letter++)
    if (letter == key) return p;
  return nullptr;
}

// Shows the page, waits for a space and restores the screen.
void show_list_page() {
  show_help_window_page();
  // Set so that a last page holding one line is still shown in the window and not taken for a
  // one-line list.
  list_paged = true;
  list_lines = 0;
}

}  // namespace

int pack_letter(const EntityRec *item) {
  int letter = 'a';
  for (const EntityRec *p = hero.c.pack; p != nullptr; p = p->next, letter++)
    if (p == item) return letter;
  return '?';
}

// A null item means the object under the hero, which must also be taken off the floor. An item
// passed in is not unlinked from level_items here, so the caller must have done that.
void add_item_to_pack(EntityRec *item, bool silent) {
  bool from_floor = item == nullptr;
  if (from_floor) {
    item = find_object_at(hero.c.pos);
    if (item == nullptr) return;
  }
  EntityRec *picked = nullptr;
  // Joining a group comes before the limit check, so it works with a full pack and leaves
  // pack_count as it was.
  if (item->o.group != 0) {
    for (EntityRec *p = hero.c.pack; p != nullptr; p = p->next)
      if (p->o.group == item->o.group) {
        if (from_floor) lift_from_floor(item);
        picked = merge_into(p, item);
        break;
      }
  }
  if (picked == nullptr) {
    if (pack_count >= kPackLimit) {
      show_message("you can't carry anything else");
      return;
    }
    if (is_scare_monster(*item)) {
      // The first pickup only sets the flag; the next one destroys the scroll. A full pack has
      // already returned above, so a refused attempt does not count as a pickup.
      if (has_flag(item->o.flags, OF_PICKED_UP)) {
        if (from_floor) lift_from_floor(item);
        forget_goal_target(&item->o.pos);
        show_message("the scroll turns to dust as you pick it up");
        free_counted(item);
        return;
      }
      set_flag(item->o.flags, OF_PICKED_UP);
    }
    // Counted even when place_in_pack merges the item: three '!' of one kind picked up singly
    // count as three, whereas a whole group counts as one.
    pack_count++;
    if (from_floor) lift_from_floor(item);
    picked = place_in_pack(item);
  }
  if (picked->o.item_class == ',') has_amulet = 1;
  if (silent) return;
  if (!terse) append_message("you now have ");
  // Uses picked, because a merged item has been freed, and asks for the letter only now that its
  // place is settled.
  show_message("%s (%c)", describe_item(*picked, !terse), pack_letter(picked));
}

void take_item_here() {
  if (take != '*') {
    add_item_to_pack(nullptr, false);
    return;
  }
  EntityRec *gold = nullptr;
  for (EntityRec *p = level_items; p != nullptr; p = p->next)
    if (p->o.item_class == '*' && same_pos(p->o.pos, hero.c.pos)) {
      gold = p;
      break;
    }
  if (gold == nullptr) return;
  // The amount is kept in armour_value and must be read before the record is freed.
  collect_gold(gold->o.armour_value);
  unlink_node(level_items, gold);
  forget_goal_target(&gold->o.pos);
  free_counted(gold);
  if (hero.c.room != nullptr) hero.c.room->gold = 0;
}

void collect_gold(int amount) {
  purse += amount;
  redraw_floor_here();
  if (amount > 0) {
    if (!terse) append_message("you found ");
    show_message("%d gold pieces", amount);
  }
}

EntityRec *choose_pack_item(const char *verb, int filter) {
  if (hero.c.pack == nullptr) {
    show_message("you aren't carrying anything");
    return nullptr;
  }
  for (;;) {
    if (!terse) append_message("which object do you want to ");
    append_message("%s", verb);
    if (terse) append_message(" what");
    show_message("? (* for list): ");
    int key = read_key_or_quit(stdscr);
    message_position = 0;
    if (key == kEscape || key == kCtrlG) {
      after = 0;
      show_message("");
      return nullptr;
    }
    if (key == '*') {
      // After a list the question is asked again; if nothing passed the filter, the choice ends
      // without using time.
      if (list_pack_items(hero.c.pack, filter)) continue;
      after = 0;
      return nullptr;
    }
    // The filter limits only the list shown. Any pack letter is accepted here, so callers must
    // check the class of what they get.
    if (EntityRec *item = pack_item_of_letter(key)) return item;
    show_message("please specify a letter between 'a' and '%c'", last_pack_letter());
  }
}

bool list_pack_items(EntityRec *list, int filter) {
  int letter = 'a';
  bool any = false;
  // The letter advances past items that are filtered out, so the letters shown match the pack.
  // With classes ':', '!', ')' and the filter '!', the single line reads "b)".
  for (EntityRec *p = list; p != nullptr; p = p->next, letter++) {
    if (!passes_filter(*p, filter)) continue;
    add_list_line("%c) %s", letter, describe_item(*p, false));
    any = true;
  }
  if (!any) {
    if (filter == 0)
      show_message(terse ? "empty handed" : "you are empty handed");
    else
      show_message(terse ? "nothing appropriate" : "you don't have anything appropriate");
    return false;
  }
  finish_list_window();
  return true;
}

void show_one_pack_item() {
  if (hero.c.pack == nullptr) {
    show_message("you aren't carrying anything");
    return;
  }
  if (hero.c.pack->next == nullptr) {
    show_message("a) %s", describe_item(*hero.c.pack, false));
    return;
  }
  show_message(terse ? "item: " : "which item do you wish to inventory: ");
  int key = read_key_or_quit(stdscr);
  message_position = 0;
  if (key == kEscape) {
    show_message("");
    return;
  }
  if (EntityRec *item = pack_item_of_letter(key)) {
    show_message("%c) %s", key, describe_item(*item, false));
    return;
  }
  if (!terse) show_message("'%s' not in pack", unctrl(static_cast<chtype>(key)));
  show_message("range is 'a' to '%c'", last_pack_letter());
}

// True means the record has left the pack but is not freed, so it is now the caller's; false means
// it stays there with a lower count.
bool use_one_from_pack(EntityRec *item) {
  pack_count--;
  if (item->o.count > 1) {
    item->o.count--;
    return false;
  }
  unlink_node(hero.c.pack, item);
  return true;
}

EntityRec *take_one_from_pack(EntityRec *item) {
  if (item->o.count > 1) {
    EntityRec *one = alloc_counted();
    // The allocation comes before any change, so a failure leaves the pack and its counts as they
    // were.
    if (one == nullptr) return nullptr;
    one->o = item->o;
    one->o.count = 1;
    item->o.count--;
    // One taken from a stack of three frees a place, but one taken from a group of ten does not,
    // as the nine left still fill the group's single place.
    if (item->o.group == 0) pack_count--;
    return one;
  }
  unlink_node(hero.c.pack, item);
  pack_count--;
  return item;
}

void add_list_line(const char *format, ...) {
  open_help_window();
  char line[kListLineSize];
  int32_t length = 0;
  line[0] = '\0';
  va_list args;
  va_start(args, format);
  platform::format_message(line, kListLineSize, &length, format, args);
  va_end(args);
  // True only for the first line of a list, which is why the state must be reset after the list
  // before.
  if (list_lines == 0 && !list_paged) {
    werase(help_window);
    if (step) message_position = 0;
  }
  if (step) {
    if (line[0] != '\0') {
      show_message("%s", line);
      list_lines++;
    }
    return;
  }
  // The last row is kept free: with 24 rows a page holds 23 lines, and the next line shows that
  // page and starts a new one.
  if (list_lines >= game_lines - 1) {
    show_list_page();
    werase(help_window);
  }
  mvwaddnstr(help_window, list_lines, 0, line, game_cols);
  list_lines++;
  copy_bounded(last_line, sizeof last_line, line);
}

void finish_list_window() {
  if (!step) {
    if (list_lines == 1 && !list_paged) {
      show_message("%s", last_line);
    } else {
      show_list_page();
      show_message("");
      refresh();
    }
  }
  // The reset comes last because show_list_page sets list_paged again, and it is needed after step
  // mode too, which also counts lines.
  list_lines = 0;
  list_paged = false;
}
