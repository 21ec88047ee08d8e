// Each record and block of the save file, written and read back with the
// checks that keep a damaged or hostile file from reaching the game.
#include <armour.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <lists.h>
#include <monster_kinds.h>
#include <scrambler.h>
#include <state_records.h>
#include <weapons.h>
#include <world.h>

#include <cstdlib>
#include <cstring>

namespace {

// Turns game records into plain fields and back, one store and load pair for each kind of record.
// Pointers are written as list positions or table indexes, and the loaders turn them back or leave
// them as numbers for the caller to resolve. Loaders report trouble through the stream's shared
// fault state, so callers must test that rather than judge by a null or zero result. Most blocks
// begin with a marker, and lists carry a count that is held to a limit before records are read.
bool is_printable(int c) { return c >= ' ' && c < 0x7f; }

// Written for a pointer that is null or not found, and read back as "none" wherever a reference
// may be absent.
constexpr int32_t kNoIndex = -1;
constexpr int kFoodKinds = 2;
// These two numbers are the file's form of a stick's type and also tell the reader which name
// table the next index belongs to.
constexpr int kStaffType = 0;
constexpr int kWandType = 1;
// The last valid row, so comparisons with it use <= rather than <.
constexpr int kHighestWeaponSlot = kWeaponKinds - 1;

const char *const kInvalidFormat = "Sorry, invalid save game format\n";

// Reads a section marker; a wrong one is refused with the reader's message
// naming the section, or without one when `name` is none.
void expect_marker(FILE *file, uint32_t marker, const char *name, const char *what = "id") {
  // Compared as unsigned because markers are 32-bit patterns that may have the top bit set.
  uint32_t got = static_cast<uint32_t>(load_int_field(file));
  // After an earlier fault `got` says nothing about the marker, so no second complaint is made.
  if (!stream_good() || got == marker) return;
  if (name == nullptr)
    fail_stream(StreamFault::bad_data);
  else
    refuse_stream("Invalid %s. %x != %x(%s)\n%s", what, got, marker, name, kInvalidFormat);
}

// Reads a table index that must name a text of a table whose highest index
// is `highest`.
int32_t load_table_index(FILE *file, int32_t highest) {
  // Failure returns 0, so callers that index a name table with the result at once stay inside it.
  int32_t index = load_int_field(file);
  if (!stream_good()) return 0;
  // An index equal to `highest` is the last entry and passes.
  if (index > highest) {
    refuse_stream("String index is out of range. %d > %d\n%s", index, highest, kInvalidFormat);
    return 0;
  }
  // Every kind has its disguise: a missing one cannot come back.
  check_stream(index >= 0);
  // Tested again because check_stream only records the fault: a stored -1 must not reach the
  // caller as an index.
  return stream_good() ? index : 0;
}

void store_knowledge_rest(FILE *file, const KindKnowledge &k) {
  store_flag_byte(file, k.known != 0);
  store_string_field(file, k.called);
}

// The name is a heap string owned by the record, or null when the kind has none. A name that fails
// the check stays in the record for the caller to free.
void load_knowledge_rest(FILE *file, KindKnowledge *k) {
  k->known = load_flag_byte(file);
  k->called = load_string_field(file, kMaxCalledName);
  if (k->called != nullptr) check_stream(is_printable_text(k->called));
}

// The goal is recognised by its address, not its coordinates, so two things on the same square are
// still told apart. resolve_goal in the loader reverses the pair.
GoalRef goal_ref_of(const GridPos *goal) {
  // Index 0 stands for no goal and 1 for the hero, both under the same kind.
  if (goal == nullptr) return {kGoalHeroOrNone, 0};
  if (goal == &hero.c.pos) return {kGoalHeroOrNone, 1};
  int32_t i = 0;
  // Numbers follow list order from 0: the third monster is written as 2.
  for (const EntityRec *m = level_monsters; m != nullptr; m = m->next, i++)
    if (goal == &m->c.pos) return {kGoalMonster, i};
  i = 0;
  for (const EntityRec *o = level_items; o != nullptr; o = o->next, i++)
    if (goal == &o->o.pos) return {kGoalObject, i};
  for (i = 0; i < kRoomCount; i++)
    if (goal == &rooms[i].gold_spot) return {kGoalRoomGold, i};
  // A position that matches nothing above is written as the hero's.
  return {kGoalHeroOrNone, 1};
}

// A screen cell the game can have drawn: a printable character with the
// plain text attributes.
bool is_drawn_cell(int32_t field) {
  // The character bits and six attributes. Any other bit in a cell, a colour pair for instance,
  // makes it unacceptable.
  constexpr uint32_t kAllowed =
      A_CHARTEXT | A_STANDOUT | A_UNDERLINE | A_REVERSE | A_BLINK | A_DIM | A_BOLD;
  uint32_t cell = static_cast<uint32_t>(field);
  // A bold 'A' passes; a control character fails even without attributes.
  return (cell & ~kAllowed) == 0 && is_printable(static_cast<int>(cell & A_CHARTEXT));
}

}  // namespace

