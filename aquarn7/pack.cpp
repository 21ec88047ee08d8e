// The hero's pack: taking items in (gold, stacks, order, the entry limit and
// what relics do when taken), the inventory, the item chooser and the pile
// menu.
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <misc_magic.h>
#include <options.h>
#include <pack.h>
#include <platform/printable.h>
#include <rooms.h>
#include <signals.h>
#include "files.h"
#include <squares.h>
#include "windows.h"
#include <timers.h>
#include <trading_post.h>
#include "turn_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// Moves items between the level and the hero's pack and lets the player list or choose them.
// add_item_to_pack is the way in: it turns gold into purse money, merges stacks or links a new
// entry in order, then lets a relic act through take_relic. choose_pack_item filters a list with
// match_item_category and asks for a letter, which names a position in the whole list. OverlayPage
// draws the longer lists and menus. pack_count counts entries, not single items, so a stack takes
// one place.
int32_t pack_count = 0;

namespace {

constexpr int32_t kScareMonsterScroll = 7;
constexpr int32_t kPoisonPotion = 17;
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kBookOfSkills = 21;
constexpr int32_t kRelicDeath = -17;
constexpr int32_t kListMinWidth = 30;
// Column of the colon that ends the pile prompt "Pick up what? (* for all): ", so the retry text
// overwrites from there. That text is 24 characters long, and 25 + 24 gives the 49 of
// kPileRetryWidth.
constexpr int32_t kPileRetryColumn = 25;
constexpr int32_t kPileRetryWidth = 49;

// The relic kinds.
enum RelicKind : int32_t {
  kDaggers = 0,
  kCloakOfYavel = 1,
  kAnkhOfKelb = 2,
  kAmuletOfZalvek = 6,
  kMorningStar = 9,
  kFlail = 10,
  kEyeOfVecna = 11,
  kAxeOfWendu = 12,
  kQuillOfTilvex = 13,
  kAmuletOfStonebones = 14,
  kRingOfSurtur = 15,
};

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Positions 0 to 25 give 'a' to 'z' and 26 to 51 give 'A' to 'Z'; index_of_letter is the inverse.
char letter_at(int32_t index) {
  return static_cast<char>(index < 26 ? 'a' + index : 'A' + (index - 26));
}

// The list position a letter names, -1 for a key that is no letter.
int32_t index_of_letter(int key) {
  if (key >= 'a' && key <= 'z') return key - 'a';
  if (key >= 'A' && key <= 'Z') return key - 'A' + 26;
  return -1;
}

// Takes any int, including curses key codes, for which the library's tolower is not defined.
int lower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool one_of(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

int32_t list_length(const ListNode *list) {
  int32_t n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// Null when the index is past the end. A negative index gives the head of the list, so callers
// must test the result of index_of_letter themselves.
ListNode *node_at(ListNode *list, int32_t index) {
  for (; list != nullptr && index > 0; list = list->next) index--;
  return list;
}

// What the hero's square shows once an item is gone from it.
void redraw_hero_square() {
  const ListNode *other = find_item_at(hero.pos.y, hero.pos.x);
  // Without another item the square is drawn as floor inside a room and as passage outside one.
  chtype shown = '#';
  if (other != nullptr)
    shown = static_cast<chtype>(record(other)->class_char);
  else if (find_room_at(&hero.pos) != nullptr)
    shown = '.';
  mvaddch(hero.pos.y, hero.pos.x, shown);
}

// Takes a floor item off the level.
void lift_from_floor(ListNode *node) {
  // The item must leave the list before the redraw, or find_item_at could find it again and draw
  // it.
  unlink_node(level_items, node);
  redraw_hero_square();
}

// The item joins `entry`; its record is freed.
void merge_into(ListNode *entry, ListNode *node, bool from_floor) {
  // The count has to be added before the node is freed. A node that did not come from the floor
  // must already be off every list, because it is freed without being unlinked.
  record(entry)->count += record(node)->count;
  if (from_floor) lift_from_floor(node);
  free_item_node(node);
}

// Links `node` into the hero's pack after `after`, or at the front.
void link_after(ListNode *after, ListNode *node) {
  if (after == nullptr) {
    link_node_front(hero.pack, node);
    return;
  }
  // Both neighbours must learn of the node: the successor's prev is set before after->next is
  // overwritten, as that pointer is the way to reach it.
  node->prev = after;
  node->next = after->next;
  if (after->next != nullptr) after->next->prev = node;
  after->next = node;
}

// Food first; a class keeps its entries together; a new kind of a class
// follows its last entry; a kind already carried goes before its entry.
void link_in_order(ListNode *node) {
  const ItemRec *item = record(node);
  ListNode *last_food = nullptr;
  ListNode *last_of_class = nullptr;
  for (ListNode *p = hero.pack; p != nullptr; p = p->next) {
    const ItemRec *other = record(p);
    // A kind already carried puts the node before its first entry; when that entry heads the pack,
    // p->prev is null and link_after uses the front.
    if (other->class_char == item->class_char && other->kind_index == item->kind_index) {
      link_after(p->prev, node);
      return;
    }
    if (other->class_char == FOOD) last_food = p;
    if (other->class_char == item->class_char) last_of_class = p;
  }
  // With food, a potion and a scroll in the pack, a new kind of potion goes behind the potion, and
  // a first ring goes behind the food. With neither its class nor food present, the node goes to
  // the front.
  link_after(last_of_class != nullptr ? last_of_class : last_food, node);
}

ListNode *find_entry(bool (*same)(const ItemRec *, const ItemRec *), const ItemRec *item) {
  for (ListNode *p = hero.pack; p != nullptr; p = p->next)
    if (same(record(p), item)) return p;
  return nullptr;
}

// Group 0 means that the item does not stack, so the caller must rule it out before searching.
bool same_group(const ItemRec *a, const ItemRec *b) { return a->group == b->group; }
// Tests the class of the pack entry alone; the caller makes sure that the new item is food.
bool same_food(const ItemRec *a, const ItemRec *b) {
  return a->class_char == FOOD && a->kind_index == b->kind_index;
}

// The relic's deadly answer: the messages, a wait for a space, death.
[[noreturn]] void killed_by_relic(const char *first, const char *second) {
  hero.stats.hp = -1;
  show_message("%s", first);
  show_message("%s", second);
  await_key_press(' ');
  show_death_screen(kRelicDeath);
}

void register_class_fuse(int32_t new_class) {
  register_fuse(change_hero_class, &new_class, roll_dice(20, 20), kPhaseAfter);
}

// A relic that pierces the hero: it may kill him, else an idle turn passes.
void relic_pain(int32_t loss, const char *first, const char *last) {
  show_message("%s", first);
  // Death needs hit points below zero: a loss of 75 kills a hero with 74 but leaves one with 75
  // alive at 0.
  hero.stats.hp -= loss;
  if (hero.stats.hp < 0) {
    show_message("The pain is too much for you! -- More --");
    await_key_press(' ');
    show_death_screen(kRelicDeath);
  }
  pass_idle_turn();
  if (last != nullptr) show_message("%s", last);
}

// What a relic does the moment it is taken.
void take_relic(ItemRec *relic) {
  const int32_t kind = relic->kind_index;
  switch (kind) {
    case kDaggers:
    case kMorningStar:
    case kFlail:
    case kAxeOfWendu:
      if (kind == kDaggers) register_class_fuse(kThief);
      // Either way the purse is above zero when the relic makes its first demand on the next step.
      if (purse > 0)
        show_message("Your purse feels lighter");
      else
        purse = 1;
      // The first demand is made at once; the daemon, given the same relic record, carries on with
      // it afterwards.
      demand_relic_gold(relic);
      register_daemon(demand_relic_gold, relic, kPhaseAfter);
      register_class_fuse(kind == kDaggers ? kThief : kFighter);
      if (wielded_weapon != nullptr) {
        show_message("The artifact insists you release your current weapon.");
        // The old weapon must pass the release check before wielded_weapon is overwritten; a
        // refusal kills the hero.
        if (!release_item_check(wielded_weapon))
          killed_by_relic("The artifact forces your weapon into your heart.",
                          "It hums with satisfaction. -- More --");
      }
      wielded_weapon = relic;
      break;
    case kCloakOfYavel:
      if (worn_armour != nullptr || worn_misc[kCloakSlot] != nullptr) {
        show_message("The cloak insists you remove your current garments.");
        if (!release_item_check(worn_armour != nullptr ? worn_armour : worn_misc[kCloakSlot]))
          killed_by_relic("The cloak constricts around you.",
                          "It draws your life force from you!!! -- More --");
      }
      // A value below zero is treated as empty. The recharge fuse is started just for an empty
      // cloak, not for one that still has charges.
      if (relic->value < 0) relic->value = 0;
      if (relic->value == 0)
        register_fuse(restore_one_charge, relic, roll_dice(20, 20), kPhaseAfter);
      break;
    case kAnkhOfKelb:
      show_message("The ankh welds itself into your hand.");
      // Heroes other than paladins and clerics get a fuse for prayer points, shorter at higher
      // levels but never under 5: level 10 gives 20, and level 25 or more gives 5.
      if (hero.class_index != kPaladin && hero.class_index != kCleric)
        register_fuse(regain_prayer_points, nullptr, std::max(30 - hero.stats.level, 5),
                      kPhaseAfter);
      break;
    case kAmuletOfZalvek:
    case kAmuletOfStonebones: {
      // The counts still leave out the relic being taken, as they are raised at the end of this
      // function, so a nonzero count means an amulet relic taken earlier.
      const bool other_held =
          relic_in_use[kAmuletOfZalvek] != 0 || relic_in_use[kAmuletOfStonebones] != 0;
      if (worn_misc[kAmuletSlot] != nullptr || other_held) {
        show_message("You have an urge to remove your current amulet.");
        // Giving up a worn amulet does not help when either amulet relic is already in use: the
        // hero then dies whatever the release check answers.
        if (!release_item_check(worn_misc[kAmuletSlot]) || relic_in_use[kAmuletOfZalvek] != 0 ||
            relic_in_use[kAmuletOfStonebones] != 0) {
          char pulsing[120];
          snprintf(pulsing, sizeof pulsing, "The %s begins pulsing.", relic_kind_name(kind));
          killed_by_relic(pulsing, "It fades away.... -- More --");
        }
      }
      show_message("The %s welds itself into your chest.", relic_kind_name(kind));
      break;
    }
    case kEyeOfVecna:
      relic_pain(75, "The eye forces you to jam it into your eye socket!",
                 "The excrutiating pain slowly turns into a dull throb.");
      break;
    case kQuillOfTilvex:
      register_fuse(recharge_relic, relic, hero.class_index == kMagician ? 4 : 8, kPhaseAfter);
      break;
    case kRingOfSurtur:
      relic_pain(22, "The ring forces itself through your nose!", nullptr);
      set_flag(hero, CF_FIRE_RESISTANT);
      show_message("The pain slowly subsides.");
      break;
    default:
      break;
  }
  // Reached only if the hero survived the taking. The range test protects the array from a kind
  // outside the table.
  if (kind >= 0 && kind < kRelicKinds) relic_in_use[kind]++;
}

// Gold goes into the purse; monsters that were after it turn to the hero.
void take_gold(ListNode *node, bool quiet, bool from_floor) {
  ItemRec *gold = record(node);
  if (!quiet) {
    if (!opt_terse) append_message("You found ");
    show_message("%d gold pieces.", gold->count);
  }
  // A destination may point into the gold's own record, which is freed below, so it must be turned
  // away first. Destinations that merely hold the same position are turned as well.
  for (ListNode *p = monster_list; p != nullptr; p = p->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(p->data);
    if (monster->destination == &gold->pos ||
        (monster->destination != nullptr && *monster->destination == gold->pos))
      monster->destination = &hero.pos;
  }
  purse += gold->count;
  if (from_floor) lift_from_floor(node);
  free_item_node(node);
}

// The paged text of the overlay window that lists and menus write.
struct OverlayPage {
  const char *pause_text;  // shown at the foot of a full page
  // The next free row of the current page, back to 0 after a page break. After show it is still
  // the row of the last line, which the pile menu uses for its retry text.
  int32_t line = 0;
  // The widest line written so far, kept across page breaks. The closing line is not counted, so
  // show takes a least width for it.
  int32_t longest = 0;

  explicit OverlayPage(const char *pause) : pause_text(pause) { wclear(overlay_window); }

  // One line; a full page first waits for a space behind the pause text.
  void write(const char *text, bool more_follow) {
    // A line never wraps onto the next: a name with its price may be wider.
    const int32_t width = std::min(static_cast<int32_t>(strlen(text)), screen_cols - 1);
    mvwaddnstr(overlay_window, line, 0, text, width);
    longest = std::max(longest, width);
    line++;
    // On a 24-line screen entries fill rows 0 to 21 and the pause text goes on row 22. After the
    // final entry there is no pause, because show writes the closing line there and the caller
    // does the waiting.
    if (line >= screen_lines - 2 && more_follow) {
      mvwaddstr(overlay_window, line, 0, pause_text);
      touchwin(overlay_window);
      wrefresh(overlay_window);
      await_key_press(' ');
      wclear(overlay_window);
      line = 0;
    }
  }

  // Writes the last line and shows the page, over the map when `over_map`
  // (with the given least width), else the whole window. Returns whether it
  // went over the map.
  bool show(const char *last, bool over_map, int32_t min_width) {
    mvwaddstr(overlay_window, line, 0, last);
    const int32_t cursor_x = static_cast<int32_t>(strlen(last));
    if (over_map) {
      // One row more than the entries, for the closing line, and three columns more than the
      // widest of them.
      show_overlay_window(line + 1, std::max(longest + 3, min_width), line, cursor_x, 0);
    } else {
      wmove(overlay_window, line, cursor_x);
      touchwin(overlay_window);
      wrefresh(overlay_window);
    }
    return over_map;
  }
};

// On a 24-line screen up to 13 entries fit, well short of a full page, so such a list is never
// split by a page break.
bool fits_over_map(int32_t entries) { return opt_overlay && entries < screen_lines / 2 + 2; }

void restore_map_screen() {
  touchwin(view_window);
  wrefresh(view_window);
}

// A list line: letter, worth when asked for, name.
void format_entry(char *line, size_t size, char letter, const ItemRec *item, bool show_worth) {
  char worth[24] = "";
  if (show_worth) {
    char priced[24];
    // The worth is set right-aligned in exactly 8 columns so that the names line up: 50 becomes
    // three spaces and "[50] ". A longer text is cut at 8 characters.
    snprintf(priced, sizeof priced, "[%d] ", compute_item_worth(item));
    snprintf(worth, sizeof worth, "%8.8s", priced);
  }
  snprintf(line, size, "%c) %s%s", letter, worth, describe_item(item, false));
}

// The menu of the entries that pass; returns the key typed (or, without a
// verb, the last passing entry's letter after a space), and whether it went
// over the map.
int run_menu(ListNode *list, const char *verb, int32_t filter, int32_t passing, bool show_worth,
             bool *over_map) {
  OverlayPage page("--Press space to continue--");
  char line[kPathSize];
  int32_t index = 0;
  int32_t shown = 0;
  char last_letter = 'a';
  // The index advances over entries that fail the filter too, so each line keeps its letter in the
  // whole list: if the first and fourth entries pass, they show as a and d.
  for (ListNode *p = list; p != nullptr; p = p->next, index++) {
    if (!match_item_category(record(p), filter)) continue;
    shown++;
    last_letter = letter_at(index);
    format_entry(line, sizeof line, last_letter, record(p), show_worth);
    page.write(line, shown < passing);
  }
  char last[kPathSize];
  if (verb != nullptr)
    snprintf(last, sizeof last, "%s what? ", verb);
  else
    snprintf(last, sizeof last, "%s", "--Press space to continue--");
  *over_map = page.show(last, fits_over_map(passing) || passing == 1, 0);
  int key = 0;
  if (verb != nullptr) {
    // Other keys are ignored here; whether the letter names a fitting entry is left to
    // choose_pack_item.
    do key = lower(read_command_key(message_window));
    while (key != kEscape && index_of_letter(key) < 0);
  } else {
    await_key_press(' ');
    key = last_letter;
  }
  restore_map_screen();
  return key;
}

// The k-th passing entry is taken when a draw below the number passing is
// below k, so the last one is always taken when reached.
ListNode *random_passing_entry(ListNode *list, int32_t filter, int32_t passing) {
  int32_t k = 0;
  for (ListNode *p = list; p != nullptr; p = p->next) {
    if (!match_item_category(record(p), filter)) continue;
    k++;
    // Each entry gets a fresh draw, so the chances are not equal: with three passing they are 1/3,
    // then 2/3 of the rest (4/9), then the remaining 2/9.
    if (random_below(passing) < k) return p;
  }
  return nullptr;
}

ListNode *first_passing_entry(ListNode *list, int32_t filter) {
  for (ListNode *p = list; p != nullptr; p = p->next)
    if (match_item_category(record(p), filter)) return p;
  return nullptr;
}

// Leaving a choice clears the prompt and costs the hero no time.
ListNode *cancel_choice() {
  show_message("");
  took_time = false;
  return nullptr;
}

// Wearable things: armour, rings, two relics and the worn magic kinds.
bool is_wearable(const ItemRec *item) {
  switch (item->class_char) {
    case ARMOUR:
    case RING:
      return true;
    case RELIC:
      return one_of(item->kind_index, {kCloakOfYavel, kAnkhOfKelb});
    case MISC_MAGIC:
      return one_of(item->kind_index, {3, 4, 7, 8, 12, 13, 14, 16, 17, 18, 19, 20});
    default:
      return false;
  }
}

bool kind_is_known(const ItemRec *item) {
  // A class without a known flag counts as known, which keeps it out of the naming filter.
  const bool *known = kind_known_flag(item);
  return known == nullptr || *known;
}

}  // namespace

// Compares record addresses, not contents. The 'z' for a missing item is also the letter of the
// 26th entry, so it cannot serve as a test for absence.
char find_pack_letter(const ListNode *list, const ItemRec *item) {
  int32_t index = 0;
  for (; list != nullptr; list = list->next, index++)
    if (list->data == item) return letter_at(index);
  return 'z';
}

bool match_item_category(const ItemRec *item, int32_t filter) {
  // A filter of zero or more is itself a class character, such as the key typed in
  // show_one_pack_item; the negative ones name the special sets below.
  if (filter >= 0) return item->class_char == filter;
  const int32_t k = item->kind_index;
  const char c = static_cast<char>(item->class_char);
  switch (filter) {
    case kAnyKind:
      return true;
    case kWearFilter:
      // The counterpart of kTakeOffFilter: a wearable item passes one or the other, depending on
      // whether it is in use.
      return is_wearable(item) && !is_item_in_use(item);
    case kNameFilter:
      return (c == POTION || c == SCROLL || c == RING || c == STICK || c == MISC_MAGIC) &&
             !kind_is_known(item);
    case kWieldFilter:
      return c == WEAPON || c == STICK || (c == RELIC && is_weapon_relic(k));
    case kUseFilter:
      return (c == MISC_MAGIC && one_of(k, {1, 2, 5, 6, 9, 10, 11, 15})) ||
             (c == RELIC && one_of(k, {1, 2, 6, 7, 8, 11, 13, 14, 15})) ||
             (hero.class_index == kAssassin && c == POTION && k == kPoisonPotion);
    case kIdentifyFilter:
      // Food never passes here. A jug whose bonus is known still passes while the potion kind in
      // its value is unknown; the range tests come first because that value indexes potion_known.
      if ((item->item_flags & IF_BONUS_KNOWN) == 0 && c != FOOD) return true;
      return c == MISC_MAGIC && k == kAlchemyJug && item->value >= 0 &&
             item->value < kPotionKinds && !potion_known[item->value];
    case kTakeOffFilter:
      return is_wearable(item) && is_item_in_use(item);
    case kProtectFilter:
      return (c == WEAPON && (item->item_flags & IF_METAL) != 0) || c == ARMOUR ||
             (c == MISC_MAGIC && k == 4);
    case kZapFilter:
      return c == STICK || (c == RELIC && one_of(k, {1, 3, 4, 5}));
    case kReadFilter:
      return c == SCROLL || (c == MISC_MAGIC && k == kBookOfSkills);
    case kQuaffFilter:
      return c == POTION || (c == MISC_MAGIC && k == kAlchemyJug);
    default:
      return false;
  }
}

// A null node means the item on the hero's square; otherwise the caller passes a node already off
// its list and keeps it if the result is false. After true the node may be gone, since gold, dust
// and merged items are freed, so callers needing the entry must use taken, which is null for gold
// and dust.
bool add_item_to_pack(ListNode *node, bool quiet, ListNode **taken) {
  if (taken != nullptr) *taken = nullptr;
  const bool from_floor = node == nullptr;
  if (from_floor) node = find_item_at(hero.pos.y, hero.pos.x);
  if (node == nullptr) return false;
  ItemRec *item = record(node);
  // Gold comes before the weight and entry checks, so it can be taken with a full pack.
  if (item->class_char == GOLD) {
    take_gold(node, quiet, from_floor);
    return true;
  }
  // A load exactly equal to the capacity is still accepted.
  if (hero.stats.load + weigh_item(item) > hero.stats.capacity) {
    show_message("Too much for you to carry.");
    return false;
  }
  ListNode *entry = item->group != 0 ? find_entry(same_group, item) : nullptr;
  // The scroll crumbles only when it has no group entry to join. True is returned although nothing
  // was gained, because the node is used up.
  if (entry == nullptr && item->class_char == SCROLL && item->kind_index == kScareMonsterScroll &&
      (item->item_flags & IF_CURSED) != 0) {
    show_message("The scroll turns to dust as you pick it up.");
    if (from_floor) lift_from_floor(node);
    free_item_node(node);
    return true;
  }
  if (entry == nullptr && item->class_char == FOOD) entry = find_entry(same_food, item);
  if (entry != nullptr) {
    merge_into(entry, node, from_floor);
  } else {
    // The limit concerns new entries alone; an item that joins a stack is taken even when the pack
    // is full.
    if (pack_count >= kPackLimit) {
      show_message("%s", opt_terse ? "No room." : "You can't carry anything else.");
      return false;
    }
    pack_count++;
    // Both lists use the node's own prev and next, so it must leave the floor before it is linked
    // into the pack.
    if (from_floor) lift_from_floor(node);
    link_in_order(node);
    entry = node;
  }
  if (!quiet) {
    if (!opt_terse) append_message("You now have ");
    show_message("%s (%c)", describe_item(record(entry), !opt_terse),
                 find_pack_letter(hero.pack, record(entry)));
  }
  // Comes after the message and the linking, so the relic's own messages follow the news that the
  // hero has it.
  if (record(entry)->class_char == RELIC) take_relic(record(entry));
  // The load has changed by now, whether by a merge or by a new entry.
  update_encumbrance(false, &hero);
  if (taken != nullptr) *taken = entry;
  return true;
}

bool list_pack_items(ListNode *list) {
  if (list == nullptr) {
    show_message("%s", opt_terse ? "Empty handed." : "You are empty handed.");
    return false;
  }
  const int32_t entries = list_length(list);
  if (entries == 1) {
    show_message("%c) %s", 'a', describe_item(record(list), false));
    return true;
  }
  int32_t index = 0;
  // With the step option the entries go out as separate messages and no window is used.
  if (opt_step) {
    for (ListNode *p = list; p != nullptr; p = p->next, index++)
      show_message("%c) %s", letter_at(index), describe_item(record(p), false));
    return true;
  }
  OverlayPage page("-- More --");
  char line[kPathSize];
  for (ListNode *p = list; p != nullptr; p = p->next, index++) {
    snprintf(line, sizeof line, "%c) %s", letter_at(index), describe_item(record(p), false));
    page.write(line, p->next != nullptr);
  }
  const bool over_map = fits_over_map(entries);
  page.show("--Press space to continue--", over_map, kListMinWidth);
  await_key_press(' ');
  if (over_map) {
    restore_map_screen();
  } else {
    // The list took the whole screen, so curses is told to repaint the terminal from scratch
    // instead of sending the differences.
    clearok(curscr, TRUE);
    restore_map_screen();
  }
  return true;
}

void show_one_pack_item() {
  if (hero.pack == nullptr) {
    show_message("You aren't carrying anything");
    return;
  }
  if (hero.pack->next == nullptr) {
    show_message("a) %s", describe_item(record(hero.pack), false));
    return;
  }
  show_message("%s", opt_terse ? "Item: " : "Which item do you wish to inventory: ");
  // Marks the message line as free, so that the next message can take the prompt's place.
  msg_col = 0;
  const int key = read_command_key(message_window);
  if (key == kEscape) {
    show_message("");
    return;
  }
  // Only plain characters can name a class; a curses key code never does.
  if (key > 0 && key < 0x80 && strchr("!),/:;=?]", key) != nullptr) {
    show_message("");
    // The typed character is used as the filter. Without a verb choose_pack_item says nothing when
    // no entry passes, so the message is given here.
    if (choose_pack_item(hero.pack, nullptr, key, false, false) == nullptr) {
      if (opt_terse)
        show_message("None in pack.");
      else
        show_message("You have no %c in your pack.", key);
    }
    return;
  }
  ListNode *entry = node_at(hero.pack, index_of_letter(key));
  // The index has to be tested too, because node_at returns the first entry for -1.
  if (index_of_letter(key) >= 0 && entry != nullptr) {
    show_message("%c) %s", key, describe_item(record(entry), false));
    return;
  }
  if (!opt_terse) {
    char shown[8];
    const char ch = static_cast<char>(key);
    platform::copy_printable_text(shown, sizeof shown, &ch, 1);
    show_message("'%s' not in pack.", shown);
  }
  show_message("Range is 'a' to '%c'", letter_at(list_length(hero.pack) - 1));
}

ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t filter, bool no_prompt,
                           bool show_worth) {
  // Drawn once per call, and only for a confused hero choosing from his own pack: 75 of the 100
  // remainders make the choice random. The prompt still appears as usual.
  const bool random_choice =
      list == hero.pack && has_flag(hero, CF_CONFUSED) && next_random() % 100 < 75;
  if (list == nullptr) {
    show_message("You aren't carrying anything.");
    took_time = false;
    return nullptr;
  }
  int32_t passing = 0;
  for (ListNode *p = list; p != nullptr; p = p->next)
    if (match_item_category(record(p), filter)) passing++;
  if (passing == 0) {
    if (verb != nullptr) show_message("Nothing to %s", verb);
    took_time = false;
    return nullptr;
  }
  // Taken from the whole list, not from the passing entries, because the letters are positions in
  // the whole list.
  const char last_letter = letter_at(list_length(list) - 1);
  for (;;) {
    int key = 0;
    bool over_map = false;
    if (passing == 1) {
      // A single fitting entry still needs an answer when there is a verb; without one its letter
      // is filled in and it is returned below.
      ListNode *only = first_passing_entry(list, filter);
      const char letter = find_pack_letter(list, record(only));
      if (verb == nullptr) {
        show_message("%c) %s", letter, describe_item(record(only), false));
        key = letter;
      } else {
        show_message("%s what (* for the item)?", verb);
        msg_col = 0;
        // "*" shows the entry in place of the prompt, and the next key answers.
        while ((key = lower(read_command_key(message_window))) == '*') {
          show_message("%c) %s", letter, describe_item(record(only), false));
          msg_col = 0;
        }
      }
    } else if (verb == nullptr || no_prompt) {
      key = run_menu(list, verb, filter, passing, show_worth, &over_map);
    } else {
      show_message("%s what? (* for list): ", verb);
      msg_col = 0;
      key = lower(read_command_key(message_window));
      if (key == '*') key = run_menu(list, verb, filter, passing, show_worth, &over_map);
    }
    // Escape is tested before the random choice, so a confused hero can still cancel; any other
    // key he types is ignored.
    if (key == kEscape) return cancel_choice();
    if (random_choice)
      return over_map ? first_passing_entry(list, filter)
                      : random_passing_entry(list, filter, passing);
    // A key that is no letter and a letter past the end both give null and lead to the same
    // message; the loop then asks again.
    ListNode *entry = index_of_letter(key) >= 0 ? node_at(list, index_of_letter(key)) : nullptr;
    if (entry == nullptr) {
      show_message("Please specify a letter between 'a' and '%c'", last_letter);
    } else if (!match_item_category(record(entry), filter)) {
      show_message("You can't %s that!", verb != nullptr ? verb : "choose");
    } else {
      return entry;
    }
    msg_col = 0;
  }
}

// Looks for this very node, so an equal item in another node does not count.
bool is_in_pack(const ListNode *node) {
  for (const ListNode *p = hero.pack; p != nullptr; p = p->next)
    if (p == node) return true;
  return false;
}

// Returns 1 when an item was taken or the pick-up action was set, and 0 when nothing came of it,
// in which case the turn is not used up.
int32_t choose_pile_pickup(int32_t y, int32_t x) {
  int32_t pile = 0;
  for (ListNode *p = level_items; p != nullptr;) {
    // The successor must be saved first, because moving p to the front changes its next. Moved
    // nodes land behind the walk and are not met twice.
    ListNode *next = p->next;
    if (record(p)->pos == GridPos{x, y}) {
      unlink_node(level_items, p);
      link_node_front(level_items, p);
      pile++;
    }
    p = next;
  }
  if (pile == 0) {
    show_message("Nothing %s", opt_terse ? "there." : "to pick up.");
    took_time = false;
    return 0;
  }
  OverlayPage page("--Press space to continue--");
  char line[kPathSize];
  // The pile now forms the first entries of level_items, so the letters count from its head: 'a'
  // is the first node.
  ListNode *p = level_items;
  for (int32_t i = 0; i < pile; i++, p = p->next) {
    snprintf(line, sizeof line, "%c) %s", letter_at(i), describe_item(record(p), false));
    page.write(line, i + 1 < pile);
  }
  const char *prompt = "Pick up what? (* for all): ";
  const bool over_map = fits_over_map(pile);
  page.show(prompt, over_map, 0);
  int key = 0;
  for (;;) {
    key = lower(read_command_key(message_window));
    if (key == kEscape || key == '*') break;
    const int32_t index = index_of_letter(key);
    // Keys that are no letters are passed over silently; a letter beyond the pile gets the range
    // hint and another try.
    if (index < 0) continue;
    if (index < pile) break;
    char retry[40];
    snprintf(retry, sizeof retry, " [between 'a' and '%c']: ", letter_at(pile - 1));
    mvwaddstr(overlay_window, page.line, kPileRetryColumn, retry);
    const int32_t cursor_x = kPileRetryColumn + static_cast<int32_t>(strlen(retry));
    if (over_map) {
      show_overlay_window(page.line + 1, std::max(page.longest + 3, kPileRetryWidth + 3), page.line,
                          cursor_x, 0);
    } else {
      wmove(overlay_window, page.line, cursor_x);
      wrefresh(overlay_window);
    }
  }
  restore_map_screen();
  if (key == kEscape) {
    show_message("");
    took_time = false;
    return 0;
  }
  if (key == '*') {
    // Nothing is lifted here: the action is set on the hero and the pick-up itself is left to
    // whatever carries that action out.
    hero.action = kActionPickUp;
    return 1;
  }
  ListNode *chosen = node_at(level_items, index_of_letter(key));
  // add_item_to_pack does not unlink a node handed to it, so that is done first.
  unlink_node(level_items, chosen);
  if (!add_item_to_pack(chosen, false, nullptr)) {
    // The refused item is still owned here and must go back on the level's list, or it would be
    // lost.
    link_node_front(level_items, chosen);
    took_time = false;
    return 0;
  }
  // For a node passed in, add_item_to_pack leaves the map alone, so the square is redrawn here.
  redraw_hero_square();
  return 1;
}
