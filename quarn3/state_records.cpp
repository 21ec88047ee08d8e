// Each record of the save file as it is laid out: writers, and readers that
// check every field before it is kept.
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <lists.h>
#include <records.h>
#include <scrambler.h>
#include <state_records.h>
#include <timers.h>
#include <weapon_kinds.h>

#include <cstdlib>
#include <cstring>

namespace {

// Lays out the single records of a save and reads them back; a writer and its reader must handle
// the same fields in the same order. Many blocks open with a fixed mark that the reader expects. A
// typical reader gathers a record in a local, leaves if restore_error is set, tests the ranges and
// hands the record on only when they hold. Pointers are not written as such: list nodes, rooms and
// table texts become indexes, and timer routines become codes. Places are tested against COLS and
// LINES, so curses has to be running before a game is read.
constexpr int32_t kStatsDamage = 30;  // the first 30 bytes of the 32-byte text
// Used for both texts of an item, damage and thrown.
constexpr int32_t kItemDamage = sizeof(ItemRec::damage);
constexpr int32_t kFoodKinds = 2;
constexpr int32_t kMaxDiceNumber = 9999;  // dice or sides in one attack
// The attributes play draws with; colours and other sets never.
constexpr chtype kSavedAttributes = A_STANDOUT | A_REVERSE | A_BOLD | A_UNDERLINE | A_DIM | A_BLINK;

// Compares addresses, not contents, so two items that look alike are told apart. A record that is
// not in the list gives -1, just as null does.
int32_t index_in_list(const ListNode *head, const void *record) {
  if (record == nullptr) return -1;
  for (int32_t i = 0; head != nullptr; head = head->next, i++)
    if (head->data == record) return i;
  return -1;
}

// The rows of each item class's kind table; -1 for a class that is none.
int32_t kind_rows(int32_t cls) {
  switch (cls) {
    case kPotion:
      return kPotionKinds;
    case kScroll:
      return kScrollKinds;
    case kRing:
      return kRingKinds;
    case kStick:
      return kStickKinds;
    case kWeapon:
      return kWeaponKinds;
    case kArmour:
      return kArmourKinds;
    case kFood:
      return kFoodKinds;
    // One row, so the only kind that passes for this class is 0.
    case kAmulet:
      return 1;
    default:
      return -1;
  }
}

// Reads a number of at most four digits' worth at `*text`; false when there
// is no digit or it is too large.
bool read_dice_number(const char **text) {
  // Works on the copy p, so a failure leaves *text where it was. The limit is tested after each
  // digit: value is at most 9999 before a step and so at most 99999 after it, which int32_t holds
  // however long the run of digits is. Leading zeros pass, "0012" being 12.
  int32_t value = 0;
  const char *p = *text;
  if (*p < '0' || *p > '9') return false;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    if (value > kMaxDiceNumber) return false;
  }
  *text = p;
  return true;
}

// A damage text of `size` bytes: terminated, and empty or attacks "NdM"
// joined by "/" with numbers small enough to roll.
bool damage_text_is_sound(const char *text, size_t size) {
  // The terminator must be found within `size` before the walk below, which has no length of its
  // own to stop at.
  if (memchr(text, '\0', size) == nullptr) return false;
  if (*text == '\0') return true;
  for (;;) {
    // For "1d8/2d6" the first round takes 1, d and 8, the '/' leads to a second round with 2, d
    // and 6, and the terminator ends it with true. "1d" fails for want of sides, and "1d8/" fails
    // because a round must begin with a digit.
    if (!read_dice_number(&text) || *text++ != 'd' || !read_dice_number(&text)) return false;
    if (*text == '\0') return true;
    if (*text++ != '/') return false;
  }
}

bool is_flag(int32_t value) { return value == 0 || value == 1; }

// A character the printable rule lets through: no control character of
// either set.
bool is_shown_char(int64_t c) { return (c >= ' ' && c < 0x7f) || (c >= 0xa0 && c <= 0xff); }

// What a square may hold: a shown character with play's attributes only.
bool cell_is_sound(int32_t value) {
  // Goes through uint32_t first: where chtype is wider than 32 bits, a negative value would
  // otherwise fill the upper bits with ones.
  chtype cell = static_cast<chtype>(static_cast<uint32_t>(value));
  // Bits that are neither character nor one of the kept attributes, such as a colour pair, make
  // the cell unsound.
  return is_shown_char(cell & A_CHARTEXT) && (cell & ~A_CHARTEXT & ~kSavedAttributes) == 0;
}