// An empty text passes. A byte of 0x80 or more fails, as does any control character.
bool is_printable_text(const char *text) {
  for (; *text != '\0'; text++)
    if (!is_printable(static_cast<unsigned char>(*text))) return false;
  return true;
}

// Looks for the same record by address; an equal copy does not count.
int list_index(const EntityRec *head, const EntityRec *record) {
  int32_t i = 0;
  for (const EntityRec *p = head; p != nullptr; p = p->next, i++)
    if (p == record) return i;
  return kNoIndex;
}

// The reverse of list_index: 0 is the head. A negative index, an empty list or an index past the
// end gives null.
EntityRec *nth_record(EntityRec *head, int32_t index) {
  if (index < 0) return nullptr;
  EntityRec *p = head;
  for (; p != nullptr && index > 0; index--) p = p->next;
  return p;
}

// The record joins the list before its fields are read, so a read that fails midway can be cleaned
// up by freeing the list.
EntityRec *append_new_record(EntityRec **head, EntityRec **tail) {
  EntityRec *record = alloc_counted();
  if (record == nullptr) {
    fail_stream(StreamFault::no_memory);
    return nullptr;
  }
  // The first record becomes the head; each later one is hung behind the old tail. Keeping the
  // tail makes an append independent of the list's length.
  record->previous = *tail;
  (*tail != nullptr ? (*tail)->next : *head) = record;
  *tail = record;
  return record;
}

int list_length(const EntityRec *head) {
  int n = 0;
  for (; head != nullptr; head = head->next) n++;
  return n;
}

// The kind is a row of its class's table, so it must be less than the number of rows.
bool item_kind_is_valid(int item_class, int kind) {
  switch (item_class) {
    case '!':
      return kind < kPotionKinds;
    case '?':
      return kind < kScrollKinds;
    case '=':
      return kind < kRingKinds;
    case '/':
      return kind < kStickKinds;
    case ')':
      // Weapons compare with the last slot itself, so kWeaponKinds is already too high.
      return kind <= kHighestWeaponSlot;
    case ']':
      return kind < kArmourKinds;
    case ':':
      return kind < kFoodKinds;
    // These two classes are not matched to a table here, so any kind passes.
    case '*':
    case ',':
      return true;
    // Any other class is refused, zero included.
    default:
      return false;
  }
}

// Compares pointers, not letters, so `text` must be an entry of `table` itself. An equal string
// held elsewhere is written as -1, which load_table_index refuses. The loaders keep to this by
// taking disguises straight from the tables.
void store_table_index(FILE *file, const char *const *table, int count, const char *text) {
  int32_t index = kNoIndex;
  for (int i = 0; i < count && index == kNoIndex; i++)
    if (table[i] == text) index = i;
  store_int_field(file, index);
}

// One byte for each axis: -1 is written as 255 and becomes -1 again when the reader casts it to
// int8_t.
void store_coord_field(FILE *file, GridPos pos) {
  store_byte_field(file, static_cast<uint8_t>(pos.x));
  store_byte_field(file, static_cast<uint8_t>(pos.y));
}

