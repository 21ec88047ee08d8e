// Each record of the game as the save file lays it out: writers, and readers
// that check every field before it is kept.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <kinds.h>
#include <lists.h>
#include <monster_kinds.h>
#include <pack.h>
#include <scrambler.h>
#include <squares.h>
#include <state_records.h>
#include <timers.h>
#include <world.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// These lengths are part of the file format, since the same constants are given to the writers and
// to the readers of the damage texts.
constexpr int kStatsDamage = sizeof(StatBlock::damage);
constexpr int kItemDamage = sizeof(ObjectView::damage);

// Places count from 0. Both a null record and one that is not in the list give -1, so the file
// cannot tell these two cases apart.
int index_in_list(const EntityRec *head, const EntityRec *rec) {
  if (rec == nullptr) return -1;
  for (int i = 0; head != nullptr; head = head->next, i++)
    if (head == rec) return i;
  return -1;
}

// The rows of each item class's kind table; a kind index must lie below it.
int kind_rows(int item_class) {
  switch (item_class) {
    case '!':
      return kPotionKinds;
    case '?':
      return kScrollKinds;
    case '=':
      return kRingKinds;
    case '/':
      return kStickKinds;
    case ')':
      return kWeaponKinds;
    case ']':
      return kArmourKinds;
    case ':':
      return 2;
    default:
      return -1;  // gold and the amulet: the kind is not looked up
  }
}

bool is_item_class(int item_class) {
  // strchr looks at the low byte only: a class past a byte must not pass.
  return item_class > 0 && item_class < 128 && strchr("!?=/)]:*,", item_class) != nullptr;
}

// A goal is a pointer to a position, which means nothing in another run, so it is written as a
// kind and an index found by comparing addresses. No goal is 0,0 and the hero 0,1; the third
// monster is 1,2, the first floor object 2,0 and the gold of room 4 is 3,4.
void store_goal(FILE *file, const GridPos *goal) {
  // These starting values name the hero, so a goal that matches nothing in the searches below is
  // stored as the hero.
  int32_t kind = 0, index = 1;
  if (goal == nullptr) {
    index = 0;
  } else if (goal == &hero.c.pos) {
    index = 1;
  } else {
    bool found = false;
    int i = 0;
    // The index is taken at the moment of the match, because i is stepped once more before the
    // loop sees that the search is over.
    for (const EntityRec *m = monster_list; m != nullptr && !found; m = m->next, i++)
      if (goal == &m->c.pos) kind = 1, index = i, found = true;
    i = 0;
    for (const EntityRec *o = level_objects; o != nullptr && !found; o = o->next, i++)
      if (goal == &o->o.pos) kind = 2, index = i, found = true;
    for (int r = 0; r < kRoomCount && !found; r++)
      if (goal == &room_table[r].gold_spot) kind = 3, index = r, found = true;
  }
  store_int_field(file, kind);
  store_int_field(file, index);
}

}  // namespace

// Markers open the larger blocks. If reader and writer have drifted apart by a field, the mismatch
// shows here instead of passing as odd values further on.
void expect_marker(FILE *file, uint32_t marker) {
  int32_t value = read_int_field(file);
  if (stream_error == 0 && static_cast<uint32_t>(value) != marker) mark_stream_bad();
}

// The two reads stand in separate statements so that x is surely taken before y. The position is
// not checked here; callers look at stream_error and then apply on_map or in_play_area.
GridPos read_coord_field(FILE *file) {
  GridPos pos{};
  pos.x = read_int_field(file);
  pos.y = read_int_field(file);
  return pos;
}

// A failed check only marks the stream and does not leave the caller. Code that goes on to use the
// checked value as an index must test stream_error first or bound the value itself.
void check_field(bool ok) {
  if (!ok) mark_stream_bad();
}

bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Creatures, floor objects and the stairs lie on the dungeon's lines.
bool in_play_area(const GridPos &pos) {
  return on_map(pos) && pos.y >= kTopMapRow && pos.y <= kBottomMapRow;
}

int list_length(const EntityRec *head) {
  int n = 0;
  for (; head != nullptr; head = head->next) n++;
  return n;
}

// Index 0 is the head. A negative index, or one at or past the end of the list, gives null, so
// callers can pass the stored -1 for nothing directly.
EntityRec *nth_record(EntityRec *head, int index) {
  if (index < 0) return nullptr;
  for (; head != nullptr && index > 0; head = head->next) index--;
  return head;
}

