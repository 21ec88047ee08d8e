// The hero's pack: picking up, choosing, listing and dropping items, gold,
// and the inventory window.
#include <classic/idle_turn.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <potions.h>
#include <squares.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds the hero's pack as one linked list at hero.c.pack, with items of a class side by side and
// equal kinds together within it. Items move from level_objects into that list through
// add_item_to_pack and leave it through take_from_pack, and every caller that lets go of an item
// in use first asks release_item_check. pack_count and this letter table must change in step with
// the list. The chooser and the lister talk through the message line, last_pick and after. A
// listing is fed line by line to add_list_line and has to be closed by finish_list_window, which
// resets the shared page state.
int pack_used[kPackLetters];

namespace {

// Inventory window state: lines written on the current page, the widest
// line, whether a page was shown already, and the last line for a list of one.
constexpr int kContinueWidth = 27;  // the width of "--Press space to continue--"
int list_lines;
// Starts at the prompt's width rather than 0, so a box of short lines still has room for the
// prompt.
int list_widest = kContinueWidth;
int list_page_shown;
char list_last_line[1024];

bool in_gone_room() { return hero.c.room != nullptr && has_flag(hero.c.room->flags, ROOM_GONE); }

// The floor under the hero after an item left it.
void clear_floor_under_hero() {
  // The screen gets what the hero sees, which can be a blank in a dark room, while the map keeps
  // the plain floor or passage character that read_glyph_here later translates.
  mvaddch(hero.c.pos.y, hero.c.pos.x, static_cast<chtype>(pick_floor_glyph()));
  cell_at(hero.c.pos).glyph = in_gone_room() ? '#' : '.';
}

// Monsters that were going for `item` go for the hero instead.
void turn_seekers_to_hero(const EntityRec *item) {
  // A goal is a pointer into the item's own record, so it is compared by address. This has to run
  // before an item is freed, or a monster would keep a pointer to released memory.
  for (EntityRec *m = monster_list; m != nullptr; m = m->next)
    if (m->c.goal == &item->o.pos) m->c.goal = &hero.c.pos;
}

EntityRec *floor_item_under_hero() {
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next)
    if (same_pos(obj->o.pos, hero.c.pos)) return obj;
  return nullptr;
}

// Hands out the lowest free letter, so a freed "c" is used again before a new "h". With all 26
// taken it falls back to "z", which two entries then share.
int take_free_letter() {
  for (int i = 0; i < kPackLetters; i++) {
    if (!pack_used[i]) {
      pack_used[i] = 1;
      return 'a' + i;
    }
  }
  return 'z';
}

void free_letter(int letter) {
  // The range test keeps a letter outside "a" to "z" from indexing beyond the table.
  if (letter >= 'a' && letter < 'a' + kPackLetters) pack_used[letter - 'a'] = 0;
}

// In these classes each unit of a stack takes one place in pack_count. A bundle with a group
// number takes one place however many it holds.
bool stacks_by_count(int item_class) {
  return item_class == '!' || item_class == '?' || item_class == ':';
}

EntityRec *pack_item_with_letter(int letter) {
  for (EntityRec *item = hero.c.pack; item != nullptr; item = item->next)
    if (item->o.pack_letter == letter) return item;
  return nullptr;
}

bool same_kind(const EntityRec *a, const EntityRec *b) {
  return a->o.item_class == b->o.item_class && a->o.kind == b->o.kind;
}