GridPos load_coord_field(FILE *file) {
  GridPos pos;
  // Two statements, because x precedes y in the file and the reads must happen in that order.
  pos.x = static_cast<int8_t>(load_char_field(file));
  pos.y = static_cast<int8_t>(load_char_field(file));
  return pos;
}

void store_stats_block(FILE *file, const StatBlock &s) {
  store_int_field(file, static_cast<int32_t>(kBlockStats));
  store_int_field(file, s.strength);
  store_int_field(file, s.experience);
  store_byte_field(file, static_cast<uint8_t>(s.level));
  store_byte_field(file, static_cast<uint8_t>(s.armour_class));
  store_short_field(file, s.hit_points);
  store_byte_block(file, s.damage, sizeof s.damage);
  store_byte_field(file, static_cast<uint8_t>(s.max_hit_points));
}

// Only reads. The hero's ranges are tested later by stats_are_sound, once the whole file is in.
void load_stats_block(FILE *file, StatBlock *out) {
  load_int_field(file);  // the marker is not compared
  out->strength = load_int_field(file);
  out->experience = load_int_field(file);
  out->level = static_cast<int8_t>(load_char_field(file));
  out->armour_class = static_cast<int8_t>(load_char_field(file));
  out->hit_points = load_short_field(file);
  load_text_block(file, out->damage, sizeof out->damage);
  out->max_hit_points = static_cast<int8_t>(load_char_field(file));
}

void store_item_record(FILE *file, const EntityRec &item) {
  const ObjectView &o = item.o;
  store_int_field(file, static_cast<int32_t>(kBlockObject));
  store_byte_field(file, o.item_class);
  store_coord_field(file, o.pos);
  store_byte_field(file, o.launcher);
  store_byte_block(file, o.damage, sizeof o.damage);
  store_byte_block(file, o.thrown_damage, sizeof o.thrown_damage);
  store_byte_field(file, o.count);
  store_byte_field(file, o.kind);
  store_byte_field(file, static_cast<uint8_t>(o.hit_bonus));
  store_byte_field(file, static_cast<uint8_t>(o.damage_bonus));
  store_short_field(file, o.armour_value);
  // The 16 flag bits pass through a signed field unchanged: 0x8000 is written as -32768 and the
  // reader's cast restores 0x8000.
  store_short_field(file, static_cast<int16_t>(o.flags));
  store_byte_field(file, o.group);
}

// Fills a record that is already in a list, so on a fault it simply returns and leaves the freeing
// to the list's owner.
void load_item_record(FILE *file, EntityRec *out) {
  expect_marker(file, kBlockObject, "TBID_OBJECT");
  ObjectView &o = out->o;
  o.item_class = load_char_field(file);
  o.pos = load_coord_field(file);
  o.launcher = load_char_field(file);
  load_text_block(file, o.damage, sizeof o.damage);
  load_text_block(file, o.thrown_damage, sizeof o.thrown_damage);
  o.count = load_char_field(file);
  o.kind = load_char_field(file);
  o.hit_bonus = static_cast<int8_t>(load_char_field(file));
  o.damage_bonus = static_cast<int8_t>(load_char_field(file));
  o.armour_value = load_short_field(file);
  o.flags = static_cast<uint16_t>(load_short_field(file));
  o.group = load_char_field(file);
  // After a fault the class and kind may not come from the file, so they are not judged.
  if (!stream_good()) return;
  check_stream(item_kind_is_valid(o.item_class, o.kind));
}

void store_item_list(FILE *file, const EntityRec *head) {
  store_int_field(file, static_cast<int32_t>(kBlockObjectList));
  // The count goes ahead of the records because nothing marks the end of the list.
  store_int_field(file, list_length(head));
  for (const EntityRec *item = head; item != nullptr; item = item->next)
    store_item_record(file, *item);
}

