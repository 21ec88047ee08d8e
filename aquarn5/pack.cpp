// The pack: picking items up with the stacking, placement and relic rules,
// the inventory listings, the item prompt and its category filter, using up
// one item, and the treasure of new monsters.
#include <chance.h>
#include <curses.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <platform/printable.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include <status.h>
#include <throwing.h>
#include <turn_state.h>
#include <windows.h>
#include <wizard.h>
#include <world_state.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// Items live in linked lists and are moved by relinking their nodes from the floor list
// level_items to hero.pack, or into a monster's pack. add_item_to_pack is the centre of picking
// up: it checks weight, joins stacks, finds the place and then lets a relic act. The pile prompt
// and the pick-up loop both go through it. Letters are never stored but follow from an entry's
// position, so listings and prompts must count over the same list. The prompts filter entries with
// match_item_category, and give_monster_loot fills new monsters' packs on its own.
int32_t weigh_item(const ItemRec *item);

namespace {

constexpr int16_t kRelicWrath = -17;
constexpr int32_t kLettersPerCase = 26;
constexpr int kPileKeyColumn = 25;

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Index 0 is "a", 25 is "z", 26 is "A" and 51 is "Z". Larger indexes have no letter.
char letter_at(int32_t index) {
  return static_cast<char>(index < kLettersPerCase ? 'a' + index : 'A' + index - kLettersPerCase);
}

int32_t list_length(const ListNode *list) {
  int32_t n = 0;
  for (; list != nullptr; list = list->next) ++n;
  return n;
}

// Gives null when the list is shorter than the index. A negative index gives the head, so callers
// check the range first.
ListNode *node_at(ListNode *list, int32_t index) {
  for (; list != nullptr && index > 0; --index) list = list->next;
  return list;
}

// The index a key names ("a" to "z", then "A" to "Z"), -1 for another key.
int32_t index_of_key(int key) {
  if (key >= 'a' && key <= 'z') return key - 'a';
  if (key >= 'A' && key <= 'Z') return key - 'A' + kLettersPerCase;
  return -1;
}

// Puts back what a square shows once an item left it: another item there,
// else floor in a room and passage outside.
void redraw_square(GridPos pos) {
  // The item taken must already be off level_items, or it would be found here and drawn again.
  for (const ListNode *node = level_items; node != nullptr; node = node->next) {
    if (record(node)->pos == pos) {
      mvaddch(pos.y, pos.x, static_cast<chtype>(record(node)->class_char));
      return;
    }
  }
  mvaddch(pos.y, pos.x, find_room_at(&pos) != nullptr ? '.' : '#');
}

// Unlinking comes first because redraw_square searches level_items. The node itself stays valid
// and belongs to the caller.
void lift_from_floor(ListNode *node) {
  unlink_node(level_items, node);
  redraw_square(record(node)->pos);
}

// Frees an item that joined another or vanished; nothing may still head
// for it.
void free_lifted(ListNode *node) {
  // Goals are looked up by the address of the position inside the record, so this must come before
  // the record is freed.
  forget_goals_on(&record(node)->pos);
  free_item_node(node);
}

// A null `after` means the front, which also covers an empty list.
void link_after(ListNode *&head, ListNode *after, ListNode *node) {
  if (after == nullptr) {
    link_node_front(head, node);
    return;
  }
  node->prev = after;
  node->next = after->next;
  if (after->next != nullptr) after->next->prev = node;
  after->next = node;
}

// Going before the first node changes the head, which only link_node_front does. Elsewhere it is
// the same as going after the previous node.
void link_before(ListNode *&head, ListNode *before, ListNode *node) {
  if (before->prev == nullptr) {
    link_node_front(head, node);
    return;
  }
  link_after(head, before->prev, node);
}

// Both group and class must agree. Callers skip group 0, since otherwise unrelated items without a
// group would be joined.
ListNode *find_group_entry(const ItemRec *item) {
  for (ListNode *node = hero.pack; node != nullptr; node = node->next)
    if (record(node)->group == item->group && record(node)->class_char == item->class_char)
      return node;
  return nullptr;
}

// Gold goes to the purse and takes no pack entry. The node is freed here, so the caller must not
// touch it afterwards. Without `from_floor` the caller has already unlinked it.
void take_gold(ListNode *node, bool silent, bool from_floor) {
  ItemRec *gold = record(node);
  if (!silent) {
    if (!opt_terse) append_message("You found ");
    show_message("%d gold pieces.", gold->count);
  }
  forget_goals_on(&gold->pos);
  purse += gold->count;
  if (from_floor) lift_from_floor(node);
  free_item_node(node);
}

// The wait for space lets the player read both lines before the death screen replaces them.
// Control never comes back to the pick-up code.
[[noreturn]] void relic_wrath(const char *first, const char *last) {
  hero.stats.hp = -1;
  show_message("%s", first);
  show_message("%s -- More --", last);
  await_key_press(message_window, ' ');
  show_death_screen(kRelicWrath);
}

// Lets go of the item for a relic, or the relic takes the hero's life.
void release_for_relic(ItemRec *item, const char *first, const char *last) {
  // An item that can't be let go costs the hero's life. Otherwise its slots are cleared so that
  // the relic can take over.
  if (!release_item_check(item)) relic_wrath(first, last);
  clear_item_slots(item);
}

// Runs once the relic is linked into the pack. The range test must come before the count, because
// `kind` indexes relic_in_use.
void take_relic(ItemRec *relic) {
  const int32_t kind = relic->kind_index;
  if (kind < 0 || kind >= kRelicKinds) return;
  relic_in_use[kind]++;
  switch (kind) {
    case kRelicDaggers:
    case kRelicMorningStar:
    case kRelicFlail:
      if (wielded_weapon != nullptr) {
        show_message("The artifact insists you release your current weapon.");
        release_for_relic(wielded_weapon, "The artifact forces your weapon into your heart.",
                          "It hums with satisfaction.");
      }
      // These three relics wield themselves. With empty hands this happens without any message.
      wielded_weapon = relic;
      break;
    case kRelicCloak: {
      // Armour is asked for first, and a worn cloak only when there is no armour.
      ItemRec *worn = worn_armour != nullptr ? worn_armour : worn_misc[kCloakSlot];
      if (worn != nullptr) {
        show_message("The cloak insists you remove your current garments.");
        release_for_relic(worn, "The cloak constricts around you.",
                          "It draws your life force from you!!!");
      }
      break;
    }
    case kRelicAnkh:
      show_message("The ankh welds itself into your hand.");
      break;
    case kRelicAmulet:
      if (worn_misc[kAmuletSlot] != nullptr) {
        show_message("You have an urge to remove your current amulet.");
        release_for_relic(worn_misc[kAmuletSlot], "The Amulet of Zalvek begins pulsing.",
                          "It fades away....");
      }
      show_message("The amulet welds itself into your chest.");
      break;
    default:
      break;
  }
}

// Where a new entry goes: before the first entry of its kind, after the last
// of its class, or after the food at the head of the pack. Sets `merge` to
// the food entry it joins instead.
void place_in_pack(ListNode *node, ListNode *&merge, ListNode *&before, ListNode *&after) {
  const ItemRec *item = record(node);
  merge = before = after = nullptr;
  ListNode *entry = hero.pack;
  while (entry != nullptr && record(entry)->class_char != item->class_char) entry = entry->next;
  // A class new to the pack goes right behind the leading food entries, or to the front when there
  // are none.
  if (entry == nullptr) {
    for (ListNode *e = hero.pack; e != nullptr && record(e)->class_char == kFoodClass; e = e->next)
      after = e;
    return;
  }
  // Entries of one class stand together, so the search ends at the first other class. With potions
  // of kinds 2 and 5 in the pack, a new 5 goes before the old 5, while a 3 goes after it.
  for (; entry != nullptr && record(entry)->class_char == item->class_char; entry = entry->next) {
    if (record(entry)->kind_index == item->kind_index) {
      if (item->class_char == kFoodClass)
        merge = entry;
      else
        before = entry;
      return;
    }
    after = entry;
  }
}

// The letter comes from the entry's place in hero.pack, so this may only run once the entry is
// linked there.
void report_taken(const ListNode *entry, bool silent) {
  if (silent) return;
  if (!opt_terse) append_message("You now have ");
  show_message("%s (%c)", describe_item(record(entry), !opt_terse),
               find_pack_letter(hero.pack, record(entry)));
}

ListNode *item_under_hero() {
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    if (record(node)->pos == hero.pos) return node;
  return nullptr;
}

// The map comes back in full after a screen of text.
void redraw_map_screen() {
  wclear(overlay_window);
  wrefresh(overlay_window);
  // Curses then repaints the terminal from scratch at the next refresh, and touching view_window
  // makes it send every line of the map.
  clearok(curscr, TRUE);
  touchwin(view_window);
  draw_status_line(true);
}

// Listings stop two lines short of the screen height so that this line stays free.
void wait_on_last_line(const char *text) {
  mvwaddstr(overlay_window, screen_lines - 1, 0, text);
  wrefresh(overlay_window);
  await_key_press(overlay_window, ' ');
}

// Clears the prompt and makes the abandoned command cost no turn.
ListNode *cancel_choice() {
  show_message("");
  took_time = false;
  return nullptr;
}

bool is_wearable(const ItemRec *item) {
  // This list and kUsableMagic below share no number and together cover 0 to 21. A kind in neither
  // would be offered for neither wearing nor using.
  static constexpr int32_t kWearableMagic[] = {3, 4, 7, 8, 12, 13, 14, 16, 17, 18, 19, 20};
  switch (item->class_char) {
    case kArmourClass:
    case kRingClass:
      return true;
    case kMiscClass:
      for (int32_t kind : kWearableMagic)
        if (item->kind_index == kind) return true;
      return false;
    case kRelicClass:
      return item->kind_index == kRelicCloak || item->kind_index == kRelicAnkh;
    default:
      return false;
  }
}

bool is_usable(const ItemRec *item) {
  static constexpr int32_t kUsableMagic[] = {0, 1, 2, 5, 6, 9, 10, 11, 15, 21};
  if (item->class_char == kMiscClass) {
    for (int32_t kind : kUsableMagic)
      if (item->kind_index == kind) return true;
    return false;
  }
  // The cloak and the ankh can be both worn and used, so they pass is_wearable too. The amulet,
  // mandolin and horn can only be used.
  if (item->class_char != kRelicClass) return false;
  switch (item->kind_index) {
    case kRelicCloak:
    case kRelicAnkh:
    case kRelicAmulet:
    case kRelicMandolin:
    case kRelicHorn:
      return true;
    default:
      return false;
  }
}

// Looks at the kind alone, so the caller must have checked that the item is a relic.
bool is_relic_weapon(const ItemRec *item) {
  switch (item->kind_index) {
    case kRelicDaggers:
    case kRelicStaff:
    case kRelicWand:
    case kRelicRod:
    case kRelicMorningStar:
    case kRelicFlail:
      return true;
    default:
      return false;
  }
}

// Lists the entries of the list that match the category in the overlay, a
// page at a time; the letter of the last one shown.
char list_matching(ListNode *list, int32_t category) {
  wclear(overlay_window);
  int lines = 0;
  char last = 'a';
  int32_t index = 0;
  for (ListNode *node = list; node != nullptr; node = node->next, ++index) {
    // `index` advances past skipped entries as well, so letters name places in the whole list.
    // Matches at places 0 and 3 appear as "a" and "d", and the key can be looked up directly.
    if (!match_item_category(record(node), category)) continue;
    if (lines == screen_lines - 2) {
      wait_on_last_line("--Press space to continue--");
      wclear(overlay_window);
      lines = 0;
    }
    last = letter_at(index);
    wprintw(overlay_window, "%c) %s\n\r", last, describe_item(record(node), false));
    ++lines;
  }
  return last;
}

}  // namespace