// Shows the collected page: the whole window with a continue line, or for
// a short first page in the Overwrite style a box at the top right.
void show_list_page() {
  open_help_window();
  // The last screen row belongs to the prompt, so a page is full at LINES - 1 lines, 23 on a
  // screen of 24.
  bool full_page = list_lines >= LINES - 1;
  if (inventory_style == 2 || full_page || list_page_shown) {
    mvwaddstr(help_window, LINES - 1, 0, "--Press space to continue--");
    wclrtoeol(help_window);
    wrefresh(help_window);
    wait_for_space(help_window);
    // The help window covered the whole screen, so a complete repaint is forced before the map
    // comes back.
    clearok(curscr, TRUE);
    touchwin(stdscr);
    wrefresh(stdscr);
    return;
  }
  // With the widest line at 27 and 80 columns the box is 29 wide and starts at column 50, which
  // leaves the last column free. Both values are clamped for lines wider than the screen.
  int width = list_widest + 2;
  if (width > COLS) width = COLS;
  int height = list_lines + 1;
  int column = COLS - list_widest - 3;
  if (column < 0) column = 0;
  WINDOW *box = newwin(height, width, 0, column);
  if (box == nullptr) return;
  // A taller screen has spare rows below the first 24. With 30 rows, a box 6 high fits there and
  // goes to row 24 at the left, while one 9 high is set into the bottom right corner at row 21.
  if (LINES > 24) {
    if (height <= LINES - 24)
      mvwin(box, 24, 0);
    else
      mvwin(box, LINES - height, COLS - width);
  }
  char line[1024];
  for (int y = 0; y < list_lines; y++) {
    mvwinnstr(help_window, y, 0, line, width - 1);
    mvwaddnstr(box, y, 1, line, width - 1);
  }
  mvwaddstr(box, list_lines, 1, "--Press space to continue--");
  wrefresh(box);
  wait_for_space(box);
  delwin(box);
  touchwin(stdscr);
  wrefresh(stdscr);
}

}  // namespace

int pick_floor_glyph() {
  RoomRec *room = hero.c.room;
  if (room != nullptr && has_flag(room->flags, ROOM_GONE)) return '#';
  // The blank needs all three conditions: a dark room, a hero who is not blind, and see_floor
  // switched off. A hero in no room gets the plain floor.
  if (room != nullptr && has_flag(room->flags, ROOM_DARK) && !has_flag(hero.c.flags, CF_BLIND) &&
      !see_floor)
    return ' ';
  return '.';
}

int read_glyph_here() {
  int glyph = cell_at(hero.c.pos).glyph;
  return glyph == '.' ? pick_floor_glyph() : glyph;
}

bool item_fits_filter(const EntityRec *item, int filter) {
  int item_class = item->o.item_class;
  switch (filter) {
    case kFilterAny:
      return true;
    case kFilterNameable:
      return item_class != ':' && item_class != ',';
    case kFilterRingOrStick:
      return item_class == '=' || item_class == '/';
    default:
      return item_class == filter;
  }
}

// Raises pack_count before testing it, and on success leaves it raised for the caller. On refusal
// the count is put back and the item stays where it was, so callers call this before they change
// any entry or free the item.
bool lift_floor_item(bool from_floor, EntityRec *item) {
  if (++pack_count > kPackLimit) {
    if (!terse) append_message("there's ");
    append_message("no room");
    if (!terse) append_message(" in your pack");
    flush_message();
    if (from_floor) {
      if (!terse) append_message("you ");
      show_message("moved onto %s", describe_item(item, 1));
    }
    pack_count = kPackLimit;
    return false;
  }
  if (from_floor) {
    unlink_node(&level_objects, item);
    clear_floor_under_hero();
  }
  return true;
}