// Null means either an empty list or a failure; only the stream state tells them apart.
EntityRec *load_item_list(FILE *file, int32_t limit) {
  load_int_field(file);  // the marker is not compared
  int32_t count = load_int_field(file);
  if (!stream_good()) return nullptr;
  // Callers pass different limits: kMaxSavedPack for a pack, kMaxSavedObjects for the level.
  if (count > limit) {
    refuse_stream("Incorrect number of objects in list. %d > %d.\n%s", count, limit,
                  kInvalidFormat);
    return nullptr;
  }
  EntityRec *head = nullptr;
  EntityRec *tail = nullptr;
  // A count of zero or less reads no records and gives an empty list. Otherwise the loop ends at
  // the first fault.
  for (int32_t i = 0; i < count && stream_good(); i++)
    if (EntityRec *item = append_new_record(&head, &tail)) load_item_record(file, item);
  if (stream_good()) return head;
  // The records read so far are released here, so the caller has nothing to clean up.
  free_item_list(head);
  return nullptr;
}

void store_creature_record(FILE *file, const EntityRec *creature) {
  // A missing creature is only a marker with no fields. load_creature_record does not accept that
  // marker.
  if (creature == nullptr) {
    store_int_field(file, static_cast<int32_t>(kBlockNoCreature));
    return;
  }
  const CreatureView &c = creature->c;
  store_int_field(file, static_cast<int32_t>(kBlockCreature));
  store_coord_field(file, c.pos);
  store_flag_byte(file, c.turn_toggle != 0);
  store_byte_field(file, c.letter);
  store_byte_field(file, c.shown_char);
  store_byte_field(file, c.char_under);
  // The goal is turned into a kind and a number, since an address has no meaning in the next run.
  GoalRef goal = goal_ref_of(c.goal);
  store_int_field(file, goal.kind);
  store_int_field(file, goal.index);
  store_short_field(file, static_cast<int16_t>(c.flags));
  store_stats_block(file, c.stats);
  // A creature in a passage gets -1 here, because only the room array is searched.
  store_room_index(file, c.room);
  // The pack comes last and has its own marker and count.
  store_item_list(file, c.pack);
}

bool load_creature_record(FILE *file, EntityRec *out, LoadedCreature *links) {
  // With no name given, a wrong marker fails as bad data and without a message.
  expect_marker(file, kBlockCreature, nullptr);
  CreatureView &c = out->c;
  c.pos = load_coord_field(file);
  c.turn_toggle = load_flag_byte(file);
  c.letter = load_char_field(file);
  c.shown_char = load_char_field(file);
  c.char_under = load_char_field(file);
  // Only noted at this point: the goal may be a monster further down the list that has not been
  // read yet.
  links->goal.kind = load_int_field(file);
  links->goal.index = load_int_field(file);
  c.flags = static_cast<uint16_t>(load_short_field(file));
  load_stats_block(file, &c.stats);
  links->room = load_room_index(file);
  // The pointers are cleared before the first return, so the record can be freed after a fault
  // without following a stray pack.
  c.goal = nullptr;
  c.goal_index = links->goal.kind == kGoalMonster ? links->goal.index : kNoIndex;
  c.room = nullptr;
  c.pack = nullptr;
  if (!stream_good()) return false;
  // Later code uses the position as an index into the map arrays, so it is settled here for the
  // hero and every monster.
  check_stream(on_map(c.pos.x, c.pos.y));
  // If the position was refused, load_item_list sees the fault and returns null, so no pack is
  // built.
  c.pack = load_item_list(file, kMaxSavedPack);
  return stream_good();
}

void store_room_record(FILE *file, const RoomRec &room) {
  store_coord_field(file, room.pos);
  store_coord_field(file, room.size);
  store_coord_field(file, room.gold_spot);
  store_int_field(file, room.gold);
  store_short_field(file, static_cast<int16_t>(room.flags));
  store_byte_field(file, room.exit_count);
  // All exit places are written, used or not, so every room record has the same length.
  for (const GridPos &exit : room.exits) store_coord_field(file, exit);
}