// Whether an object's count and group are ones play can take into the pack
// and out of it again: potions, scrolls and food stack by count (outside the
// pack one at a time), missiles by their group, anything else is single.
bool stack_is_sound(const ObjectView &o, bool in_pack) {
  if (o.item_class == '*') return true;  // gold goes to the purse
  // load_item_record accepts a count of 0, because it does not judge by class. Here it is refused
  // for whatever is not gold.
  if (o.count < 1) return false;
  // Three potions in one record are sound in the pack but not on the floor or with a monster,
  // where each potion needs its own record. A nonzero group is wrong for these classes in both
  // places.
  if (o.item_class == '!' || o.item_class == '?' || o.item_class == ':')
    return o.group == 0 && (in_pack || o.count == 1);
  // Twelve missiles with a nonzero group pass as one bundle, while a count of 12 with group 0
  // fails.
  return o.group != 0 || o.count == 1;
}

// ---- writers ----

void store_table_index(FILE *file, const char *const *table, int count, const char *text) {
  // The value -1 remains when the text is null or not in the table. read_table_entry refuses it on
  // reading.
  int32_t index = -1;
  for (int i = 0; i < count && text != nullptr; i++)
    if (table[i] == text || strcmp(table[i], text) == 0) {
      index = i;
      break;
    }
  store_int_field(file, index);
}

void store_coord_field(FILE *file, GridPos pos) {
  store_int_field(file, pos.x);
  store_int_field(file, pos.y);
}

// load_stats_block reads these fields in the same order; note that max_hp follows the damage text
// and does not stand beside hp.
void store_stats_block(FILE *file, const StatBlock &stats) {
  store_int_field(file, static_cast<int32_t>(kBlockStats));
  store_int_field(file, stats.str);
  store_int_field(file, stats.exp);
  store_int_field(file, stats.level);
  store_int_field(file, stats.ac);
  store_int_field(file, stats.hp);
  store_char_block(file, stats.damage, kStatsDamage);
  store_int_field(file, stats.max_hp);
}

void store_item_record(FILE *file, const EntityRec *item) {
  const ObjectView &o = item->o;
  store_int_field(file, static_cast<int32_t>(kBlockObject));
  store_int_field(file, o.item_class);
  store_coord_field(file, o.pos);
  store_int_field(file, o.launcher);
  store_int_field(file, o.pack_letter);
  store_char_block(file, o.damage, kItemDamage);
  store_char_block(file, o.thrown_damage, kItemDamage);
  store_int_field(file, o.count);
  store_int_field(file, o.kind);
  store_int_field(file, o.hit_bonus);
  store_int_field(file, o.damage_bonus);
  store_int_field(file, o.armour);
  store_int_field(file, static_cast<int32_t>(o.flags));
  store_int_field(file, o.group);
  // The label comes last, and load_item_record reads it only after the fixed fields have passed
  // their checks.
  store_string_field(file, o.label);
}

void store_item_list(FILE *file, const EntityRec *head) {
  store_int_field(file, static_cast<int32_t>(kBlockObjectList));
  // The length goes first, so that the reader can hold it against its limit before it allocates a
  // single record.
  store_int_field(file, list_length(head));
  for (; head != nullptr; head = head->next) store_item_record(file, head);
}

void store_item_index(FILE *file, const EntityRec *list, const EntityRec *item) {
  store_int_field(file, index_in_list(list, item));
}

void store_creature_record(FILE *file, const EntityRec *creature) {
  store_int_field(file, static_cast<int32_t>(kBlockCreature));
  // This number says whether a creature follows. For a null pointer it is 0 and the record ends
  // there, which load_creature_record reports by returning false.
  store_int_field(file, creature != nullptr ? 1 : 0);
  if (creature == nullptr) return;
  const CreatureView &c = creature->c;
  store_coord_field(file, c.pos);
  store_int_field(file, c.turn);
  store_int_field(file, c.type);
  store_int_field(file, c.disguise);
  store_int_field(file, c.glyph_under);
  store_goal(file, c.goal);
  store_int_field(file, static_cast<int32_t>(c.flags));
  store_stats_block(file, c.stats);
  store_room_index(file, c.room);
  store_item_list(file, c.pack);
}