// Once this succeeds the record may have been merged into another entry and freed, so a caller
// must not use its pointer afterwards. When the pack is full, an item passed in is neither linked
// nor freed and still belongs to the caller.
void add_item_to_pack(EntityRec *item, bool silent) {
  bool from_floor = false;
  if (item == nullptr) {
    item = floor_item_under_hero();
    if (item == nullptr) return;
    from_floor = true;
  }
  ObjectView &o = item->o;
  // The flag is set at the end of every successful pickup, so this scroll survives its first one
  // and crumbles at the next. It never reaches pack_count.
  if (o.item_class == '?' && o.kind == kScrollScareMonster && has_flag(o.flags, OF_PICKED_UP)) {
    if (from_floor) {
      unlink_node(&level_objects, item);
      clear_floor_under_hero();
    }
    turn_seekers_to_hero(item);
    free(item->o.label);
    free(item);
    show_message("the scroll turns to dust as you pick it up");
    return;
  }

  bool merged = false;
  if (hero.c.pack == nullptr) {
    if (from_floor && !lift_floor_item(1, item)) return;
    item->next = item->prev = nullptr;
    hero.c.pack = item;
    o.pack_letter = take_free_letter();
    // An item not from the floor skips lift_floor_item here, so the count is set outright; for a
    // floor item the raise from 0 gives the same 1.
    pack_count = 1;
  } else {
    // `last` trails `scan` and ends as the entry to insert behind. The first loop finds the class,
    // the second the kind within it; if the class is absent, `last` is the tail and the item is
    // appended.
    EntityRec *last = nullptr;
    EntityRec *scan = hero.c.pack;
    while (scan != nullptr && scan->o.item_class != o.item_class) {
      last = scan;
      scan = scan->next;
    }
    while (scan != nullptr && scan->o.item_class == o.item_class && scan->o.kind != o.kind) {
      last = scan;
      scan = scan->next;
    }
    if (scan != nullptr && same_kind(scan, item)) {
      if (stacks_by_count(o.item_class)) {
        if (!lift_floor_item(from_floor, item)) return;
        scan->o.count++;
        turn_seekers_to_hero(item);
        free(item->o.label);
        free(item);
        // From here on only `item` may be used, because `o` still refers to the record just freed.
        // The surviving entry keeps its letter, so none is taken.
        item = scan;
        merged = true;
      } else if (o.group != 0) {
        // Bundles of one kind but different groups stay separate entries, so the search goes on
        // until the group matches too.
        while (scan != nullptr && same_kind(scan, item) && scan->o.group != o.group) {
          last = scan;
          scan = scan->next;
        }
        if (scan != nullptr && same_kind(scan, item)) {
          scan->o.count += o.count;
          // Joining a bundle takes no new place, so this cancels the raise in lift_floor_item. At
          // a full 23 the count goes to 22 and back to 23, and the pickup succeeds.
          pack_count--;
          if (!lift_floor_item(from_floor, item)) {
            scan->o.count -= o.count;
            return;
          }
          turn_seekers_to_hero(item);
          free(item->o.label);
          free(item);
          item = scan;
          merged = true;
        }
      } else {
        last = scan;
      }
    }
    if (!merged) {
      if (!lift_floor_item(from_floor, item)) return;
      o.pack_letter = take_free_letter();
      // `last` cannot be null here: the pack is not empty, and each way to this point has passed
      // at least one entry.
      item->prev = last;
      item->next = last->next;
      if (last->next != nullptr) last->next->prev = item;
      last->next = item;
    }
  }

  set_flag(item->o.flags, OF_PICKED_UP);
  // A merged item had its seekers redirected before it was freed.
  if (!merged) turn_seekers_to_hero(item);
  if (item->o.item_class == ',') amulet = 1;
  if (!silent) {
    if (!terse) append_message("you now have ");
    show_message("%s (%c)", describe_item(item, !terse), item->o.pack_letter);
  }
}

// With pack_count 10, taking one of 3 potions leaves 2 and a count of 9, while taking one from a
// group bundle of 12 leaves 11 and the count at 10. Without `new_record` a stack's own entry is
// returned, still linked in the pack, so the caller must not free it or put it on another list.
EntityRec *take_from_pack(EntityRec *item, bool new_record, bool whole) {
  pack_count--;
  if (item->o.count <= 1 || whole) {
    unlink_node(&hero.c.pack, item);
    free_letter(item->o.pack_letter);
    // The entry is gone, so a repeated command finds no last pick and reports that it ran out.
    last_pick = nullptr;
    return item;
  }
  item->o.count--;
  if (item->o.group != 0) pack_count++;
  last_pick = item;
  if (!new_record) return item;
  EntityRec *one = alloc_counted();
  if (one == nullptr) {
    // No memory for a copy: the whole entry goes, so no record is on two lists.
    item->o.count++;
    // The call below subtracts one again, so the place given up above is returned first.
    if (item->o.group == 0) pack_count++;
    return take_from_pack(item, 0, 1);
  }
  *one = *item;
  // The struct copy also took over the pack links of the original.
  one->next = one->prev = nullptr;
  one->o.count = 1;
  // The copy owns its own label, so renaming or freeing one never touches the other.
  one->o.label = item->o.label != nullptr ? strdup(item->o.label) : nullptr;
  return one;
}

void collect_gold(int amount) {
  // Kept within an int: the amounts may come from a saved game.
  int64_t sum = static_cast<int64_t>(purse) + amount;
  // A purse of 2147483000 plus 1000 stops at 2147483647, and a negative sum becomes 0.
  purse = sum > INT32_MAX ? INT32_MAX : sum < 0 ? 0 : static_cast<int>(sum);
  clear_floor_under_hero();
  if (amount > 0) {
    if (!terse) append_message("you found ");
    show_message("%d gold pieces", amount);
  }
}