// 0 passes as no character. For the square under a monster load_monster_list is stricter and
// refuses it.
bool is_map_char(int32_t c) { return c == 0 || is_shown_char(c); }

void store_goal(FILE *file, const GridPos *goal) {
  // Kind 0 with index 1 means the hero. It is also what is written when a goal is found in none of
  // the searches below; no goal at all is 0 and 0.
  int32_t kind = 0, index = 1;
  if (goal == nullptr) {
    index = 0;
  } else if (goal != &hero.pos) {
    // A goal is matched by the address of the position it points to. The index is taken before i
    // moves on, so a goal on the third monster is written as 1 and 2.
    int32_t i = 0;
    bool found = false;
    for (const ListNode *m = level_monsters; m != nullptr && !found; m = m->next, i++)
      if (goal == &static_cast<const CreatureRec *>(m->data)->pos) kind = 1, index = i, found = true;
    // Items are counted from 0 again. Once found is set, this loop and the next do not run.
    i = 0;
    for (const ListNode *o = level_items; o != nullptr && !found; o = o->next, i++)
      if (goal == &static_cast<const ItemRec *>(o->data)->pos) kind = 2, index = i, found = true;
    for (int r = 0; r < kRoomCount && !found; r++)
      if (goal == &rooms[r].gold_spot) kind = 3, index = r, found = true;
  }
  store_int_field(file, kind);
  store_int_field(file, index);
}

// Tests the range alone, because the hero's goal is read before the lists exist. An index that
// fits here but lies beyond the actual list is caught by resolve_goal. For kind 3 this is the
// bound that resolve_goal relies on when it indexes rooms.
bool goal_is_sound(const GoalRef &goal) {
  switch (goal.kind) {
    case 0:
      return goal.index == 0 || goal.index == 1;
    case 1:
    case 2:
      return in_range(goal.index, 0, kMaxSavedList - 1);
    case 3:
      return in_range(goal.index, 0, kRoomCount - 1);
    default:
      return false;
  }
}

void store_room_record(FILE *file, const RoomRec &room) {
  store_coord_field(file, room.pos);
  store_coord_field(file, room.size);
  store_coord_field(file, room.gold_spot);
  store_int_field(file, room.gold);
  store_int_field(file, room.flags);
  store_int_field(file, room.exit_count);
  // The whole array goes out whatever exit_count says, so a room record has one fixed length.
  for (const GridPos &exit : room.exits) store_coord_field(file, exit);
}

// Builds the room in a local and copies it out at the end, so a fault leaves *out as it was.
void load_room_record(FILE *file, RoomRec *out) {
  RoomRec room{};
  room.pos = read_coord_field(file);
  room.size = read_coord_field(file);
  room.gold_spot = read_coord_field(file);
  room.gold = read_int_field(file);
  room.flags = read_int_field(file);
  room.exit_count = read_int_field(file);
  for (GridPos &exit : room.exits) exit = read_coord_field(file);
  if (restore_error != 0) return;
  check_field(on_screen(room.pos) && on_screen(room.gold_spot));
  // A bit other than these two makes the room bad.
  check_field((room.flags & ~(RF_DARK | RF_GONE)) == 0);
  check_field(in_range(room.gold, 0, kMaxSavedGold));
  if (room.flags & RF_GONE) {
    // A crossing point of passages: its size is what no square lies in.
    check_field(in_range(room.size.x, -kMaxSavedScreen, 0) && in_range(room.size.y, -kMaxSavedScreen, 0));
  } else {
    check_field(in_range(room.size.x, 3, COLS) && in_range(room.size.y, 3, LINES));
    // Tests the far edges. With 80 columns a room at x = 70 may be 10 wide, since 70 + 10 is 80,
    // but not 11. It waits for the earlier tests so that only numbers already held to the screen
    // are added.
    if (restore_error == 0)
      check_field(room.pos.x + room.size.x <= COLS && room.pos.y + room.size.y <= LINES);
  }
  check_field(in_range(room.exit_count, 0, kExitSlots));
  // Exits past exit_count are not tested. kExitSlots bounds the loop as well, since an exit_count
  // that is too large has only been noted as a fault.
  for (int i = 0; i < room.exit_count && i < kExitSlots; i++) check_field(on_screen(room.exits[i]));
  if (restore_error == 0) *out = room;
}

}  // namespace