// An item that isn't in the list gets "z", the same letter as the 26th entry.
char find_pack_letter(const ListNode *list, const ItemRec *item) {
  int32_t index = 0;
  for (; list != nullptr; list = list->next, ++index)
    if (list->data == item) return letter_at(index);
  return 'z';
}

// `category` is either one of the special codes or, by the default case, an item's class
// character. That is how a typed symbol such as "!" works as a filter.
bool match_item_category(const ItemRec *item, int32_t category) {
  switch (category) {
    case kCategoryAny:
      return true;
    case kCategoryWear:
      return is_wearable(item) && !is_item_in_use(item);
    case kCategoryCall:
      // strchr also finds the terminator of the string, so class 0 has to be excluded separately.
      return strchr("!?=/;", item->class_char) != nullptr && item->class_char != 0;
    case kCategoryWield:
      return item->class_char == kWeaponClass || item->class_char == kStickClass ||
             (item->class_char == kRelicClass && is_relic_weapon(item));
    case kCategoryUse:
      return is_usable(item);
    case kCategoryIdentify:
      // A known alchemy jug with a potion kind in `value` can be chosen as long as that potion is
      // unknown, whatever the jug's own flags say. A negative value falls through to the general
      // rule.
      if (item->class_char == kMiscClass && item->kind_index == kMiscAlchemyJug &&
          misc_known[kMiscAlchemyJug] && item->value >= 0)
        return !kind_is_known(kPotionClass, item->value);
      return (item->item_flags & IF_BONUS_KNOWN) == 0 && item->class_char != kFoodClass;
    case kCategoryTakeOff:
      return is_wearable(item) && is_item_in_use(item);
    case kCategoryProtect:
      return (item->class_char == kWeaponClass && (item->item_flags & IF_METAL) != 0) ||
             item->class_char == kArmourClass ||
             (item->class_char == kMiscClass && item->kind_index == 4);
    case kCategoryZap:
      return item->class_char == kStickClass ||
             (item->class_char == kRelicClass &&
              (item->kind_index == kRelicStaff || item->kind_index == kRelicWand ||
               item->kind_index == kRelicRod));
    default:
      return item->class_char == category;
  }
}

