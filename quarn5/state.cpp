#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <files.h>
#include <inventory.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <scrambler.h>
#include <sight.h>
#include <state.h>
#include <timers.h>
#include <world.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSavedTextBlock = 1024;  // the name, path, message and fruit blocks
constexpr int kStatsDamage = sizeof(StatBlock::damage);
constexpr int kItemDamage = sizeof(ObjectView::damage);

void expect_marker(FILE *file, uint32_t marker) {
  int32_t value = read_int_field(file);
  if (stream_error == 0 && static_cast<uint32_t>(value) != marker) mark_stream_bad();
}

GridPos read_coord(FILE *file) {
  GridPos pos{};
  pos.x = read_int_field(file);
  pos.y = read_int_field(file);
  return pos;
}

void check(bool ok) {
  if (!ok) mark_stream_bad();
}

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Creatures, floor objects and the stairs lie on the dungeon's lines.
bool in_play_area(const GridPos &pos) {
  return on_map(pos) && pos.y >= kTopMapRow && pos.y <= kBottomMapRow;
}

int list_length(const EntityRec *head) {
  int n = 0;
  for (; head != nullptr; head = head->next) n++;
  return n;
}

EntityRec *nth_record(EntityRec *head, int index) {
  if (index < 0) return nullptr;
  for (; head != nullptr && index > 0; head = head->next) index--;
  return head;
}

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

// Whether an object's count and group are ones play can take into the pack
// and out of it again: potions, scrolls and food stack by count (outside the
// pack one at a time), missiles by their group, anything else is single.
bool stack_is_sound(const ObjectView &o, bool in_pack) {
  if (o.item_class == '*') return true;  // gold goes to the purse
  if (o.count < 1) return false;
  if (o.item_class == '!' || o.item_class == '?' || o.item_class == ':')
    return o.group == 0 && (in_pack || o.count == 1);
  return o.group != 0 || o.count == 1;
}