// Both ends belong to the range. When high is below low nothing passes.
bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// COLS and LINES describe the terminal in use now, so a place saved on a larger screen can fail
// here and the game be refused.
bool on_screen(const GridPos &pos) {
  return in_range(pos.x, 0, COLS - 1) && in_range(pos.y, 0, LINES - 1);
}

int list_length(const ListNode *head) {
  int n = 0;
  for (; head != nullptr; head = head->next) n++;
  return n;
}

// Counts index down along the list. Index 2 in a list of two nodes runs off the end and gives
// null; a negative index gives null at once, which is how -1 comes to mean none.
ListNode *nth_node(ListNode *head, int32_t index) {
  if (index < 0) return nullptr;
  for (; head != nullptr && index > 0; head = head->next) index--;
  return head;
}

// ---- writers ----

void store_coord_field(FILE *file, GridPos pos) {
  store_int_field(file, pos.x);
  store_int_field(file, pos.y);
}

// The address is tried first and then the text, so a copy of a table entry is found too. -1 goes
// out when text is null or matches nothing.
void store_table_index(FILE *file, const char *const *table, int count, const char *text) {
  int32_t index = -1;
  for (int i = 0; i < count && text != nullptr; i++)
    if (table[i] == text || strcmp(table[i], text) == 0) {
      index = i;
      break;
    }
  store_int_field(file, index);
}

void store_stats_block(FILE *file, const StatBlock &stats) {
  store_int_field(file, static_cast<int32_t>(kBlockStats));
  // Strength and its exceptional part borrow the layout of a coordinate: two integers, strength
  // first. load_stats_block takes them apart in the same way.
  store_coord_field(file, GridPos{stats.strength, stats.exceptional});
  store_int_field(file, stats.exp);
  store_int_field(file, stats.level);
  store_int_field(file, stats.armour);
  store_int_field(file, stats.hp);
  store_char_block(file, stats.damage, kStatsDamage);
}

void store_item_record(FILE *file, const ItemRec &item) {
  store_int_field(file, static_cast<int32_t>(kBlockItem));
  store_int_field(file, item.cls);
  store_coord_field(file, item.pos);
  store_int_field(file, item.launcher);
  store_char_block(file, item.damage, kItemDamage);
  store_char_block(file, item.thrown, kItemDamage);
  store_int_field(file, item.count);
  store_int_field(file, item.kind);
  store_int_field(file, item.hit_bonus);
  store_int_field(file, item.dmg_bonus);
  store_int_field(file, item.value);
  // The cast keeps the bit pattern, and the reader's cast back to uint32_t restores it.
  store_int_field(file, static_cast<int32_t>(item.flags));
  store_int_field(file, item.group);
}

// The count goes ahead of the records because the reader makes that many nodes. An empty list is
// the mark and a 0.
void store_item_list(FILE *file, const ListNode *head) {
  store_int_field(file, static_cast<int32_t>(kBlockItemList));
  store_int_field(file, list_length(head));
  for (; head != nullptr; head = head->next)
    store_item_record(file, *static_cast<const ItemRec *>(head->data));
}

void store_item_index(FILE *file, const ListNode *list, const ItemRec *item) {
  store_int_field(file, index_in_list(list, item));
}

// A null creature is written as the mark and a 0, with no fields after them. The hero and the
// listed monsters are written with a 1, the only value load_creature_record accepts.
void store_creature_record(FILE *file, const CreatureRec *creature) {
  store_int_field(file, static_cast<int32_t>(kBlockCreature));
  store_int_field(file, creature != nullptr ? 1 : 0);
  if (creature == nullptr) return;
  store_coord_field(file, creature->pos);
  store_int_field(file, creature->turn);
  store_int_field(file, creature->letter);
  store_int_field(file, creature->disguise);
  store_int_field(file, creature->under);
  store_goal(file, creature->goal);
  store_int_field(file, static_cast<int32_t>(creature->flags));
  store_stats_block(file, creature->stats);
  store_item_list(file, creature->pack);
}