void store_monster_list(FILE *file, const EntityRec *head) {
  store_int_field(file, static_cast<int32_t>(kBlockMonsterList));
  store_int_field(file, list_length(head));
  for (; head != nullptr; head = head->next) store_creature_record(file, head);
}

void store_monster_index(FILE *file, const EntityRec *monster) {
  store_int_field(file, index_in_list(monster_list, monster));
}

void store_room_record(FILE *file, const RoomRec &room) {
  store_coord_field(file, room.pos);
  store_coord_field(file, room.size);
  store_coord_field(file, room.gold_spot);
  store_int_field(file, room.gold_value);
  store_int_field(file, static_cast<int32_t>(room.flags));
  store_int_field(file, room.exit_count);
  // The whole exits array is written, used or not, so a room takes the same number of fields
  // whatever its exit_count, and the reader does not depend on that count to find the next room.
  for (const GridPos &exit : room.exits) store_coord_field(file, exit);
}

void store_room_array(FILE *file, const RoomRec *rooms, int count) {
  store_int_field(file, count);
  for (int i = 0; i < count; i++) store_room_record(file, rooms[i]);
}

// Only the address of an element of room_table is recognised. A passage or a null room is stored
// as -1, and commit_saved_game then looks the room up from the creature's position.
void store_room_index(FILE *file, const RoomRec *room) {
  int32_t index = -1;
  for (int i = 0; i < kRoomCount; i++)
    if (room == &room_table[i]) index = i;
  store_int_field(file, index);
}

// The name of each kind is not written. load_game_state takes it from the running program's own
// tables.
void store_kind_table(FILE *file, const ItemKind *table, int count) {
  store_int_field(file, static_cast<int32_t>(kBlockKindTable));
  store_int_field(file, count);
  for (int i = 0; i < count; i++) {
    store_int_field(file, table[i].probability);
    store_int_field(file, table[i].worth);
    store_string_field(file, table[i].called);
    store_int_field(file, table[i].known);
  }
}

void store_monster_kinds(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockMonsterKinds));
  store_int_field(file, kMonsterKinds);
  for (const MonsterKind &kind : monster_kind_table) store_stats_block(file, kind.stats);
}

void store_timer_block(FILE *file) {
  store_int_field(file, static_cast<int32_t>(kBlockTimers));
  store_int_field(file, kTimerSlots);
  for (const TimerSlot &slot : timer_table) {
    store_int_field(file, slot.phase);
    // A function address can differ from run to run, so the routine is stored as a code that
    // timer_routine_for_code turns back into a function.
    store_int_field(file, timer_routine_code(slot.routine));
    store_int_field(file, slot.argument);
    store_int_field(file, slot.turns);
  }
}

void store_pack_letters(FILE *file) {
  store_int_field(file, kPackLetters);
  for (int used : pack_used) store_int_field(file, used);
}

void store_level_map(FILE *file) {
  // Each monster's place in the list, looked up through the square it stands
  // on; a square naming a monster that stands elsewhere walks the list.
  static const EntityRec *standing[kMapWidth][kMapHeight];
  static int32_t listed[kMapWidth][kMapHeight];
  // The table is static and still holds the monsters of the previous save, so it must be cleared
  // on each call. The places in listed need no clearing, as they are read only where standing
  // matches.
  memset(standing, 0, sizeof standing);
  int32_t index = 0;
  for (const EntityRec *m = monster_list; m != nullptr; m = m->next, index++) {
    // The position is checked before it is used as an index. When two monsters share a square the
    // first in the list is kept, and the other is found through index_in_list if a square names
    // it.
    if (!in_play_area(m->c.pos) || standing[m->c.pos.x][m->c.pos.y] != nullptr) continue;
    standing[m->c.pos.x][m->c.pos.y] = m;
    listed[m->c.pos.x][m->c.pos.y] = index;
  }
  int32_t fields[kMapHeight * 3];
  for (int x = 0; x < kMapWidth; x++) {
    for (int y = 0; y < kMapHeight; y++) {
      const MapCellRec &cell = level_map[x][y];
      // Each square takes three neighbouring fields, so y = 4 fills 12, 13 and 14. A whole column
      // is gathered and written in one call, the unit in which load_level_map reads it back.
      fields[y * 3] = cell.glyph;
      fields[y * 3 + 1] = static_cast<int32_t>(cell.flags);
      if (cell.monster == nullptr)
        fields[y * 3 + 2] = -1;
      else if (standing[x][y] == cell.monster)
        fields[y * 3 + 2] = listed[x][y];
      else
        fields[y * 3 + 2] = index_in_list(monster_list, cell.monster);
    }
    store_int_fields(file, fields, kMapHeight * 3);
  }
}