// With a null node the first item under the hero is taken off the floor; any other node must
// already be unlinked. False means the node is untouched and still the caller's. True means it is
// in the pack or freed, so only `taken` may be used afterwards, and that is left unset for gold
// and for a scroll turned to dust.
bool add_item_to_pack(ListNode *node, bool silent, ListNode **taken) {
  const bool from_floor = node == nullptr;
  if (from_floor) node = item_under_hero();
  if (node == nullptr) return false;
  ItemRec *item = record(node);
  if (item->class_char == kGoldClass) {
    take_gold(node, silent, from_floor);
    return true;
  }
  // The weight test comes before any joining, so an item that would only enlarge a stack can still
  // be refused.
  if (hero.stats.load + weigh_item(item) > hero.stats.capacity) {
    show_message("Too much for you to carry.");
    return false;
  }
  ListNode *entry = nullptr;
  if (item->group != 0) entry = find_group_entry(item);
  if (entry != nullptr) {
    // Joining a group adds no entry, so it works even when the pack has kMaxPackEntries entries.
    record(entry)->count += item->count;
    if (from_floor) lift_from_floor(node);
    free_lifted(node);
    report_taken(entry, silent);
    update_encumbrance(false);
    if (taken != nullptr) *taken = entry;
    return true;
  }
  // Still counts as a successful pick-up, so the loop in take_item_here goes on to the next item
  // on the square.
  if (item->class_char == kScrollClass && item->kind_index == kScareMonster &&
      (item->item_flags & IF_CURSED) != 0) {
    show_message("The scroll turns to dust as you pick it up.");
    if (from_floor) lift_from_floor(node);
    free_lifted(node);
    return true;
  }
  ListNode *merge, *before, *after;
  place_in_pack(node, merge, before, after);
  // Food of the same kind is joined even without a common group.
  if (merge != nullptr) {
    record(merge)->count += item->count;
    if (from_floor) lift_from_floor(node);
    free_lifted(node);
    entry = merge;
  } else {
    // Tested before the item leaves the floor, so a refusal has nothing to undo.
    if (pack_count >= kMaxPackEntries) {
      show_message("%s", opt_terse ? "No room." : "You can't carry anything else.");
      return false;
    }
    // The node has one pair of links for whichever list it is in, so it must leave level_items
    // before it joins the pack.
    if (from_floor) lift_from_floor(node);
    if (before != nullptr)
      link_before(hero.pack, before, node);
    else
      link_after(hero.pack, after, node);
    pack_count++;
    entry = node;
  }
  report_taken(entry, silent);
  // Comes after linking and reporting, because take_relic may wield the record or end the game.
  if (record(entry)->class_char == kRelicClass) take_relic(record(entry));
  update_encumbrance(false);
  if (taken != nullptr) *taken = entry;
  return true;
}