void store_monster_list(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockMonsterList));
  store_int_field(file, list_length(level_monsters));
  for (const ListNode *m = level_monsters; m != nullptr; m = m->next)
    store_creature_record(file, static_cast<const CreatureRec *>(m->data));
}

// This array has no block mark; the reader expects kRoomCount itself as the first number.
void store_room_array(FILE *file) {
  store_int_field(file, kRoomCount);
  for (const RoomRec &room : rooms) store_room_record(file, room);
}

// -1 stands for null and also for a room that is not in the table.
void store_room_index(FILE *file, const RoomRec *room) {
  int32_t index = -1;
  for (int i = 0; i < kRoomCount; i++)
    if (room == &rooms[i]) index = i;
  store_int_field(file, index);
}

// Writes the full table, not just the first trap_count slots, so its length does not depend on how
// many traps are in use.
void store_trap_table(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockTraps));
  store_int_field(file, kTrapSlots);
  for (const TrapRec &trap : traps) {
    store_coord_field(file, trap.pos);
    store_int_field(file, trap.kind);
    store_int_field(file, static_cast<int32_t>(trap.flags));
  }
}

void store_timer_block(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockTimers));
  store_int_field(file, kTimerSlots);
  for (const TimerSlot &slot : timer_slots) {
    store_int_field(file, slot.phase);
    // The address of a function may differ from one run to the next, so the routine is written as
    // a code that timer_routine_for_code turns back.
    store_int_field(file, timer_routine_code(slot.routine));
    store_int_field(file, slot.arg);
    store_int_field(file, slot.turns);
  }
}

void store_window_block(FILE *file, WINDOW *win) {
  int32_t lines = getmaxy(win), cols = getmaxx(win);
  store_int_field(file, static_cast<int32_t>(kBlockWindow));
  store_int_field(file, lines);
  store_int_field(file, cols);
  // Holds one row at a time, so the cells go out row by row from the top, the order in which
  // put_window indexes them.
  std::vector<int32_t> line(static_cast<size_t>(cols));
  for (int y = 0; y < lines; y++) {
    // mvwinch moves the window's cursor as it reads, so the cursor is left on the last cell and
    // not where it was.
    for (int x = 0; x < cols; x++) line[static_cast<size_t>(x)] = static_cast<int32_t>(mvwinch(win, y, x));
    store_int_fields(file, line.data(), line.size());
  }
}

void store_scroll_titles(FILE *file) {
  for (int k = 0; k < kScrollKinds; k++) {
    // A scroll's title goes out as text. Potions, rings and sticks take their looks from fixed
    // tables and need only an index.
    store_string_field(file, scroll_title[k]);
    store_int_field(file, scroll_known[k] ? 1 : 0);
    store_string_field(file, scroll_guess[k]);
  }
}

void store_potion_colours(FILE *file) {
  for (int k = 0; k < kPotionKinds; k++) {
    store_table_index(file, colour_table, kColours, potion_colour[k]);
    store_int_field(file, potion_known[k] ? 1 : 0);
    store_string_field(file, potion_guess[k]);
  }
}

void store_ring_stones(FILE *file) {
  for (int k = 0; k < kRingKinds; k++) {
    store_table_index(file, stone_table, kStones, ring_stone[k]);
    store_int_field(file, ring_known[k] ? 1 : 0);
    store_string_field(file, ring_guess[k]);
  }
}

void store_stick_materials(FILE *file) {
  for (int k = 0; k < kStickKinds; k++) {
    // Tells which table the index after it belongs to: index 3 is the fourth metal after a 1 and
    // the fourth wood after a 0. A null type counts as a staff.
    bool wand = stick_type[k] != nullptr && strcmp(stick_type[k], "wand") == 0;
    store_int_field(file, wand ? 1 : 0);
    if (wand)
      store_table_index(file, metal_table, kMetals, stick_material[k]);
    else
      store_table_index(file, wood_table, kWoods, stick_material[k]);
    store_int_field(file, stick_known[k] ? 1 : 0);
    store_string_field(file, stick_guess[k]);
  }
}

// ---- readers ----

GridPos read_coord_field(FILE *file) {
  GridPos pos{};
  pos.x = read_int_field(file);
  pos.y = read_int_field(file);
  return pos;
}