void store_window_block(FILE *file, WINDOW *win) {
  // With no window the block is still written, with sizes 0 and 0 and no characters, so the reader
  // finds the block it expects.
  int lines = win != nullptr ? getmaxy(win) : 0;
  int cols = win != nullptr ? getmaxx(win) : 0;
  store_int_field(file, static_cast<int32_t>(kBlockScreen));
  store_int_field(file, lines);
  store_int_field(file, cols);
  int32_t run[kMaxSavedScreen];
  for (int y = 0; y < lines; y++)
    for (int from = 0; from < cols; from += kMaxSavedScreen) {
      // The buffer has a fixed length, so a row is written in pieces that fit it, the last one
      // holding what remains of the row.
      int n = cols - from < kMaxSavedScreen ? cols - from : kMaxSavedScreen;
      // mvwinch moves the window's cursor as it reads, so the cursor is not where it was when this
      // returns. The value carries the attributes together with the character.
      for (int x = 0; x < n; x++) run[x] = static_cast<int32_t>(mvwinch(win, y, from + x));
      store_int_fields(file, run, static_cast<size_t>(n));
    }
}

void store_stone_index(FILE *file) {
  // store_table_index takes a plain array of strings, so the names are first gathered out of the
  // larger stone entries, in pool order.
  const char *names[kStoneCount];
  for (int i = 0; i < kStoneCount; i++) names[i] = stone_pool[i].name;
  for (const char *stone : ring_stones) store_table_index(file, names, kStoneCount, stone);
}

void store_stick_materials(FILE *file) {
  for (int k = 0; k < kStickKinds; k++) {
    // A kind whose type is null or not "staff" is written as a wand, flag 1. The flag also decides
    // which pool the index refers to, and read_saved_game relies on it in the same way.
    bool staff = stick_types[k] != nullptr && strcmp(stick_types[k], "staff") == 0;
    store_int_field(file, staff ? 0 : 1);
    if (staff)
      store_table_index(file, wood_pool, kWoodCount, stick_materials[k]);
    else
      store_table_index(file, metal_pool, kMetalCount, stick_materials[k]);
  }
}

// ---- readers ----

void load_random_state(FILE *file) {
  int32_t value = 0;
  load_int_field(file, &value);
  if (stream_error == 0) seed = static_cast<uint32_t>(value);
}

void load_stats_block(FILE *file, StatBlock *out) {
  expect_marker(file, kBlockStats);
  // The fields are gathered in a local copy, so the caller's block is changed only when the
  // complete set has been read and has passed the range checks.
  StatBlock stats{};
  stats.str = read_int_field(file);
  stats.exp = read_int_field(file);
  stats.level = read_int_field(file);
  stats.ac = read_int_field(file);
  stats.hp = read_int_field(file);
  load_text_block(file, stats.damage, kStatsDamage);
  stats.max_hp = read_int_field(file);
  if (stream_error != 0) return;
  for (int32_t value : {stats.str, stats.level, stats.ac, stats.hp, stats.max_hp})
    check_field(in_range(value, -kMaxSavedNumber, kMaxSavedNumber));
  if (stream_error == 0) *out = stats;
}