void load_room_record(FILE *file, RoomRec *out) {
  out->pos = load_coord_field(file);
  out->size = load_coord_field(file);
  out->gold_spot = load_coord_field(file);
  out->gold = load_int_field(file);
  out->flags = static_cast<uint16_t>(load_short_field(file));
  out->exit_count = load_char_field(file);
  // Reads the unused places as well, to end where the next record begins.
  for (GridPos &exit : out->exits) exit = load_coord_field(file);
  if (!stream_good()) return;
  // The rectangle, its gold and its exits lie on the map.
  // (a gone room has a negative width: its rectangle holds no square).
  bool empty = out->size.x <= 0 || out->size.y <= 0;
  // The far edge may touch the map's limit: on a map 80 wide, x 70 with width 10 passes, since its
  // last column is 79. The corner must be on the map even for an empty rectangle.
  check_stream(
      on_map(out->pos.x, out->pos.y) &&
      (empty || (out->pos.x + out->size.x <= kMapWidth && out->pos.y + out->size.y <= kMapHeight)));
  check_stream(on_map(out->gold_spot.x, out->gold_spot.y) && out->gold >= 0);
  check_stream(out->exit_count <= kMaxExits);
  // The second bound keeps the loop inside the array when the exit count has just been refused, as
  // check_stream does not leave the function.
  for (int i = 0; i < out->exit_count && i < kMaxExits; i++)
    check_stream(on_map(out->exits[i].x, out->exits[i].y));
}

// Used for rooms and passages. Fewer records than `capacity` are accepted, and the remaining
// entries stay as the caller set them.
void load_room_array(FILE *file, RoomRec *array, int32_t capacity) {
  int32_t count = load_int_field(file);
  if (!stream_good()) return;
  if (count < 0 || count > capacity) {
    refuse_stream("Incorrect number of rooms in block. %d > %d.\n%s", count, capacity,
                  kInvalidFormat);
    return;
  }
  for (int32_t i = 0; i < count && stream_good(); i++) load_room_record(file, &array[i]);
}

// Found by address, so null and a passage both give -1.
void store_room_index(FILE *file, const RoomRec *room) {
  int32_t index = kNoIndex;
  for (int i = 0; i < kRoomCount; i++)
    if (room == &rooms[i]) index = i;
  store_int_field(file, index);
}

int32_t load_room_index(FILE *file) {
  int32_t index = load_int_field(file);
  // A number outside the array is treated as "no room" rather than as a fault. The creature must
  // then be placed by its position.
  return index >= 0 && index < kRoomCount ? index : kNoIndex;
}

void store_window_block(FILE *file, WINDOW *win) {
  // Without a window the block is still written, as 0 by 0, so the file keeps its layout.
  int rows = win != nullptr ? getmaxy(win) : 0;
  int cols = win != nullptr ? getmaxx(win) : 0;
  int cursor_y = 0, cursor_x = 0;
  // Reading cells moves the window's cursor, so it is noted here and put back at the end.
  if (win != nullptr) getyx(win, cursor_y, cursor_x);
  store_int_field(file, static_cast<int32_t>(kBlockScreen));
  store_int_field(file, rows);
  store_int_field(file, cols);
  // A line goes in runs of cells read at once, each cell its own field.
  constexpr int kRun = 256;
  // One place more than a run, because mvwinchnstr ends its result with a zero cell.
  chtype cells[kRun + 1];
  int32_t fields[kRun];
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < cols; x += kRun) {
      // The last run of a line may be short: 300 columns give runs of 256 and 44.
      int n = cols - x < kRun ? cols - x : kRun;
      if (mvwinchnstr(win, y, x, cells, n) != n) {
        // A cell curses cannot give in a run is read on its own.
        for (int i = 0; i < n; i++) cells[i] = mvwinch(win, y, x + i);
      }
      for (int i = 0; i < n; i++) fields[i] = static_cast<int32_t>(cells[i]);
      store_int_fields(file, fields, static_cast<size_t>(n));
    }
  if (win != nullptr) wmove(win, cursor_y, cursor_x);
}