// Returns the table's own pointer, so the caller must not free it. The -1 that store_table_index
// writes for no match fails the range test and marks the file bad.
const char *read_table_entry(FILE *file, const char *const *table, int count) {
  int32_t index = read_int_field(file);
  if (restore_error != 0) return nullptr;
  if (!in_range(index, 0, count - 1)) {
    mark_restore_bad();
    return nullptr;
  }
  return table[index];
}

void load_stats_block(FILE *file, StatBlock *out) {
  expect_int_field(file, static_cast<int32_t>(kBlockStats));
  StatBlock stats{};
  GridPos strength = read_coord_field(file);
  stats.strength = strength.x;
  stats.exceptional = strength.y;
  stats.exp = read_int_field(file);
  stats.level = read_int_field(file);
  stats.armour = read_int_field(file);
  stats.hp = read_int_field(file);
  // stats began as zeros, so the bytes of the text past those read stay '\0'.
  load_char_block(file, stats.damage, kStatsDamage);
  if (restore_error != 0) return;
  // Wide limits, because monsters are read here as well. The hero's strength and level are
  // narrowed later by hero_stats_are_sound.
  for (int32_t value : {stats.strength, stats.level, stats.armour, stats.hp})
    check_field(in_range(value, -kMaxSavedNumber, kMaxSavedNumber));
  check_field(in_range(stats.exceptional, 0, 100) && in_range(stats.exp, 0, kMaxSavedCounter));
  check_field(damage_text_is_sound(stats.damage, kStatsDamage));
  if (restore_error == 0) *out = stats;
}

void load_item_record(FILE *file, ItemRec *out) {
  expect_int_field(file, static_cast<int32_t>(kBlockItem));
  ItemRec item{};
  item.cls = read_int_field(file);
  item.pos = read_coord_field(file);
  item.launcher = read_int_field(file);
  load_char_block(file, item.damage, kItemDamage);
  load_char_block(file, item.thrown, kItemDamage);
  item.count = read_int_field(file);
  item.kind = read_int_field(file);
  item.hit_bonus = read_int_field(file);
  item.dmg_bonus = read_int_field(file);
  item.value = read_int_field(file);
  item.flags = static_cast<uint32_t>(read_int_field(file));
  item.group = read_int_field(file);
  if (restore_error != 0) return;
  // An unknown class gives -1, which fails the test below before kind is compared with a table
  // size.
  int32_t rows = kind_rows(item.cls);
  check_field(rows > 0 && in_range(item.kind, 0, rows - 1));
  check_field(item.launcher == kNoLauncher || in_range(item.launcher, 0, kWeaponKinds - 1));
  check_field(damage_text_is_sound(item.damage, kItemDamage) &&
              damage_text_is_sound(item.thrown, kItemDamage));
  // A stack holds at least one, so 0 is refused.
  check_field(in_range(item.count, 1, kMaxSavedStack));
  check_field(in_range(item.hit_bonus, -kMaxSavedBonus, kMaxSavedBonus) &&
              in_range(item.dmg_bonus, -kMaxSavedBonus, kMaxSavedBonus));
  check_field(in_range(item.value, -kMaxSavedValue, kMaxSavedValue));
  check_field(in_range(item.group, 0, kMaxSavedCounter));
  if (restore_error == 0) *out = item;
}

// Reads a list count and makes that many nodes of `size` bytes, linked in
// file order, each filled by `fill`; stops at the first fault.
template <typename Fill>
static void load_node_list(FILE *file, ListNode **head, int32_t most, size_t size, Fill fill) {
  *head = nullptr;
  int32_t count = read_int_field(file);
  if (restore_error != 0) return;
  // The count is judged before the first node is made, so a number beyond `most` allocates nothing
  // and leaves *head null.
  if (!in_range(count, 0, most)) return mark_restore_bad();
  ListNode *last = nullptr;
  for (int32_t i = 0; i < count && restore_error == 0; i++) {
    ListNode *node = new_list_node(size);
    // The node is linked in before fill runs. If the filling fails, the node can already be
    // reached from *head and is freed with the rest of the list.
    node->prev = last;
    if (last != nullptr)
      last->next = node;
    else
      *head = node;
    last = node;
    fill(node, i);
  }
}