void take_item_here(int) {
  if (has_flag(hero.c.flags, CF_LEVITATING)) return;
  EntityRec *item = floor_item_under_hero();
  if (item == nullptr) return;
  if (move_on) {
    if (!terse) append_message("you ");
    show_message("moved onto %s", describe_item(item, 1));
    return;
  }
  if (item->o.item_class != '*') {
    // Null makes add_item_to_pack look the item up itself and treat it as lying on the floor, so
    // that it gets unlinked there.
    add_item_to_pack(nullptr, 0);
    return;
  }
  // For gold the armour field holds the amount. It is read before the record is freed below.
  collect_gold(item->o.armour);
  unlink_node(&level_objects, item);
  turn_seekers_to_hero(item);
  free(item->o.label);
  free(item);
  if (hero.c.room != nullptr) hero.c.room->gold_value = 0;
}

// `filter` limits only the list shown for "*". A typed letter returns its item whatever the class,
// so callers that need one class check the result, as choose_item_of_class does.
EntityRec *choose_pack_item(const char *purpose, int filter) {
  if (hero.c.pack == nullptr) {
    show_message("you aren't carrying anything");
    return nullptr;
  }
  // A repeated command takes the last pick without asking.
  if (again) {
    if (last_pick == nullptr) show_message("you ran out");
    return last_pick;
  }
  for (;;) {
    if (!terse) append_message("which object do you want to ");
    append_message("%s", purpose);
    if (terse) append_message(" what");
    show_message("? (* for list): ");
    int key = read_key_or_quit();
    message_pos = 0;
    if (key == kEscape) break;
    listed_count = 1;
    if (key == '*') {
      // After a list the question is put again. If nothing matched, the command ends and costs no
      // turn.
      if (list_pack_items(hero.c.pack, filter)) continue;
      after = false;
      return nullptr;
    }
    EntityRec *item = pack_item_with_letter(key);
    if (item != nullptr) {
      clear_message();
      return item;
    }
    show_message("'%s' is not a valid item", platform::printable_key(key));
  }
  // Escape restores the previous command, direction and pick, so the abandoned command does not
  // become the one to repeat.
  last_command = prev_last_command;
  last_dir = prev_last_dir;
  last_pick = prev_last_pick;
  after = false;
  clear_message();
  return nullptr;
}

EntityRec *choose_item_of_class(const char *purpose, int item_class, const char *refusal,
                                bool refusal_is_free) {
  EntityRec *item = choose_pack_item(purpose, item_class);
  // `item_class` has to be a real class character, since the special filter values equal no item's
  // class.
  if (item == nullptr || item->o.item_class == item_class) return item;
  show_message("%s", refusal);
  if (refusal_is_free) after = false;
  return nullptr;
}

bool list_pack_items(EntityRec *list, int filter) {
  listed_count = 0;
  escape_ends_more = true;
  for (EntityRec *item = list; item != nullptr; item = item->next) {
    if (!item_fits_filter(item, filter)) continue;
    listed_count++;
    char line[1024];
    snprintf(line, sizeof line, "%c) %s", item->o.pack_letter, describe_item(item, 0));
    if (add_list_line(line) == kEscape) {
      escape_ends_more = false;
      // The player left early and finish_list_window is not reached, so the page state is reset
      // here. The true result makes the chooser ask again.
      list_lines = 0;
      list_page_shown = 0;
      clear_message();
      return true;
    }
  }
  escape_ends_more = false;
  if (listed_count > 0) {
    finish_list_window();
    return true;
  }
  if (filter != kFilterAny)
    show_message("%s", terse ? "nothing appropriate" : "you don't have anything appropriate");
  else
    show_message("%s", terse ? "empty handed" : "you are empty handed");
  return false;
}

void show_one_pack_item() {
  if (hero.c.pack == nullptr) {
    show_message("you aren't carrying anything");
    return;
  }
  if (hero.c.pack->next == nullptr) {
    show_message("%c) %s", hero.c.pack->o.pack_letter, describe_item(hero.c.pack, 0));
    return;
  }
  show_message("%s", terse ? "item: " : "which item do you wish to inventory: ");
  message_pos = 0;
  int key = read_key_or_quit();
  if (key == kEscape) {
    clear_message();
    return;
  }
  EntityRec *item = pack_item_with_letter(key);
  if (item != nullptr)
    show_message("%c) %s", item->o.pack_letter, describe_item(item, 0));
  else
    show_message("'%s' not in pack", platform::printable_key(key));
}