// The fields go straight into the record, checked or not. The caller must therefore discard the
// record when stream_error is set afterwards.
void load_item_record(FILE *file, EntityRec *out) {
  expect_marker(file, kBlockObject);
  ObjectView &o = out->o;
  o.item_class = read_int_field(file);
  o.pos = read_coord_field(file);
  o.launcher = read_int_field(file);
  o.pack_letter = read_int_field(file);
  load_text_block(file, o.damage, kItemDamage);
  load_text_block(file, o.thrown_damage, kItemDamage);
  o.count = read_int_field(file);
  o.kind = read_int_field(file);
  o.hit_bonus = read_int_field(file);
  o.damage_bonus = read_int_field(file);
  o.armour = read_int_field(file);
  o.flags = static_cast<uint32_t>(read_int_field(file));
  o.group = read_int_field(file);
  if (stream_error != 0) return;
  check_field(is_item_class(o.item_class));
  int rows = kind_rows(o.item_class);
  // The kind serves as an index into its class's table, so a ring needs a kind from 0 up to
  // kRingKinds - 1. Classes for which kind_rows gives -1 are let through whatever their kind.
  check_field(rows < 0 || (o.kind >= 0 && o.kind < rows));
  check_field(o.launcher >= -1 && o.launcher < kWeaponKinds);
  check_field(in_range(o.count, 0, kMaxSavedStack));
  check_field(in_range(o.hit_bonus, -kMaxSavedNumber, kMaxSavedNumber));
  check_field(in_range(o.damage_bonus, -kMaxSavedNumber, kMaxSavedNumber));
  check_field(in_range(o.armour, -kMaxSavedAmount, kMaxSavedAmount));
  load_string_field(file, &o.label);
}

void load_item_list(FILE *file, EntityRec **head, int32_t maximum) {
  expect_marker(file, kBlockObjectList);
  int32_t count = read_int_field(file);
  if (stream_error != 0) return;
  // The limit is the caller's, which lets packs and floor lists differ. The count is refused
  // before the first allocation, and the list head is not touched in that case.
  if (count < 0 || count > maximum) return mark_stream_bad();
  *head = nullptr;
  EntityRec **tail = head;
  EntityRec *prev = nullptr;
  for (int32_t i = 0; i < count && stream_error == 0; i++) {
    EntityRec *rec = alloc_counted();
    if (rec == nullptr) {
      stream_error = kStreamNoMemory;
      return;
    }
    // Linking comes before reading, so a record that fails halfway is already part of the list and
    // is freed with it.
    rec->prev = prev;
    *tail = rec;
    tail = &rec->next;
    prev = rec;
    load_item_record(file, rec);
  }
}

// False means that no creature was stored or that reading failed at the start. True only means
// that one was present: stream_error may be set all the same, so callers have to look at both.
bool load_creature_record(FILE *file, EntityRec *out, GoalRef *goal) {
  expect_marker(file, kBlockCreature);
  int32_t present = read_int_field(file);
  if (stream_error != 0) return false;
  if (present != 1) {
    check_field(present == 0);
    return false;
  }
  CreatureView &c = out->c;
  c.pos = read_coord_field(file);
  c.turn = read_int_field(file);
  c.type = read_int_field(file);
  c.disguise = read_int_field(file);
  c.glyph_under = read_int_field(file);
  // The goal is handed back as the raw pair, because the records it may name need not have been
  // read yet. resolve_goal turns it into a pointer later.
  goal->kind = read_int_field(file);
  goal->index = read_int_field(file);
  c.flags = static_cast<uint32_t>(read_int_field(file));
  load_stats_block(file, &c.stats);
  int32_t room = read_int_field(file);
  if (stream_error != 0) return true;
  check_field(in_play_area(c.pos));
  // Shown and compared as characters.
  check_field(in_range(c.disguise, 0, 255) && in_range(c.glyph_under, 0, 255));
  switch (goal->kind) {
    case 0:
      check_field(goal->index == 0 || goal->index == 1);
      break;
    case 1:
    case 2:
      // Only the lower bound can be checked now. Whether the list really has such an entry is
      // found out in resolve_goal, once both lists are complete.
      check_field(goal->index >= 0);
      break;
    case 3:
      check_field(goal->index >= 0 && goal->index < kRoomCount);
      break;
    default:
      mark_stream_bad();
  }
  check_field(room >= -1 && room < kRoomCount);
  // This stops before the room number is used as an index, since the check above marks a bad
  // number without leaving the function.
  if (stream_error != 0) return true;
  c.goal = nullptr;
  c.goal_index = -1;
  // The address lies in the live room_table although its contents still belong to the current
  // game. Commit copies the loaded rooms into the same array, after which the pointer shows the
  // right room.
  c.room = room >= 0 ? &room_table[room] : nullptr;
  c.pack = nullptr;
  // A monster may gather what lies on its level; the hero's pack has its letters.
  load_item_list(file, &c.pack, c.type == '@' ? kMaxSavedPack : kMaxSavedObjects);
  return true;
}