void take_item_here() {
  if (wizard && strchr("!?:)]=/;,*", char_at(hero.pos.y, hero.pos.x)) == nullptr)
    show_message("Where did you pick that up???");
  // Each success removes an item from the square, so the loop ends when the square is empty or an
  // item is refused. A refused item also stops the ones behind it from being tried.
  while (add_item_to_pack(nullptr, false, nullptr)) {
  }
}

// The square should be the hero's own, because add_item_to_pack with a null node looks at
// hero.pos. The result is the number of items taken, and 0 after a refusal or escape.
int32_t choose_pile_pickup(int32_t y, int32_t x) {
  const GridPos square{x, y};
  int32_t count = 0;
  for (ListNode *node = level_items, *next; node != nullptr; node = next) {
    // Saved before the node is relinked, because moving it to the front changes its `next`.
    next = node->next;
    if (!(record(node)->pos == square)) continue;
    unlink_node(level_items, node);
    // This gathers the pile in the first `count` places of level_items, so the listing and the
    // chosen letter can both count from the head.
    link_node_front(level_items, node);
    ++count;
  }
  if (count == 0) {
    show_message("Nothing %s", opt_terse ? "there." : "to pick up.");
    return 0;
  }
  if (count == 1) return add_item_to_pack(nullptr, false, nullptr) ? 1 : 0;
  wclear(overlay_window);
  int lines = 0;
  ListNode *node = level_items;
  for (int32_t i = 0; i < count; ++i, node = node->next) {
    if (lines == screen_lines - 2) {
      wait_on_last_line("--Press space to continue--");
      wclear(overlay_window);
      lines = 0;
    }
    wprintw(overlay_window, "%c) %s\n\r", 'a' + i, describe_item(record(node), false));
    ++lines;
  }
  mvwaddstr(overlay_window, screen_lines - 1, 0, "Pick up what? (* for all): ");
  wrefresh(overlay_window);
  int key;
  for (;;) {
    key = tolower(read_command_key(overlay_window));
    if (key == kEscape || key == '*') break;
    if (key >= 'a' && key < 'a' + count) break;
    // A letter beyond the pile rings the bell and names the range: with three items, "d" brings up
    // 'a' to 'c'. Other keys are ignored in silence.
    if (key >= 'a' && key <= 'z') {
      mvwprintw(overlay_window, screen_lines - 1, kPileKeyColumn, " [between 'a' and '%c']:%c ",
                'a' + count - 1, '\a');
      wrefresh(overlay_window);
    }
  }
  // The map must be back before any message is shown on it.
  redraw_map_screen();
  if (key == kEscape) {
    took_time = false;
    show_message("");
    return 0;
  }
  if (key == '*') {
    while (add_item_to_pack(nullptr, true, nullptr)) {
    }
    return count;
  }
  ListNode *chosen = node_at(level_items, key - 'a');
  // add_item_to_pack expects a given node to be off the floor, so it is unlinked and its square
  // redrawn here.
  unlink_node(level_items, chosen);
  redraw_square(record(chosen)->pos);
  if (add_item_to_pack(chosen, false, nullptr)) return 1;
  // After a refusal the node is still intact, so it goes back on the floor and its symbol is drawn
  // over the redrawn square.
  link_node_front(level_items, chosen);
  mvaddch(y, x, static_cast<chtype>(record(chosen)->class_char));
  return 0;
}