void load_item_list(FILE *file, ListNode **head, int32_t most) {
  expect_int_field(file, static_cast<int32_t>(kBlockItemList));
  load_node_list(file, head, most, sizeof(ItemRec), [file](ListNode *node, int32_t) {
    load_item_record(file, static_cast<ItemRec *>(node->data));
  });
}

// The goal comes back through `goal` as kind and index, and the pointer in *out stays null until
// resolve_goal can find the record. pack_most differs by caller: kPackLimit for the hero,
// kMaxSavedList for a monster.
void load_creature_record(FILE *file, CreatureRec *out, GoalRef *goal, int32_t pack_most) {
  expect_int_field(file, static_cast<int32_t>(kBlockCreature));
  expect_int_field(file, 1);  // an absent creature has no place in a game
  CreatureRec c{};
  c.pos = read_coord_field(file);
  c.turn = read_int_field(file);
  c.letter = read_int_field(file);
  c.disguise = read_int_field(file);
  c.under = read_int_field(file);
  goal->kind = read_int_field(file);
  goal->index = read_int_field(file);
  c.flags = static_cast<uint32_t>(read_int_field(file));
  load_stats_block(file, &c.stats);
  // No pack has been made yet, so leaving here with *out untouched loses no memory.
  if (restore_error != 0) return;
  // letter is not tested here, because the rule depends on whose record it is: 0 for the hero,
  // tested in check_whole_game, and a capital for a monster, tested in load_monster_list.
  check_field(on_screen(c.pos) && is_flag(c.turn));
  check_field(is_map_char(c.disguise) && is_map_char(c.under));
  check_field(goal_is_sound(*goal));
  c.goal = nullptr;
  c.goal_index = -1;
  // Kept even when the pack fails part way, so that what was made is freed.
  if (restore_error == 0) load_item_list(file, &c.pack, pack_most);
  *out = c;
}

void load_monster_list(FILE *file, ListNode **head, std::vector<GoalRef> *goals) {
  expect_int_field(file, static_cast<int32_t>(kBlockMonsterList));
  load_node_list(file, head, kMaxSavedList, sizeof(CreatureRec), [file, goals](ListNode *node, int32_t) {
    auto *monster = static_cast<CreatureRec *>(node->data);
    GoalRef goal{};
    load_creature_record(file, monster, &goal, kMaxSavedList);
    // Pushed even when the record failed, so goals and nodes stay equal in number.
    goals->push_back(goal);
    // A monster is a capital letter and covers a square of the hero's view.
    if (restore_error == 0)
      check_field(monster->letter >= 'A' && monster->letter <= 'Z' && monster->under != 0);
  });
}

void load_room_array(FILE *file, RoomRec *out) {
  expect_int_field(file, kRoomCount);
  for (int i = 0; i < kRoomCount && restore_error == 0; i++) load_room_record(file, &out[i]);
}

void load_trap_table(FILE *file, TrapRec *out, int32_t *count) {
  expect_int_field(file, static_cast<int32_t>(kBlockTraps));
  *count = read_int_field(file);
  if (restore_error != 0) return;
  // Fewer than kTrapSlots are accepted; the slots not read keep the zeros the caller started with.
  if (!in_range(*count, 0, kTrapSlots)) return mark_restore_bad();
  for (int32_t i = 0; i < *count && restore_error == 0; i++) {
    TrapRec trap{};
    trap.pos = read_coord_field(file);
    trap.kind = read_int_field(file);
    trap.flags = static_cast<uint32_t>(read_int_field(file));
    // Place and kind are kept without a range test, since a slot beyond trap_count is not in use.
    // check_whole_game tests the slots that are.
    if (restore_error == 0) out[i] = trap;
  }
}

void load_timer_block(FILE *file, TimerSlot *out) {
  expect_int_field(file, static_cast<int32_t>(kBlockTimers));
  expect_int_field(file, kTimerSlots);
  for (int i = 0; i < kTimerSlots && restore_error == 0; i++) {
    int32_t phase = read_int_field(file);
    int32_t code = read_int_field(file);
    int32_t arg = read_int_field(file);
    int32_t turns = read_int_field(file);
    if (restore_error != 0) return;
    // kDaemonTurns is the lowest number of turns accepted, and both ends of the phase range are
    // valid phases.
    check_field(in_range(phase, PHASE_FREE, PHASE_AFTER) && in_range(turns, kDaemonTurns, kMaxSavedNumber));
    void (*routine)(int) = timer_routine_for_code(code);
    // A slot of a routine that has no code comes back free.
    out[i] = routine != nullptr && phase != PHASE_FREE ? TimerSlot{phase, routine, arg, turns} : TimerSlot{};
  }
}