void drop_command() {
  // Tests the stored map character, not the displayed one, so a dark floor still counts as free.
  int glyph = cell_at(hero.c.pos).glyph;
  if (glyph != '.' && glyph != '#') {
    show_message("there is something there already");
    after = false;
    return;
  }
  EntityRec *item = choose_pack_item("drop", kFilterAny);
  if (item == nullptr || !release_item_check(item)) return;
  // Potions, scrolls and food are dropped one at a time; anything else goes as a whole entry,
  // bundles included. The item was unequipped just before, while the pointer still named the
  // pack's own record.
  item = take_from_pack(item, 1, !stacks_by_count(item->o.item_class));
  item->o.pos = hero.c.pos;
  push_front_node(&level_objects, item);
  MapCellRec &cell = cell_at(hero.c.pos);
  cell.glyph = item->o.item_class;
  set_flag(cell.flags, CELL_DROPPED);
  if (item->o.item_class == ',') amulet = 0;
  show_message("dropped %s", describe_item(item, 1));
}

bool release_item_check(EntityRec *item) {
  if (item == nullptr) return true;
  int hand = item == cur_ring[0] ? 0 : item == cur_ring[1] ? 1 : -1;
  if (item != cur_weapon && item != cur_armor && hand < 0) return true;
  if (has_flag(item->o.flags, OF_CURSED)) {
    show_message("you can't.  It appears to be cursed");
    return false;
  }
  if (item == cur_weapon) {
    cur_weapon = nullptr;
  } else if (item == cur_armor) {
    // Runs while cur_armor is still set, so the armour counts as worn during this call.
    pass_idle_turn();
    cur_armor = nullptr;
  } else {
    // The slot is emptied before change_strength, which subtracts the bonuses of rings still worn.
    // Taking off a -2 ring at strength 14 gives 16; were it still in the slot, the bare value
    // would come out as 18 and raise the maximum wrongly.
    cur_ring[hand] = nullptr;
    if (item->o.kind == kRingAddStrength) change_strength(-item->o.armour);
    if (item->o.kind == kRingSeeInvisible) {
      end_see_invisible(0);
      // The effect has just ended, so its pending fuse must not fire later.
      cancel_fuse(end_see_invisible);
    }
  }
  return true;
}

int add_list_line(const char *line) {
  open_help_window();
  if (list_lines == 0) {
    wclear(help_window);
    if (inventory_style == 1) message_pos = 0;
  }
  if (inventory_style == 1) {
    if (line != nullptr && line[0] != '\0') {
      if (show_message("%s", line) == kEscape) return kEscape;
    }
    list_lines++;
    return 0;
  }
  // The page is shown before the new line is stored, so that line opens the next page. With 24
  // rows the 24th line triggers this.
  if (line == nullptr || list_lines >= LINES - 1) {
    show_list_page();
    list_page_shown = 1;
    list_lines = 0;
    list_widest = kContinueWidth;
    if (line != nullptr) wclear(help_window);
  }
  if (line != nullptr) {
    if (line[0] != '\0') mvwaddstr(help_window, list_lines, 0, line);
    list_lines++;
    // Kept because a list of one line is shown as a message instead of a window; longer text is
    // cut to 1023 characters.
    size_t length = strnlen(line, sizeof list_last_line - 1);
    memcpy(list_last_line, line, length);
    list_last_line[length] = '\0';
    int width = static_cast<int>(strlen(line));
    if (width > list_widest) list_widest = width;
  }
  return 0;
}

void finish_list_window() {
  if (inventory_style != 1) {
    // Only a single line on the very first page goes to the message line; the remainder of a
    // longer list still gets its page.
    if (list_lines == 1 && !list_page_shown) {
      list_lines = 0;
      show_message("%s", list_last_line);
    } else {
      add_list_line(nullptr);
      clear_message();
    }
  }
  list_lines = 0;
  list_page_shown = 0;
  list_widest = kContinueWidth;
}