// Entries are shown without a filter. False means the list is empty; one entry goes to the message
// line, opt_step gives one message per entry, and otherwise the overlay shows them in pages.
bool list_pack_items(ListNode *list) {
  const int32_t entries = list_length(list);
  if (entries == 0) {
    show_message("%s", opt_terse ? "Nothing appropriate" : "You don't have anything appropriate");
    return false;
  }
  if (entries == 1) {
    show_message("%c) %s", 'a', describe_item(record(list), false));
    return true;
  }
  if (opt_step) {
    int32_t index = 0;
    for (ListNode *node = list; node != nullptr; node = node->next, ++index)
      show_message("%c) %s", letter_at(index), describe_item(record(node), false));
    return true;
  }
  wclear(overlay_window);
  int lines = 0;
  int32_t index = 0;
  for (ListNode *node = list; node != nullptr; node = node->next, ++index) {
    if (lines == screen_lines - 2) {
      wait_on_last_line("-- More --");
      wclear(overlay_window);
      lines = 0;
    }
    wprintw(overlay_window, "%c) %s\n", letter_at(index), describe_item(record(node), false));
    ++lines;
  }
  wait_on_last_line("--Press space to continue--");
  redraw_map_screen();
  return true;
}

void show_one_pack_item() {
  const int32_t entries = list_length(hero.pack);
  if (entries == 0) {
    show_message("You aren't carrying anything");
    return;
  }
  if (entries == 1) {
    show_message("a) %s", describe_item(record(hero.pack), false));
    return;
  }
  show_message("%s", opt_terse ? "Item: " : "Which item do you wish to inventory: ");
  const int key = read_key_or_quit();
  msg_col = 0;
  if (key == kEscape) {
    show_message("");
    return;
  }
  // Key 0 would match the terminator of the string. A class symbol lists all entries of that class
  // through choose_pack_item without a verb, where null can only mean that none matched, since the
  // pack isn't empty here.
  if (key != 0 && strchr("!?:)]=/;,", key) != nullptr) {
    show_message("");
    if (choose_pack_item(hero.pack, nullptr, key) == nullptr) {
      if (opt_terse)
        show_message("None in pack.");
      else
        show_message("You have no %c in your pack.", key);
    }
    return;
  }
  const int32_t index = key - 'a';
  if (index >= 0 && index < entries) {
    show_message("%c) %s", key, describe_item(record(node_at(hero.pack, index)), false));
    return;
  }
  if (!opt_terse) {
    const char ch = static_cast<char>(key);
    char shown[4];
    // A control key is turned into its printable form before it goes into a message.
    platform::copy_printable_text(shown, sizeof shown, &ch, 1);
    show_message("'%s' not in pack.", shown);
  }
  show_message("Range is 'a' to '%c'", letter_at(entries - 1));
}