void load_window_block(FILE *file, SavedWindow *out) {
  expect_int_field(file, static_cast<int32_t>(kBlockWindow));
  out->lines = read_int_field(file);
  out->cols = read_int_field(file);
  if (restore_error != 0) return;
  // Both sides are bounded before they are multiplied, which also limits the size of the vector
  // below. At least one row and one column are needed.
  if (!in_range(out->lines, 1, kMaxSavedScreen) || !in_range(out->cols, 1, kMaxSavedScreen))
    return mark_restore_bad();
  size_t cells = static_cast<size_t>(out->lines) * static_cast<size_t>(out->cols);
  out->cells.assign(cells, 0);
  load_int_fields(file, out->cells.data(), cells);
  // put_window later passes these cells on without a test of its own, so a bad one has to be found
  // here.
  for (size_t i = 0; i < cells && restore_error == 0; i++) check_field(cell_is_sound(out->cells[i]));
}

// The known flag and the guess that follow a kind's look.
static void load_kind_knowledge(FILE *file, bool *known, char **guess) {
  int32_t flag = read_int_field(file);
  if (restore_error == 0) check_field(is_flag(flag));
  *known = flag == 1;
  // The guess may come back null, for a kind the player has not named; `guess` owns the text.
  load_string_field(file, guess, kMaxSavedText);
}

void load_scroll_titles(FILE *file, SavedKinds *out) {
  for (int k = 0; k < kScrollKinds && restore_error == 0; k++) {
    load_string_field(file, &out->scroll_title[k], kMaxSavedText);
    // Unlike a guess, a title may not be absent.
    if (restore_error == 0) check_field(out->scroll_title[k] != nullptr);
    load_kind_knowledge(file, &out->scroll_known[k], &out->scroll_guess[k]);
  }
}

void load_potion_colours(FILE *file, SavedKinds *out) {
  for (int k = 0; k < kPotionKinds && restore_error == 0; k++) {
    out->potion_colour[k] = read_table_entry(file, colour_table, kColours);
    load_kind_knowledge(file, &out->potion_known[k], &out->potion_guess[k]);
  }
}

void load_ring_stones(FILE *file, SavedKinds *out) {
  for (int k = 0; k < kRingKinds && restore_error == 0; k++) {
    out->ring_stone[k] = read_table_entry(file, stone_table, kStones);
    load_kind_knowledge(file, &out->ring_known[k], &out->ring_guess[k]);
  }
}

void load_stick_materials(FILE *file, SavedKinds *out) {
  for (int k = 0; k < kStickKinds && restore_error == 0; k++) {
    int32_t wand = read_int_field(file);
    // The flag picks the table for the next field, so it must have been read and be 0 or 1 before
    // going on.
    if (restore_error != 0) return;
    if (!is_flag(wand)) return mark_restore_bad();
    // These are literals, so stick_type is not freed anywhere here. store_stick_materials
    // recognises a wand by this same text.
    out->stick_type[k] = wand ? "wand" : "staff";
    out->stick_material[k] = wand ? read_table_entry(file, metal_table, kMetals)
                                  : read_table_entry(file, wood_table, kWoods);
    load_kind_knowledge(file, &out->stick_known[k], &out->stick_guess[k]);
  }
}

// Frees the texts that were read from the file and nothing else: colours, stones, materials and
// stick types point to tables or literals. Slots not reached by a failed read are null, which free
// accepts. The table is cleared at the end, so a second call frees nothing twice.
void free_saved_kinds(SavedKinds *kinds) {
  for (int k = 0; k < kScrollKinds; k++) {
    free(kinds->scroll_title[k]);
    free(kinds->scroll_guess[k]);
  }
  for (char *guess : kinds->potion_guess) free(guess);
  for (char *guess : kinds->ring_guess) free(guess);
  for (char *guess : kinds->stick_guess) free(guess);
  *kinds = SavedKinds{};
}