void store_goal(FILE *file, const GridPos *goal) {
  int32_t kind = 0, index = 1;
  if (goal == nullptr) {
    index = 0;
  } else if (goal == &hero.c.pos) {
    index = 1;
  } else {
    bool found = false;
    int i = 0;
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

// ---- writers ----

void store_table_index(FILE *file, const char *const *table, int count, const char *text) {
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
  store_string_field(file, o.label);
}

void store_item_list(FILE *file, const EntityRec *head) {
  store_int_field(file, static_cast<int32_t>(kBlockObjectList));
  store_int_field(file, list_length(head));
  for (; head != nullptr; head = head->next) store_item_record(file, head);
}

void store_item_index(FILE *file, const EntityRec *list, const EntityRec *item) {
  store_int_field(file, index_in_list(list, item));
}

void store_creature_record(FILE *file, const EntityRec *creature) {
  store_int_field(file, static_cast<int32_t>(kBlockCreature));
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
  for (const GridPos &exit : room.exits) store_coord_field(file, exit);
}

void store_room_array(FILE *file, const RoomRec *rooms, int count) {
  store_int_field(file, count);
  for (int i = 0; i < count; i++) store_room_record(file, rooms[i]);
}

void store_room_index(FILE *file, const RoomRec *room) {
  int32_t index = -1;
  for (int i = 0; i < kRoomCount; i++)
    if (room == &room_table[i]) index = i;
  store_int_field(file, index);
}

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
  for (auto &column : level_map)
    for (const MapCellRec &cell : column) {
      store_int_field(file, cell.glyph);
      store_int_field(file, static_cast<int32_t>(cell.flags));
      store_monster_index(file, cell.monster);
    }
}

void store_window_block(FILE *file, WINDOW *win) {
  int lines = win != nullptr ? getmaxy(win) : 0;
  int cols = win != nullptr ? getmaxx(win) : 0;
  store_int_field(file, static_cast<int32_t>(kBlockScreen));
  store_int_field(file, lines);
  store_int_field(file, cols);
  for (int y = 0; y < lines; y++)
    for (int x = 0; x < cols; x++) store_int_field(file, static_cast<int32_t>(mvwinch(win, y, x)));
}

void store_stone_index(FILE *file) {
  const char *names[kStoneCount];
  for (int i = 0; i < kStoneCount; i++) names[i] = stone_pool[i].name;
  for (const char *stone : ring_stones) store_table_index(file, names, kStoneCount, stone);
}

void store_stick_materials(FILE *file) {
  for (int k = 0; k < kStickKinds; k++) {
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
    check(within(value, -kMaxSavedNumber, kMaxSavedNumber));
  if (stream_error == 0) *out = stats;
}

void load_item_record(FILE *file, EntityRec *out) {
  expect_marker(file, kBlockObject);
  ObjectView &o = out->o;
  o.item_class = read_int_field(file);
  o.pos = read_coord(file);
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
  check(is_item_class(o.item_class));
  int rows = kind_rows(o.item_class);
  check(rows < 0 || (o.kind >= 0 && o.kind < rows));
  check(o.launcher >= -1 && o.launcher < kWeaponKinds);
  check(within(o.count, 0, kMaxSavedStack));
  check(within(o.hit_bonus, -kMaxSavedNumber, kMaxSavedNumber));
  check(within(o.damage_bonus, -kMaxSavedNumber, kMaxSavedNumber));
  check(within(o.armour, -kMaxSavedAmount, kMaxSavedAmount));
  load_string_field(file, &o.label);
}

void load_item_list(FILE *file, EntityRec **head, int32_t maximum) {
  expect_marker(file, kBlockObjectList);
  int32_t count = read_int_field(file);
  if (stream_error != 0) return;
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
    rec->prev = prev;
    *tail = rec;
    tail = &rec->next;
    prev = rec;
    load_item_record(file, rec);
  }
}

bool load_creature_record(FILE *file, EntityRec *out, GoalRef *goal) {
  expect_marker(file, kBlockCreature);
  int32_t present = read_int_field(file);
  if (stream_error != 0) return false;
  if (present != 1) {
    check(present == 0);
    return false;
  }
  CreatureView &c = out->c;
  c.pos = read_coord(file);
  c.turn = read_int_field(file);
  c.type = read_int_field(file);
  c.disguise = read_int_field(file);
  c.glyph_under = read_int_field(file);
  goal->kind = read_int_field(file);
  goal->index = read_int_field(file);
  c.flags = static_cast<uint32_t>(read_int_field(file));
  load_stats_block(file, &c.stats);
  int32_t room = read_int_field(file);
  if (stream_error != 0) return true;
  check(in_play_area(c.pos));
  // Shown and compared as characters.
  check(within(c.disguise, 0, 255) && within(c.glyph_under, 0, 255));
  switch (goal->kind) {
    case 0:
      check(goal->index == 0 || goal->index == 1);
      break;
    case 1:
    case 2:
      check(goal->index >= 0);
      break;
    case 3:
      check(goal->index >= 0 && goal->index < kRoomCount);
      break;
    default:
      mark_stream_bad();
  }
  check(room >= -1 && room < kRoomCount);
  if (stream_error != 0) return true;
  c.goal = nullptr;
  c.goal_index = -1;
  c.room = room >= 0 ? &room_table[room] : nullptr;
  c.pack = nullptr;
  // A monster may gather what lies on its level; the hero's pack has its letters.
  load_item_list(file, &c.pack, c.type == '@' ? kMaxSavedPack : kMaxSavedObjects);
  return true;
}

void load_room_record(FILE *file, RoomRec *out) {
  RoomRec room{};
  room.pos = read_coord(file);
  room.size = read_coord(file);
  room.gold_spot = read_coord(file);
  room.gold_value = read_int_field(file);
  room.flags = static_cast<uint32_t>(read_int_field(file));
  room.exit_count = read_int_field(file);
  for (GridPos &exit : room.exits) exit = read_coord(file);
  if (stream_error != 0) return;
  check(on_map(room.pos) && on_map(room.gold_spot));
  check(room.size.x >= -kMapWidth && room.size.x <= kMapWidth && room.size.y >= -kMapHeight &&
        room.size.y <= kMapHeight);
  // Summed only once the size is known to be small.
  if (stream_error == 0 && room.size.x > 0 && room.size.y > 0)
    check(room.pos.x + room.size.x <= kMapWidth && room.pos.y + room.size.y <= kMapHeight);
  check(room.exit_count >= 0 && room.exit_count <= kMaxExits);
  for (int i = 0; i < room.exit_count && i < kMaxExits; i++) check(on_map(room.exits[i]));
  if (stream_error == 0) *out = room;
}

void load_room_array(FILE *file, RoomRec *rooms, int32_t count) {
  expect_int_field(file, count);
  for (int32_t i = 0; i < count && stream_error == 0; i++) load_room_record(file, &rooms[i]);
}

void load_kind_table(FILE *file, ItemKind *table, int32_t count) {
  expect_marker(file, kBlockKindTable);
  expect_int_field(file, count);
  for (int32_t i = 0; i < count && stream_error == 0; i++) {
    table[i].probability = read_int_field(file);
    table[i].worth = read_int_field(file);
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
    check(phase >= PHASE_FREE && phase <= PHASE_AFTER);
    check(turns <= kMaxSavedNumber);
    TimedRoutine routine = timer_routine_for_code(code);
    if (routine == nullptr || phase == PHASE_FREE)
      slots[i] = TimerSlot{};
    else
      slots[i] = TimerSlot{phase, routine, argument, turns};
  }
}

void load_pack_letters(FILE *file, int32_t *letters) {
  expect_int_field(file, kPackLetters);
  for (int i = 0; i < kPackLetters; i++) letters[i] = read_int_field(file);
}

void free_object_records(EntityRec *head) {
  while (head != nullptr) {
    EntityRec *next = head->next;
    free(head->o.label);
    free(head);
    head = next;
  }
}

void free_creature_records(EntityRec *head) {
  while (head != nullptr) {
    EntityRec *next = head->next;
    free_object_records(head->c.pack);
    free(head);
    head = next;
  }
}

// ---- the whole game ----

namespace {

// Everything a save file holds, read before any of it becomes the game.
struct SavedGame {
  int32_t no_score, seen_stairs, amulet;
  int32_t flush, jump, pass_go, see_floor, terse, tombstone;
  int32_t pack_used[kPackLetters];
  char last_message[kSavedTextBlock];
  char player_name[kSavedTextBlock];
  char fruit[kSavedTextBlock];
  const char *potion_colours[kPotionKinds];
  const char *ring_stones[kRingKinds];
  char *scroll_titles[kScrollKinds];
  const char *stick_materials[kStickKinds];
  const char *stick_types[kStickKinds];
  int32_t listed_count, trap_count, hunger_state, pack_count, inventory_style, depth, max_depth,
      levels_without_food, food_left, last_purse, no_move, purse, quiet, flytrap_hits;
  uint32_t seed;
  GridPos stairs;
  EntityRec hero;
  GoalRef hero_goal;
  int32_t equipment[4];  // armour, left ring, right ring, weapon
  EntityRec *objects;
  EntityRec *monsters;
  std::vector<GoalRef> monster_goals;
  MapCellRec map[kMapWidth][kMapHeight];
  StatBlock max_stats;
  RoomRec rooms[kRoomCount];
  RoomRec passages[kPassageCount];
  StatBlock monster_kinds[kMonsterKinds];
  ItemKind class_rows[kClassKinds], armour_rows[kArmourKinds], potion_rows[kPotionKinds],
      ring_rows[kRingKinds], scroll_rows[kScrollKinds], weapon_rows[kWeaponRows],
      stick_rows[kStickKinds];
  TimerSlot timers[kTimerSlots];
  int32_t wander_between, next_group;
  int32_t screen_lines, screen_cols;
  std::vector<int32_t> screen;
};

// The item-kind tables in file order, each with its row in SavedGame.
template <typename F>
void for_each_kind_table(SavedGame *saved, F f) {
  f(class_kinds, saved->class_rows, kClassKinds);
  f(armour_kinds, saved->armour_rows, kArmourKinds);
  f(potion_kinds, saved->potion_rows, kPotionKinds);
  f(ring_kinds, saved->ring_rows, kRingKinds);
  f(scroll_kinds, saved->scroll_rows, kScrollKinds);
  f(weapon_kinds, saved->weapon_rows, kWeaponRows);
  f(stick_kinds, saved->stick_rows, kStickKinds);
}

void store_text_block(FILE *file, const char *text, size_t size) {
  char block[kSavedTextBlock] = {};
  memcpy(block, text, size < sizeof block ? size : sizeof block);
  block[sizeof block - 1] = '\0';
  store_char_block(file, block, kSavedTextBlock);
}

// Reads a table index of 0..count-1 and gives that entry.
const char *read_table_entry(FILE *file, const char *const *table, int count) {
  int32_t index = read_int_field(file);
  if (stream_error != 0) return nullptr;
  if (index < 0 || index >= count) {
    mark_stream_bad();
    return nullptr;
  }
  return table[index];
}

void load_monster_list(FILE *file, SavedGame *saved) {
  expect_marker(file, kBlockMonsterList);
  int32_t count = read_int_field(file);
  if (stream_error != 0) return;
  if (count < 0 || count > kMaxSavedObjects) return mark_stream_bad();
  EntityRec **tail = &saved->monsters;
  EntityRec *prev = nullptr;
  for (int32_t i = 0; i < count && stream_error == 0; i++) {
    EntityRec *monster = alloc_counted();
    if (monster == nullptr) {
      stream_error = kStreamNoMemory;
      return;
    }
    monster->prev = prev;
    *tail = monster;
    tail = &monster->next;
    prev = monster;
    GoalRef goal{};
    if (!load_creature_record(file, monster, &goal)) mark_stream_bad();
    // A monster shows its letter or, disguised, an object's character.
    if (stream_error == 0)
      check(monster->c.type >= 'A' && monster->c.type <= 'Z' && monster->c.disguise > ' ' &&
            monster->c.disguise < 127);
    saved->monster_goals.push_back(goal);
  }
}

void load_level_map(FILE *file, SavedGame *saved) {
  int monsters = list_length(saved->monsters);
  for (auto &column : saved->map)
    for (MapCellRec &cell : column) {
      cell.glyph = read_int_field(file);
      cell.flags = static_cast<uint32_t>(read_int_field(file));
      int32_t ref = read_int_field(file);
      if (stream_error != 0) return;
      check(cell.glyph >= ' ' && cell.glyph < 127);
      check((cell.flags & CELL_PASSAGE_NUMBER) < kPassageCount);
      check(ref >= -1 && ref < monsters);
      cell.monster = nullptr;
    }
}

void load_window_block(FILE *file, SavedGame *saved) {
  expect_marker(file, kBlockScreen);
  saved->screen_lines = read_int_field(file);
  saved->screen_cols = read_int_field(file);
  if (stream_error != 0) return;
  if (saved->screen_lines < 0 || saved->screen_lines > kMaxSavedScreen || saved->screen_cols < 0 ||
      saved->screen_cols > kMaxSavedScreen)
    return mark_stream_bad();
  size_t cells = static_cast<size_t>(saved->screen_lines) * static_cast<size_t>(saved->screen_cols);
  saved->screen.resize(cells);
  for (size_t i = 0; i < cells && stream_error == 0; i++) saved->screen[i] = read_int_field(file);
}

// The position a stored goal names, once the lists are read; null for none.
GridPos *resolve_goal(const GoalRef &goal, SavedGame *saved) {
  switch (goal.kind) {
    case 0:
      return goal.index == 1 ? &hero.c.pos : nullptr;
    case 1: {
      EntityRec *monster = nth_record(saved->monsters, goal.index);
      check(monster != nullptr);
      return monster != nullptr ? &monster->c.pos : nullptr;
    }
    case 2: {
      EntityRec *object = nth_record(saved->objects, goal.index);
      check(object != nullptr);
      return object != nullptr ? &object->o.pos : nullptr;
    }
    case 3:
      return &room_table[goal.index].gold_spot;
    default:
      return nullptr;
  }
}

// The checks that need the whole file: equipment, goals, the places of the
// creatures and floor objects, the counters.
void check_whole_game(SavedGame *saved) {
  EntityRec *pack = saved->hero.c.pack;
  int pack_items = list_length(pack);
  // The pack's count is what it holds: a stack of one group counts once, any
  // other stack by its count. Play adds to it and takes from it from there on.
  int64_t held = 0;
  for (EntityRec *item = pack; item != nullptr; item = item->next) {
    check(item->o.pack_letter >= 'a' && item->o.pack_letter < 'a' + kPackLetters);
    check(stack_is_sound(item->o, true));
    held += item->o.group != 0 ? 1 : item->o.count;
  }
  check(held == saved->pack_count);
  for (EntityRec *o = saved->objects; o != nullptr; o = o->next) check(stack_is_sound(o->o, false));
  for (EntityRec *m = saved->monsters; m != nullptr; m = m->next)
    for (EntityRec *o = m->c.pack; o != nullptr; o = o->next) check(stack_is_sound(o->o, false));
  static const int wanted_class[4] = {']', '=', '=', 0};
  EntityRec *used[4] = {};
  for (int i = 0; i < 4; i++) {
    int32_t ref = saved->equipment[i];
    check(ref >= -1 && ref < pack_items);
    used[i] = nth_record(pack, ref);
    if (used[i] == nullptr) continue;
    if (wanted_class[i] != 0)
      check(used[i]->o.item_class == wanted_class[i]);
    else
      check(used[i]->o.item_class != ']');
    for (int j = 0; j < i; j++) check(used[j] != used[i]);
  }
  check(saved->hero.c.type == '@');
  for (EntityRec *o = saved->objects; o != nullptr; o = o->next) check(in_play_area(o->o.pos));
  check(in_play_area(saved->stairs));
  check(saved->depth >= 1 && saved->max_depth >= saved->depth &&
        saved->max_depth <= kMaxSavedDepth);
  check(within(saved->purse, 0, kMaxSavedAmount) &&
        within(saved->food_left, -kMaxSavedNumber, kMaxSavedNumber));
  for (int32_t counter :
       {saved->quiet, saved->wander_between, saved->next_group, saved->levels_without_food,
        saved->no_move, saved->flytrap_hits, saved->trap_count, saved->listed_count})
    check(within(counter, 0, kMaxSavedNumber));
  check(saved->hunger_state >= 0 && saved->hunger_state <= 3);
  check(saved->inventory_style >= 0 && saved->inventory_style <= 2);
  check(saved->pack_count >= 0 && saved->pack_count <= kPackLetters);
  for (int32_t flag : {saved->flush, saved->jump, saved->pass_go, saved->see_floor, saved->terse,
                       saved->tombstone})
    check(flag == 0 || flag == 1);
  if (stream_error != 0) return;
  saved->hero.c.goal = resolve_goal(saved->hero_goal, saved);
  size_t i = 0;
  for (EntityRec *m = saved->monsters; m != nullptr; m = m->next, i++)
    m->c.goal = resolve_goal(saved->monster_goals[i], saved);
}

void read_saved_game(FILE *file, SavedGame *saved) {
  for (int32_t *flag :
       {&saved->no_score, &saved->seen_stairs, &saved->amulet, &saved->flush, &saved->jump,
        &saved->pass_go, &saved->see_floor, &saved->terse, &saved->tombstone})
    load_int_field(file, flag);
  load_pack_letters(file, saved->pack_used);
  // The path the game is restored from is the one it saves to next.
  char discarded_path[kSavedTextBlock];
  expect_int_field(file, kSavedTextBlock);
  read_scrambled_bytes(discarded_path, sizeof discarded_path, file);
  load_text_block(file, saved->last_message, kSavedTextBlock);
  for (const char *&colour : saved->potion_colours)
    colour = read_table_entry(file, colour_pool, kColourCount);
  const char *stones[kStoneCount];
  for (int i = 0; i < kStoneCount; i++) stones[i] = stone_pool[i].name;
  for (const char *&stone : saved->ring_stones) stone = read_table_entry(file, stones, kStoneCount);
  for (char *&title : saved->scroll_titles) {
    load_string_field(file, &title);
    if (stream_error == 0) check(title != nullptr);
  }
  load_text_block(file, saved->player_name, kSavedTextBlock);
  for (int k = 0; k < kStickKinds; k++) {
    int32_t wand = read_int_field(file);
    if (stream_error != 0) break;
    if (wand != 0 && wand != 1) {
      mark_stream_bad();
      break;
    }
    saved->stick_types[k] = wand ? "wand" : "staff";
    saved->stick_materials[k] = wand ? read_table_entry(file, metal_pool, kMetalCount)
                                     : read_table_entry(file, wood_pool, kWoodCount);
  }
  load_text_block(file, saved->fruit, kSavedTextBlock);
  for (int32_t *counter :
       {&saved->listed_count, &saved->trap_count, &saved->hunger_state, &saved->pack_count,
        &saved->inventory_style, &saved->depth, &saved->max_depth, &saved->levels_without_food,
        &saved->food_left, &saved->last_purse, &saved->no_move, &saved->purse, &saved->quiet,
        &saved->flytrap_hits})
    load_int_field(file, counter);
  saved->seed = static_cast<uint32_t>(read_int_field(file));
  GridPos stairs = read_coord(file);
  if (stream_error == 0) saved->stairs = stairs;
  if (!load_creature_record(file, &saved->hero, &saved->hero_goal)) mark_stream_bad();
  for (int32_t &ref : saved->equipment) load_int_field(file, &ref);
  load_item_list(file, &saved->objects, kMaxSavedObjects);
  load_monster_list(file, saved);
  load_level_map(file, saved);
  load_stats_block(file, &saved->max_stats);
  load_room_array(file, saved->rooms, kRoomCount);
  load_room_array(file, saved->passages, kPassageCount);
  expect_marker(file, kBlockMonsterKinds);
  expect_int_field(file, kMonsterKinds);
  for (int i = 0; i < kMonsterKinds && stream_error == 0; i++)
    load_stats_block(file, &saved->monster_kinds[i]);
  for_each_kind_table(
      saved, [file](ItemKind *, ItemKind *rows, int count) { load_kind_table(file, rows, count); });
  load_timer_block(file, saved->timers);
  load_int_field(file, &saved->wander_between);
  load_int_field(file, &saved->next_group);
  load_window_block(file, saved);
  if (stream_error == 0) check_whole_game(saved);
}

// Frees what a read that failed had made.
void discard_saved_game(SavedGame *saved) {
  free_object_records(saved->hero.c.pack);
  free_object_records(saved->objects);
  free_creature_records(saved->monsters);
  for (char *title : saved->scroll_titles) free(title);
  for_each_kind_table(saved, [](ItemKind *, ItemKind *rows, int count) {
    for (int i = 0; i < count; i++) free(rows[i].called);
  });
}

// Copies a terminated text, cut to fit `size` bytes.
void copy_text(char *destination, size_t size, const char *source) {
  size_t n = strnlen(source, size - 1);
  memcpy(destination, source, n);
  destination[n] = '\0';
}

// Makes the saved game the current one.
void commit_saved_game(SavedGame *saved) {
  free_creature_records(monster_list);
  free_object_records(level_objects);
  free_object_records(hero.c.pack);

  no_score = saved->no_score;
  seen_stairs = saved->seen_stairs;
  amulet = saved->amulet;
  fight_flush = saved->flush;
  jump = saved->jump;
  pass_go = saved->pass_go;
  see_floor = saved->see_floor;
  terse = saved->terse;
  tombstone = saved->tombstone;
  for (int i = 0; i < kPackLetters; i++) pack_used[i] = saved->pack_used[i];
  copy_text(last_message, sizeof last_message, saved->last_message);
  for (int k = 0; k < kPotionKinds; k++) potion_colours[k] = saved->potion_colours[k];
  for (int k = 0; k < kRingKinds; k++) ring_stones[k] = saved->ring_stones[k];
  for (int k = 0; k < kScrollKinds; k++) {
    free(scroll_titles[k]);
    scroll_titles[k] = saved->scroll_titles[k];
  }
  copy_text(player_name, sizeof player_name, saved->player_name);
  for (int k = 0; k < kStickKinds; k++) {
    stick_types[k] = saved->stick_types[k];
    stick_materials[k] = saved->stick_materials[k];
  }
  copy_text(fruit, sizeof fruit, saved->fruit);

  listed_count = saved->listed_count;
  trap_count = saved->trap_count;
  hunger_state = saved->hunger_state;
  pack_count = saved->pack_count;
  inventory_style = saved->inventory_style;
  depth = saved->depth;
  max_depth = saved->max_depth;
  levels_without_food = saved->levels_without_food;
  food_left = saved->food_left;
  last_purse = saved->last_purse;
  no_move = saved->no_move;
  purse = saved->purse;
  quiet = saved->quiet;
  flytrap_hits = saved->flytrap_hits;
  seed = saved->seed;
  stairs = saved->stairs;

  hero = saved->hero;
  cur_armor = nth_record(hero.c.pack, saved->equipment[0]);
  cur_ring[0] = nth_record(hero.c.pack, saved->equipment[1]);
  cur_ring[1] = nth_record(hero.c.pack, saved->equipment[2]);
  cur_weapon = nth_record(hero.c.pack, saved->equipment[3]);
  level_objects = saved->objects;
  monster_list = saved->monsters;

  memcpy(level_map, saved->map, sizeof level_map);
  // The map's monsters come from where the monsters stand.
  for (EntityRec *m = monster_list; m != nullptr; m = m->next) {
    MapCellRec &cell = cell_at(m->c.pos);
    if (cell.monster == nullptr) cell.monster = m;
  }
  max_stats = saved->max_stats;
  memcpy(room_table, saved->rooms, sizeof room_table);
  memcpy(passage_table, saved->passages, sizeof passage_table);
  for_each_kind_table(saved, [](ItemKind *live, ItemKind *rows, int count) {
    for (int i = 0; i < count; i++) {
      free(live[i].called);
      live[i].probability = rows[i].probability;
      live[i].worth = rows[i].worth;
      live[i].called = rows[i].called;
      live[i].known = rows[i].known;
    }
  });
  for (int i = 0; i < kMonsterKinds; i++) monster_kind_table[i].stats = saved->monster_kinds[i];
  memcpy(timer_table, saved->timers, sizeof timer_table);
  wander_between = saved->wander_between;
  next_group = saved->next_group;

  if (stdscr != nullptr) {
    for (int y = 0; y < saved->screen_lines; y++)
      for (int x = 0; x < saved->screen_cols; x++)
        if (y < getmaxy(stdscr) && x < getmaxx(stdscr))
          mvwaddch(
              stdscr, y, x,
              static_cast<chtype>(saved->screen[static_cast<size_t>(y) * saved->screen_cols + x]));
  }
  // Rooms are stored as room indexes only; passages come back from the map.
  if (hero.c.room == nullptr) hero.c.room = find_room_at(&hero.c.pos);
  for (EntityRec *m = monster_list; m != nullptr; m = m->next)
    if (m->c.room == nullptr) m->c.room = find_room_at(&m->c.pos);
}

}  // namespace

int store_game_state(FILE *file) {
  stream_error = 0;
  for (int32_t flag :
       {no_score, seen_stairs, amulet, fight_flush != 0 ? 1 : 0, jump != 0 ? 1 : 0,
        pass_go != 0 ? 1 : 0, see_floor != 0 ? 1 : 0, terse != 0 ? 1 : 0, tombstone != 0 ? 1 : 0})
    store_int_field(file, flag);
  store_pack_letters(file);
  store_text_block(file, save_path, sizeof save_path);
  store_text_block(file, last_message, sizeof last_message);
  for (const char *colour : potion_colours)
    store_table_index(file, colour_pool, kColourCount, colour);
  store_stone_index(file);
  for (const char *title : scroll_titles) store_string_field(file, title);
  store_text_block(file, player_name, sizeof player_name);
  store_stick_materials(file);
  store_text_block(file, fruit, sizeof fruit);
  for (int32_t counter :
       {listed_count, trap_count, hunger_state, pack_count, inventory_style, depth, max_depth,
        levels_without_food, food_left, last_purse, no_move, purse, quiet, flytrap_hits})
    store_int_field(file, counter);
  store_int_field(file, static_cast<int32_t>(seed));
  store_coord_field(file, stairs);
  store_creature_record(file, &hero);
  for (const EntityRec *item : {cur_armor, cur_ring[0], cur_ring[1], cur_weapon})
    store_item_index(file, hero.c.pack, item);
  store_item_list(file, level_objects);
  store_monster_list(file, monster_list);
  store_level_map(file);
  store_stats_block(file, max_stats);
  store_room_array(file, room_table, kRoomCount);
  store_room_array(file, passage_table, kPassageCount);
  store_monster_kinds(file);
  store_kind_table(file, class_kinds, kClassKinds);
  store_kind_table(file, armour_kinds, kArmourKinds);
  store_kind_table(file, potion_kinds, kPotionKinds);
  store_kind_table(file, ring_kinds, kRingKinds);
  store_kind_table(file, scroll_kinds, kScrollKinds);
  store_kind_table(file, weapon_kinds, kWeaponRows);
  store_kind_table(file, stick_kinds, kStickKinds);
  store_timer_block(file);
  store_int_field(file, wander_between);
  store_int_field(file, next_group);
  store_window_block(file, stdscr);
  int error = stream_error;
  stream_error = 0;
  return error;
}

int load_game_state(FILE *file) {
  stream_error = 0;
  auto saved = std::make_unique<SavedGame>();
  for_each_kind_table(saved.get(), [](ItemKind *live, ItemKind *rows, int count) {
    for (int i = 0; i < count; i++) rows[i] = ItemKind{live[i].name, 0, 0, nullptr, 0};
  });
  read_saved_game(file, saved.get());
  int error = stream_error;
  stream_error = 0;
  if (error != 0)
    discard_saved_game(saved.get());
  else
    commit_saved_game(saved.get());
  return error;
}