// The result is a heap array that the caller must free. Null means the stream has a fault.
int32_t *load_window_block(FILE *file, int32_t *rows, int32_t *cols) {
  expect_marker(file, kBlockScreen, "TBID_WINDOW", "head id");
  *rows = load_int_field(file);
  *cols = load_int_field(file);
  if (!stream_good()) return nullptr;
  int max_rows = getmaxy(stdscr), max_cols = getmaxx(stdscr);
  // A saved screen may be smaller than the present one but not larger in either direction.
  if (*rows > max_rows || *cols > max_cols) {
    refuse_stream(
        "Sorry, original game was played on a screen with %d lines and %d columns.\n"
        "Current screen only has %d lines and %d columns. Unable to restore game\n",
        *rows, *cols, max_rows, max_cols);
    return nullptr;
  }
  // A negative size would become a huge number in the cast to size_t below, so it is refused
  // first.
  check_stream(*rows >= 0 && *cols >= 0);
  if (!stream_good()) return nullptr;
  size_t cells = static_cast<size_t>(*rows) * static_cast<size_t>(*cols);
  // One extra cell keeps the request above zero for an empty screen, so null can only mean that
  // memory ran out.
  int32_t *screen = static_cast<int32_t *>(malloc((cells + 1) * sizeof(int32_t)));
  if (screen == nullptr) {
    fail_stream(StreamFault::no_memory);
    return nullptr;
  }
  // Each cell goes through is_drawn_cell, as these values are later drawn directly.
  load_int_fields(file, screen, cells, is_drawn_cell);
  if (stream_good()) return screen;
  free(screen);
  return nullptr;
}

void store_timer_block(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockTimers));
  store_int_field(file, kTimerSlots);
  for (const TimerSlot &slot : timer_slots) {
    // A routine's address cannot be saved, so a code takes its place. A free slot has no routine
    // to look up and writes 0.
    int code = slot.phase == PHASE_FREE ? 0 : timer_code_of(slot.routine);
    store_int_field(file, slot.phase);
    store_int_field(file, code);
    store_int_field(file, slot.argument);
    store_int_field(file, slot.turns_left);
  }
}

void load_timer_block(FILE *file, TimerSlot *slots) {
  expect_marker(file, kBlockTimers, "TBID_DAEMONS");
  int32_t count = load_int_field(file);
  if (!stream_good()) return;
  if (count < 0 || count > kTimerSlots) {
    refuse_stream("Incorrect number of daemons in block. %d > %d.\n%s", count, kTimerSlots,
                  kInvalidFormat);
    return;
  }
  for (int32_t i = 0; i < count && stream_good(); i++) {
    // The order of these four reads is the order of store_timer_block. They are separate
    // statements so that it is fixed.
    int32_t phase = load_int_field(file);
    int32_t code = load_int_field(file);
    int32_t argument = load_int_field(file);
    int32_t turns = load_int_field(file);
    if (!stream_good()) return;
    TimedRoutine routine = timer_routine_of(code);
    // Code 0 means no routine and is allowed; any other code must be known. The turn count may go
    // down to kDaemonTurns.
    check_stream(phase >= PHASE_FREE && phase <= PHASE_AFTER && turns >= kDaemonTurns &&
                 (code == 0 || routine != nullptr));
    // A slot without a routine is free.
    slots[i] = routine == nullptr || phase == PHASE_FREE
                   ? TimerSlot{}
                   : TimerSlot{phase, routine, argument, turns};
  }
}

void store_kind_table(FILE *file, const uint8_t *odds, const int16_t *worths, int count) {
  store_int_field(file, static_cast<int32_t>(kBlockKindTable));
  store_int_field(file, count);
  for (int i = 0; i < count; i++) {
    // Odds and worth alternate row by row, and the reader takes them in the same pairs.
    store_byte_field(file, odds[i]);
    store_short_field(file, worths[i]);
  }
}

void load_kind_table(FILE *file, uint8_t *odds, int16_t *worths, int32_t capacity) {
  expect_marker(file, kBlockKindTable, "TBID_MAGICITEMS");
  int32_t count = load_int_field(file);
  if (!stream_good()) return;
  // `capacity` is the number of rows the caller's arrays have for this table. A smaller count
  // leaves the later rows untouched.
  if (count < 0 || count > capacity) {
    refuse_stream("Incorrect number of magic items in block. %d > %d.\n%s", count, capacity,
                  kInvalidFormat);
    return;
  }
  for (int32_t i = 0; i < count && stream_good(); i++) {
    odds[i] = load_char_field(file);
    worths[i] = load_short_field(file);
  }
}