void load_room_record(FILE *file, RoomRec *out) {
  // A local copy again, so that a room which fails its checks does not reach the caller's array.
  RoomRec room{};
  room.pos = read_coord_field(file);
  room.size = read_coord_field(file);
  room.gold_spot = read_coord_field(file);
  room.gold_value = read_int_field(file);
  room.flags = static_cast<uint32_t>(read_int_field(file));
  room.exit_count = read_int_field(file);
  for (GridPos &exit : room.exits) exit = read_coord_field(file);
  if (stream_error != 0) return;
  check_field(on_map(room.pos) && on_map(room.gold_spot));
  check_field(room.size.x >= -kMapWidth && room.size.x <= kMapWidth && room.size.y >= -kMapHeight &&
              room.size.y <= kMapHeight);
  // Summed only once the size is known to be small.
  if (stream_error == 0 && room.size.x > 0 && room.size.y > 0)
    check_field(room.pos.x + room.size.x <= kMapWidth && room.pos.y + room.size.y <= kMapHeight);
  check_field(room.exit_count >= 0 && room.exit_count <= kMaxExits);
  // The second bound matters because a bad exit_count has only been marked by the line above, and
  // the loop would otherwise run past the array. Exits beyond the count are not checked.
  for (int i = 0; i < room.exit_count && i < kMaxExits; i++) check_field(on_map(room.exits[i]));
  if (stream_error == 0) *out = room;
}

void load_room_array(FILE *file, RoomRec *rooms, int32_t count) {
  // The count must be exactly the number of rooms the program has, so the loop can trust its own
  // bound and not one taken from the file.
  expect_int_field(file, count);
  for (int32_t i = 0; i < count && stream_error == 0; i++) load_room_record(file, &rooms[i]);
}

void load_kind_table(FILE *file, ItemKind *table, int32_t count) {
  expect_marker(file, kBlockKindTable);
  expect_int_field(file, count);
  for (int32_t i = 0; i < count && stream_error == 0; i++) {
    table[i].probability = read_int_field(file);
    table[i].worth = read_int_field(file);
    // The label is allocated by the read and belongs to the table passed in. Until commit that is
    // a row of SavedGame, which discard_saved_game releases on failure.
    load_string_field(file, &table[i].called);
    table[i].known = read_int_field(file);
  }
}

void load_timer_block(FILE *file, TimerSlot *slots) {
  expect_marker(file, kBlockTimers);
  expect_int_field(file, kTimerSlots);
  for (int i = 0; i < kTimerSlots && stream_error == 0; i++) {
    int32_t phase = read_int_field(file);
    int32_t code = read_int_field(file);
    int32_t argument = read_int_field(file);
    int32_t turns = read_int_field(file);
    if (stream_error != 0) return;
    check_field(phase >= PHASE_FREE && phase <= PHASE_AFTER);
    // Only the upper end is bounded, so a negative number of turns is accepted.
    check_field(turns <= kMaxSavedNumber);
    TimedRoutine routine = timer_routine_for_code(code);
    // A code without a routine, or a phase marked free, yields an empty slot and not an error. A
    // slot that is kept therefore has a routine to call.
    if (routine == nullptr || phase == PHASE_FREE)
      slots[i] = TimerSlot{};
    else
      slots[i] = TimerSlot{phase, routine, argument, turns};
  }
}

void load_pack_letters(FILE *file, int32_t *letters) {
  // The stored number of letters must equal kPackLetters, which is also the size the caller's
  // array needs.
  expect_int_field(file, kPackLetters);
  for (int i = 0; i < kPackLetters; i++) letters[i] = read_int_field(file);
}

void free_object_records(EntityRec *head) {
  while (head != nullptr) {
    // The next record is fetched before this one is freed, since its link cannot be read
    // afterwards. The same order is kept in free_creature_records.
    EntityRec *next = head->next;
    free(head->o.label);
    free(head);
    head = next;
  }
}

// Monsters need this routine and not free_object_records, because the items each one carries hang
// from its record and would be lost with it. An empty list is accepted.
void free_creature_records(EntityRec *head) {
  while (head != nullptr) {
    EntityRec *next = head->next;
    free_object_records(head->c.pack);
    free(head);
    head = next;
  }
}

// ---- the whole game ----