// With a verb this asks until an entry is chosen or escape is pressed. Without one it only
// displays the matches and returns one of them, or null if there are none. The category is tested
// again on the key's entry, because letters cover the whole list and not just the matches.
ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t category) {
  if (list == nullptr) {
    show_message("You aren't carrying anything.");
    return nullptr;
  }
  int32_t matches = 0;
  ListNode *match = nullptr;
  for (ListNode *node = list; node != nullptr; node = node->next) {
    if (!match_item_category(record(node), category)) continue;
    ++matches;
    match = node;
  }
  if (matches == 0) {
    if (verb != nullptr) show_message("Nothing to %s", verb);
    took_time = false;
    return nullptr;
  }
  if (matches == 1 && verb == nullptr) {
    show_message("%c) %s", find_pack_letter(list, record(match)), describe_item(record(match), false));
    return match;
  }
  const int32_t entries = list_length(list);
  for (;;) {
    int key = '*';
    if (verb != nullptr) {
      show_message(matches == 1 ? "%s what (* for the item)? " : "%s what? (* for list): ", verb);
      key = tolower(read_key_or_quit());
    }
    msg_col = 0;
    if (key == kEscape) return cancel_choice();
    // A sole match is shown on the message line, without the overlay, and the question is asked
    // again. Only calls with a verb get here, as the others have returned above.
    if (key == '*' && matches == 1) {
      show_message("%c) %s", find_pack_letter(list, record(match)),
                   describe_item(record(match), false));
      msg_col = 0;
      continue;
    }
    if (key == '*') {
      const char last = list_matching(list, category);
      if (verb != nullptr) {
        mvwprintw(overlay_window, screen_lines - 1, 0, "%s what? ", verb);
        wrefresh(overlay_window);
        // Keys other than letters and escape are dropped here, so the listing stays up until there
        // is an answer.
        do key = tolower(read_command_key(overlay_window));
        while (key != kEscape && index_of_key(key) < 0);
      } else {
        wait_on_last_line("--Press space to continue--");
        // Nothing was asked, so the last matching letter serves as the answer. It passes the
        // checks below and gives the caller an entry instead of null.
        key = last;
      }
      redraw_map_screen();
      if (key == kEscape) return cancel_choice();
    }
    const int32_t index = index_of_key(key);
    if (index >= 0 && index < entries) {
      ListNode *node = node_at(list, index);
      if (match_item_category(record(node), category)) return node;
      show_message("You can't %s that!", verb != nullptr ? verb : "choose");
    } else {
      show_message("Please specify a letter between 'a' and '%c'", letter_at(entries - 1));
    }
    // Without a verb no key is read, so another round could only repeat itself.
    if (verb == nullptr) return nullptr;
  }
}