void store_scroll_titles(FILE *file) {
  for (const KindKnowledge &k : scroll_knowledge) {
    // Titles are written as text, unlike the other disguises, which are indexes into fixed tables.
    store_string_field(file, k.disguise);
    store_knowledge_rest(file, k);
  }
}

void load_scroll_titles(FILE *file, char (*titles)[kScrollTitleWidth + 1], KindKnowledge *out) {
  for (int kind = 0; kind < kScrollKinds && stream_good(); kind++) {
    // The size passed is that of one row of `titles`, terminator included. The memcpy below has no
    // test of its own and depends on it, so the two must agree.
    char *title = load_string_field(file, kScrollTitleWidth + 1);
    // Every scroll kind has a title.
    check_stream(title != nullptr);
    // Needed although a missing title is already a fault, because check_stream returns and the
    // copy would read through null.
    if (title != nullptr) {
      memcpy(titles[kind], title, strlen(title) + 1);
      free(title);
    }
    // Points into the caller's array; whoever moves the titles must set this pointer again.
    out[kind].disguise = titles[kind];
    load_knowledge_rest(file, &out[kind]);
  }
}

void store_potion_colours(FILE *file) {
  for (const KindKnowledge &k : potion_knowledge) {
    store_table_index(file, colour_names, kColourCount, k.disguise);
    store_knowledge_rest(file, k);
  }
}

void load_potion_colours(FILE *file, KindKnowledge *out) {
  for (int kind = 0; kind < kPotionKinds && stream_good(); kind++) {
    // On a fault the index is 0, so this still names a real colour while the stream state ends the
    // loop.
    out[kind].disguise = colour_names[load_table_index(file, kColourCount - 1)];
    load_knowledge_rest(file, &out[kind]);
  }
}

void store_ring_stones(FILE *file) {
  // store_table_index wants an array of names, but the stones are rows with a name in them. The
  // pointers are gathered, not the text, so its comparison by address still works.
  const char *stones[kStoneCount];
  for (int i = 0; i < kStoneCount; i++) stones[i] = stone_table[i].name;
  for (const KindKnowledge &k : ring_knowledge) {
    store_table_index(file, stones, kStoneCount, k.disguise);
    store_knowledge_rest(file, k);
  }
}

void load_ring_stones(FILE *file, KindKnowledge *out, int32_t *stones) {
  for (int kind = 0; kind < kRingKinds && stream_good(); kind++) {
    // The same index is kept in `stones` and used to find the name.
    stones[kind] = load_table_index(file, kStoneCount - 1);
    out[kind].disguise = stone_table[stones[kind]].name;
    load_knowledge_rest(file, &out[kind]);
  }
}

void store_stick_materials(FILE *file) {
  for (int kind = 0; kind < kStickKinds; kind++) {
    const KindKnowledge &k = stick_knowledge[kind];
    // The type is compared as text, so it need not be one particular pointer. A missing type
    // counts as a wand.
    bool staff = stick_type[kind] != nullptr && strcmp(stick_type[kind], "staff") == 0;
    store_int_field(file, staff ? kStaffType : kWandType);
    // The disguise is looked for only in the table that fits the type, so index 3 means one thing
    // for a staff and another for a wand.
    if (staff)
      store_table_index(file, wood_names, kWoodCount, k.disguise);
    else
      store_table_index(file, metal_names, kMetalCount, k.disguise);
    store_knowledge_rest(file, k);
  }
}