namespace {

// Makes the item at the monster's square and puts it at the head of its pack.
void carry(CreatureRec *monster, ListNode *node) {
  record(node)->pos = monster->pos;
  link_node_front(monster->pack, node);
}

// Indexed by relic kind, so the flags must stay in kind order. Only kRelicOrder may be arranged
// differently.
constexpr uint32_t kRelicCarryFlags[kRelicKinds] = {
    CF_CARRIES_RELIC_0, CF_CARRIES_RELIC_1, CF_CARRIES_RELIC_2, CF_CARRIES_RELIC_3,
    CF_CARRIES_RELIC_4, CF_CARRIES_RELIC_5, CF_CARRIES_RELIC_6, CF_CARRIES_RELIC_7,
    CF_CARRIES_RELIC_8, CF_CARRIES_RELIC_9, CF_CARRIES_RELIC_10,
};
// The order in which a monster's relics are made.
constexpr int32_t kRelicOrder[kRelicKinds] = {
    kRelicDaggers, kRelicCloak, kRelicAnkh,        kRelicStaff, kRelicWand, kRelicRod,
    kRelicAmulet,  kRelicMandolin, kRelicMorningStar, kRelicFlail, kRelicHorn,
};
// Monster weapons by rand() % 11.
constexpr int32_t kLootWeapons[] = {kDagger,  kBattleAxe, kMace,     kLongSword,
                                    kPike,    kHalberd,   kSpetum,   kBardiche,
                                    kTrident, kBastardSword, kTwoHandedSword};
constexpr int32_t kScareIntelligence = 16;

// `chance` is a percentage: 25 accepts remainders 0 to 24, and 100 always succeeds. The flag is
// tested first, so a monster without it uses up no random number.
bool rolls(const CreatureRec *monster, uint32_t flag, int32_t chance) {
  return has_flag(*monster, flag) && next_random() % 100 < chance;
}

}  // namespace

// A chance of zero or less gives nothing, not even relics. Above that, relics depend on their
// flags alone, and `chance` decides the rest. Each item goes to the head of the pack, so the last
// one made comes first.
void give_monster_loot(CreatureRec *monster, int32_t chance) {
  if (chance <= 0) return;
  for (int32_t kind : kRelicOrder)
    if (has_flag(*monster, kRelicCarryFlags[kind]))
      carry(monster, make_item_of_kind(kRelicClass, kind, 0, 0));
  if (rolls(monster, CF_CARRIES_GOLD, chance)) {
    // Made here rather than of a kind, which would roll an amount of its own.
    ListNode *gold = new_list_node(sizeof(ItemRec));
    record(gold)->class_char = kGoldClass;
    snprintf(record(gold)->hit_dice, sizeof record(gold)->hit_dice, "0d0");
    snprintf(record(gold)->thrown_dice, sizeof record(gold)->thrown_dice, "0d0");
    // At depth 1 the spread is 60, and the amount is 4 plus two rolls of 0 to 59, so 4 to 122.
    // Adding two rolls makes middling amounts the likeliest.
    const int32_t spread = 10 * (depth + 5);
    record(gold)->count = 4 + next_random() % spread + next_random() % spread;
    carry(monster, gold);
  }
  if (rolls(monster, CF_CARRIES_FOOD, chance)) {
    ListNode *food = make_item_of_kind(kFoodClass, kRation, 0, 0);
    record(food)->weight = item_class_table[kClassFood].worth;
    carry(monster, food);
  }
  if (rolls(monster, CF_USES_WEAPONS, chance)) {
    // Bonuses run from -2 to 2. Separate statements fix the order of the three rolls, which would
    // be unspecified if they were arguments of one call.
    const int32_t hit = next_random() % 5 - 2;
    const int32_t damage = next_random() % 5 - 2;
    const int32_t kind = kLootWeapons[next_random() % std::size(kLootWeapons)];
    carry(monster, make_item_of_kind(kWeaponClass, kind, hit, damage));
  }
  if (rolls(monster, CF_CARRIES_SCROLL, chance)) {
    ListNode *scroll = make_random_item(kClassScroll);
    // A monster below intelligence 16 doesn't keep a scare scroll. It is given the monster's
    // position and dropped near there instead.
    if (record(scroll)->kind_index == kScareMonster &&
        monster->stats.intel < kScareIntelligence) {
      record(scroll)->pos = monster->pos;
      drop_object_near(scroll, false);
    } else {
      carry(monster, scroll);
    }
  }
  if (rolls(monster, CF_CARRIES_POTION, chance)) carry(monster, make_random_item(kClassPotion));
  if (rolls(monster, CF_CARRIES_RING, chance)) carry(monster, make_random_item(kClassRing));
  if (rolls(monster, CF_CARRIES_STICK, chance)) carry(monster, make_random_item(kClassStick));
  if (rolls(monster, CF_CARRIES_MISC, chance)) carry(monster, make_random_item(kClassMiscMagic));
}