void load_stick_materials(FILE *file, KindKnowledge *out, const char **types) {
  for (int kind = 0; kind < kStickKinds && stream_good(); kind++) {
    int32_t type = load_int_field(file);
    // Settled before the index is read, since the type decides which table and which highest index
    // apply.
    check_stream(type == kStaffType || type == kWandType);
    if (!stream_good()) return;
    // Literals last for the whole run, so the pointers can be copied freely and are never freed.
    types[kind] = type == kStaffType ? "staff" : "wand";
    out[kind].disguise = type == kStaffType ? wood_names[load_table_index(file, kWoodCount - 1)]
                                            : metal_names[load_table_index(file, kMetalCount - 1)];
    load_knowledge_rest(file, &out[kind]);
  }
}

void store_monster_grid(FILE *file) {
  // Each monster's index is found once, through the square it stands on;
  // a square that names a monster some other way is looked up in the list.
  int32_t grid[kMapSquares];
  bool found[kMapSquares] = {};
  int32_t i = 0;
  for (const EntityRec *m = level_monsters; m != nullptr; m = m->next, i++) {
    // Such a monster has no square to look at, and its position would index outside the grid.
    if (!on_map(m->c.pos.x, m->c.pos.y)) continue;
    int square = square_index(m->c.pos.x, m->c.pos.y);
    // The map must name this very monster on its square. Otherwise the square is left to the
    // search below.
    if (map_monsters[square] == m && !found[square]) {
      grid[square] = i;
      found[square] = true;
    }
  }
  for (int square = 0; square < kMapSquares; square++) {
    const EntityRec *monster = map_monsters[square];
    // Empty squares give -1, as does one naming a monster that is not in the list.
    if (!found[square])
      grid[square] = monster == nullptr ? kNoIndex : list_index(level_monsters, monster);
  }
  store_int_fields(file, grid, kMapSquares);
}

void load_monster_list(FILE *file, EntityRec **head, LoadedCreature *links) {
  expect_marker(file, kBlockMonsterList, "TBID_MONSTERLIST");
  int32_t count = load_int_field(file);
  if (!stream_good()) return;
  // Also protects `links`, which the caller must supply with room for kMaxSavedObjects entries.
  if (count > kMaxSavedObjects) {
    refuse_stream("Incorrect number of monsters in list. %d > %d.\n%s", count, kMaxSavedObjects,
                  kInvalidFormat);
    return;
  }
  EntityRec *tail = nullptr;
  // `*head` must be null on entry. After a fault the monsters read so far, and their packs, stay
  // on `*head` for the caller to free.
  for (int32_t i = 0; i < count && stream_good(); i++)
    if (EntityRec *monster = append_new_record(head, &tail))
      load_creature_record(file, monster, &links[i]);
}

void load_monster_kinds(FILE *file, StatBlock *rows) {
  uint32_t marker = static_cast<uint32_t>(load_int_field(file));
  // Both numbers are read before either is judged, because one test covers them.
  int32_t count = load_int_field(file);
  if (!stream_good()) return;
  // A count past the table is refused like a wrong marker.
  if (marker != kBlockMonsterKinds || count < 0 || count > kMonsterKinds) {
    refuse_stream("Invalid id. %x != %x(TBID_MONSTERS)\n%s", marker,
                  static_cast<uint32_t>(kBlockMonsterKinds), kInvalidFormat);
    return;
  }
  // Rows past `count` keep the stats the caller placed there beforehand.
  for (int32_t k = 0; k < count && stream_good(); k++) load_stats_block(file, &rows[k]);
}

void load_monster_grid(FILE *file, int32_t *grid) {
  // No cell test is given: the valid range depends on the number of monsters, which
  // check_whole_game applies later.
  load_int_fields(file, grid, kMapSquares, nullptr);
}

void free_item_list(EntityRec *head) {
  while (head != nullptr) {
    // The link is read before the record is freed, as it is gone afterwards.
    EntityRec *next = head->next;
    free_counted(head);
    head = next;
  }
}

void free_creature_list(EntityRec *head) {
  while (head != nullptr) {
    EntityRec *next = head->next;
    // The pack goes before its owner, because the only pointer to it is inside the creature. The
    // hero is in no creature list, so callers free his pack separately.
    free_item_list(head->c.pack);
    free_counted(head);
    head = next;
  }
}
