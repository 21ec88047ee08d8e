// The whole game in the save file's order: writing it, and reading it into
// fresh state that is checked as a whole before it becomes the current game.
#include <chance.h>
#include <curses.h>
#include <files.h>
#include <item_kinds.h>
#include <kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <scrambler.h>
#include <squares.h>
#include <state.h>
#include <state_records.h>
#include <timers.h>
#include <world.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// One size serves the writer and the reader: store_text_block fills a block of this length and
// load_text_block is asked for the same length, so changing it alters the file format.
constexpr int32_t kSavedTextBlock = 1024;  // the name, path, message and fruit blocks

// Everything a save file holds, read before any of it becomes the game.
struct SavedGame {
  int32_t no_score, seen_stairs, amulet;
  int32_t flush, jump, pass_go, see_floor, terse, tombstone;
  // Read straight from the file by load_pack_letters and copied into the live pack_used only at
  // commit.
  int32_t pack_used[kPackLetters];
  char last_message[kSavedTextBlock];
  char player_name[kSavedTextBlock];
  char fruit[kSavedTextBlock];
  // These point into colour_pool, as the stones and stick materials point into their own pools, so
  // discard_saved_game has nothing to free for them.
  const char *potion_colours[kPotionKinds];
  const char *ring_stones[kRingKinds];
  // Unlike the colours and stones, the titles are strings allocated by the read. Commit hands them
  // to the live scroll_titles; discard frees them.
  char *scroll_titles[kScrollKinds];
  const char *stick_materials[kStickKinds];
  const char *stick_types[kStickKinds];
  int32_t listed_count, trap_count, hunger_state, pack_count, inventory_style, depth, max_depth,
      levels_without_food, food_left, last_purse, no_move, purse, quiet, flytrap_hits;
  uint32_t seed;
  GridPos stairs;
  // Held by value, so only the pack hanging from it is a list to free. Commit copies the record
  // into the global hero.
  EntityRec hero;
  GoalRef hero_goal;
  int32_t equipment[4];  // armour, left ring, right ring, weapon
  EntityRec *objects;
  EntityRec *monsters;
  // Runs parallel to the monsters list: entry i belongs to the i-th monster. A goal stays a kind
  // and index until the monster and object lists are both complete, because it may name a record
  // further on in the file.
  GoalRef monster_goals[kMaxSavedObjects];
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
  // Allocated by load_window_block and freed by load_game_state whether the read succeeds or not.
  int32_t *screen;  // screen_lines rows of screen_cols characters
};

// The item-kind tables in file order, each with its row in SavedGame.
template <typename F>
void for_each_kind_table(SavedGame *saved, F f) {
  // This order is part of the file format. store_game_state writes the same seven tables one by
  // one, so a table added or moved here must be added or moved there too.
  f(class_kinds, saved->class_rows, kClassKinds);
  f(armour_kinds, saved->armour_rows, kArmourKinds);
  f(potion_kinds, saved->potion_rows, kPotionKinds);
  f(ring_kinds, saved->ring_rows, kRingKinds);
  f(scroll_kinds, saved->scroll_rows, kScrollKinds);
  f(weapon_kinds, saved->weapon_rows, kWeaponRows);
  f(stick_kinds, saved->stick_rows, kStickKinds);
}

// Here size is the size of the source array, not the length of its text. The smaller of the two
// sizes is copied, so neither array is overrun, and the last byte is forced to zero: a 1024-byte
// source keeps at most 1023 characters.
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
  // The -1 that store_table_index writes for a text it did not find is refused here as well.
  if (index < 0 || index >= count) {
    mark_stream_bad();
    return nullptr;
  }
  return table[index];
}

// Rebuilds the monsters in file order, which matters because stored goals refer to a monster by
// its place in the list. The count is checked before the loop, so monster_goals cannot be overrun.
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
    // The record is linked into the list before it is filled, so if its fields turn out bad
    // discard_saved_game still finds it and frees it with the rest.
    monster->prev = prev;
    *tail = monster;
    tail = &monster->next;
    prev = monster;
    GoalRef goal{};
    // False also means a record marked as absent, which has no place inside a counted list and
    // therefore spoils the file.
    if (!load_creature_record(file, monster, &goal)) mark_stream_bad();
    // A monster shows its letter or, disguised, an object's character.
    if (stream_error == 0)
      check_field(monster->c.type >= 'A' && monster->c.type <= 'Z' && monster->c.disguise > ' ' &&
                  monster->c.disguise < 127);
    saved->monster_goals[i] = goal;
  }
}

// The map comes column by column, each square as three numbers: glyph, flags and the list place of
// its monster. For y = 4 they are fields 12, 13 and 14. The monster list must already be loaded,
// since its length bounds the third number.
void load_level_map(FILE *file, SavedGame *saved) {
  int monsters = list_length(saved->monsters);
  int32_t fields[kMapHeight * 3];
  for (auto &column : saved->map) {
    load_int_fields(file, fields, kMapHeight * 3);
    if (stream_error != 0) return;
    for (int y = 0; y < kMapHeight; y++) {
      MapCellRec &cell = column[y];
      cell.glyph = fields[y * 3];
      cell.flags = static_cast<uint32_t>(fields[y * 3 + 1]);
      int32_t ref = fields[y * 3 + 2];
      check_field(cell.glyph >= ' ' && cell.glyph < 127);
      check_field((cell.flags & CELL_PASSAGE_NUMBER) < kPassageCount);
      check_field(ref >= -1 && ref < monsters);
      // The stored monster number is only checked for range and then dropped. commit_saved_game
      // fills the pointer from the positions of the monsters, so map and list cannot disagree
      // about where a monster stands.
      cell.monster = nullptr;
    }
  }
}

void load_window_block(FILE *file, SavedGame *saved) {
  expect_marker(file, kBlockScreen);
  saved->screen_lines = read_int_field(file);
  saved->screen_cols = read_int_field(file);
  if (stream_error != 0) return;
  // Both sizes are bounded before they are multiplied, which keeps the allocation below to a known
  // limit. Zero is accepted, as store_window_block writes 0 by 0 when there is no window.
  if (saved->screen_lines < 0 || saved->screen_lines > kMaxSavedScreen || saved->screen_cols < 0 ||
      saved->screen_cols > kMaxSavedScreen)
    return mark_stream_bad();
  size_t cells = static_cast<size_t>(saved->screen_lines) * static_cast<size_t>(saved->screen_cols);
  // The extra byte keeps the request above zero for an empty screen. malloc(0) may return null,
  // which would be taken for a lack of memory.
  saved->screen = static_cast<int32_t *>(malloc(cells * sizeof(int32_t) + 1));
  if (saved->screen == nullptr) {
    stream_error = kStreamNoMemory;
    return;
  }
  load_int_fields(file, saved->screen, cells);
}

// The position a stored goal names, once the lists are read; null for none.
GridPos *resolve_goal(const GoalRef &goal, SavedGame *saved) {
  // Turns the pair written by store_goal back into an address. The results for the hero and for a
  // room's gold lie in the live globals, whose contents are replaced only at commit; those for
  // monsters and objects lie in the new records, which commit takes over without moving them.
  switch (goal.kind) {
    case 0:
      // Index 1 stands for the hero and index 0 for no goal.
      return goal.index == 1 ? &hero.c.pos : nullptr;
    case 1: {
      EntityRec *monster = nth_record(saved->monsters, goal.index);
      check_field(monster != nullptr);
      return monster != nullptr ? &monster->c.pos : nullptr;
    }
    case 2: {
      EntityRec *object = nth_record(saved->objects, goal.index);
      check_field(object != nullptr);
      return object != nullptr ? &object->o.pos : nullptr;
    }
    case 3:
      // No check is needed here, because load_creature_record has already held the index of this
      // kind below kRoomCount.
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
  // As an example, a stack of 3 potions with group 0, a quiver of 20 missiles sharing one nonzero
  // group and a single suit of armour give 3 + 1 + 1 = 5, and the stored pack count must then be
  // 5.
  for (EntityRec *item = pack; item != nullptr; item = item->next) {
    check_field(item->o.pack_letter >= 'a' && item->o.pack_letter < 'a' + kPackLetters);
    check_field(stack_is_sound(item->o, true));
    held += item->o.group != 0 ? 1 : item->o.count;
  }
  check_field(held == saved->pack_count);
  for (EntityRec *o = saved->objects; o != nullptr; o = o->next)
    check_field(stack_is_sound(o->o, false));
  for (EntityRec *m = saved->monsters; m != nullptr; m = m->next)
    for (EntityRec *o = m->c.pack; o != nullptr; o = o->next)
      check_field(stack_is_sound(o->o, false));
  // Armour must be of class ']' and both rings of class '='. The 0 for the weapon means that
  // whatever is not armour will do.
  static const int wanted_class[4] = {']', '=', '=', 0};
  EntityRec *used[4] = {};
  for (int i = 0; i < 4; i++) {
    int32_t ref = saved->equipment[i];
    // A reference of -1 means nothing is worn in that place. One outside the range marks the
    // stream bad, and nth_record then yields null, so the loop can go on without touching a
    // missing record.
    check_field(ref >= -1 && ref < pack_items);
    used[i] = nth_record(pack, ref);
    if (used[i] == nullptr) continue;
    if (wanted_class[i] != 0)
      check_field(used[i]->o.item_class == wanted_class[i]);
    else
      check_field(used[i]->o.item_class != ']');
    // One item may fill one place only: the same ring on both hands, or a ring also held as the
    // weapon, is refused. Empty places were skipped above, so two of them do not count as a clash.
    for (int j = 0; j < i; j++) check_field(used[j] != used[i]);
  }
  check_field(saved->hero.c.type == '@');
  for (EntityRec *o = saved->objects; o != nullptr; o = o->next)
    check_field(in_play_area(o->o.pos));
  check_field(in_play_area(saved->stairs));
  // With depth 5 and max_depth 8 this holds; with depth 8 and max_depth 5 it fails, since the
  // deepest level reached cannot lie above the present one.
  check_field(saved->depth >= 1 && saved->max_depth >= saved->depth &&
              saved->max_depth <= kMaxSavedDepth);
  // The purse may not be negative, but the food counter may, so its range reaches below zero.
  check_field(in_range(saved->purse, 0, kMaxSavedAmount) &&
              in_range(saved->food_left, -kMaxSavedNumber, kMaxSavedNumber));
  for (int32_t counter :
       {saved->quiet, saved->wander_between, saved->next_group, saved->levels_without_food,
        saved->no_move, saved->flytrap_hits, saved->trap_count, saved->listed_count})
    check_field(in_range(counter, 0, kMaxSavedNumber));
  check_field(saved->hunger_state >= 0 && saved->hunger_state <= 3);
  check_field(saved->inventory_style >= 0 && saved->inventory_style <= 2);
  check_field(saved->pack_count >= 0 && saved->pack_count <= kPackLetters);
  // store_game_state reduces these options to 0 or 1 when it writes them, so another value cannot
  // come from a sound save.
  for (int32_t flag : {saved->flush, saved->jump, saved->pass_go, saved->see_floor, saved->terse,
                       saved->tombstone})
    check_field(flag == 0 || flag == 1);
  // Goals are turned into addresses only when the earlier checks have passed. resolve_goal can
  // still mark the stream bad for an index past the end of its list, and load_game_state sees that
  // because it reads the error after this returns.
  if (stream_error != 0) return;
  saved->hero.c.goal = resolve_goal(saved->hero_goal, saved);
  size_t i = 0;
  for (EntityRec *m = saved->monsters; m != nullptr; m = m->next, i++)
    m->c.goal = resolve_goal(saved->monster_goals[i], saved);
}

// Reads the fields in exactly the order store_game_state writes them; a field added to one must be
// added at the same place in the other. The lists come before the map and the whole-game checks,
// which depend on them.
void read_saved_game(FILE *file, SavedGame *saved) {
  for (int32_t *flag :
       {&saved->no_score, &saved->seen_stairs, &saved->amulet, &saved->flush, &saved->jump,
        &saved->pass_go, &saved->see_floor, &saved->terse, &saved->tombstone})
    load_int_field(file, flag);
  load_pack_letters(file, saved->pack_used);
  // The path the game is restored from is the one it saves to next.
  char discarded_path[kSavedTextBlock];
  // The stored path is not used, but its length and its bytes must still be consumed so that the
  // next field is read from the right place.
  expect_int_field(file, kSavedTextBlock);
  read_scrambled_bytes(discarded_path, sizeof discarded_path, file);
  load_text_block(file, saved->last_message, kSavedTextBlock);
  for (const char *&colour : saved->potion_colours)
    colour = read_table_entry(file, colour_pool, kColourCount);
  // The stone pool holds more than a name per entry, while read_table_entry wants a plain array of
  // names, so one is built here just as store_stone_index does for writing.
  const char *stones[kStoneCount];
  for (int i = 0; i < kStoneCount; i++) stones[i] = stone_pool[i].name;
  for (const char *&stone : saved->ring_stones) stone = read_table_entry(file, stones, kStoneCount);
  for (char *&title : saved->scroll_titles) {
    load_string_field(file, &title);
    if (stream_error == 0) check_field(title != nullptr);
  }
  load_text_block(file, saved->player_name, kSavedTextBlock);
  for (int k = 0; k < kStickKinds; k++) {
    int32_t wand = read_int_field(file);
    if (stream_error != 0) break;
    // The flag must be known to be 0 or 1 before it picks a pool, because the index that follows
    // means wood for 0 and metal for 1.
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
  // The seed travels as a signed field and is cast back, which keeps its bits: 4294967295 is
  // stored as -1 and returns as 4294967295.
  saved->seed = static_cast<uint32_t>(read_int_field(file));
  GridPos stairs = read_coord_field(file);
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
  // This relies on load_game_state having cleared the whole structure: what the read did not reach
  // is still null, and both the list walks and free accept null.
  free_object_records(saved->hero.c.pack);
  free_object_records(saved->objects);
  free_creature_records(saved->monsters);
  for (char *title : saved->scroll_titles) free(title);
  for_each_kind_table(saved, [](ItemKind *, ItemKind *rows, int count) {
    for (int i = 0; i < count; i++) free(rows[i].called);
  });
}

// Copies a terminated text of the save file, cut to fit `size` bytes, through
// the printable rule: what a file brings never reaches the terminal raw.
void copy_text(char *destination, size_t size, const char *source) {
  copy_printable_text(destination, source, size, size - 1);
}

// Makes the saved game the current one.
void commit_saved_game(SavedGame *saved) {
  // The old records go before the globals that lead to them are overwritten. From here on there is
  // no way back to the old game, so this may run only after a read that ended without an error.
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
    // The old title was allocated and is released before the new one takes its place. The new
    // string then belongs to the live table, and load_game_state must not free it.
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

  // Goals that name the hero already point at this global, so copying the record into it makes
  // them right without further work.
  hero = saved->hero;
  // The stored places in the pack become pointers again. A reference of -1 gives null, and the
  // four lines follow the order in which store_game_state writes the equipment.
  cur_armor = nth_record(hero.c.pack, saved->equipment[0]);
  cur_ring[0] = nth_record(hero.c.pack, saved->equipment[1]);
  cur_ring[1] = nth_record(hero.c.pack, saved->equipment[2]);
  cur_weapon = nth_record(hero.c.pack, saved->equipment[3]);
  level_objects = saved->objects;
  monster_list = saved->monsters;

  // The copied squares have no monster yet, since load_level_map set those pointers to null; the
  // loop that follows fills them. If two monsters share a square, the first in the list is kept.
  memcpy(level_map, saved->map, sizeof level_map);
  // The map's monsters come from where the monsters stand.
  for (EntityRec *m = monster_list; m != nullptr; m = m->next) {
    MapCellRec &cell = cell_at(m->c.pos);
    if (cell.monster == nullptr) cell.monster = m;
  }
  max_stats = saved->max_stats;
  // The rooms are copied over the existing array, so the room and gold addresses already taken
  // from room_table stay valid and now show the loaded values.
  memcpy(room_table, saved->rooms, sizeof room_table);
  memcpy(passage_table, saved->passages, sizeof passage_table);
  for_each_kind_table(saved, [](ItemKind *live, ItemKind *rows, int count) {
    for (int i = 0; i < count; i++) {
      // The name of the kind is left alone because the file does not hold it. The player's own
      // label is allocated, so the old one is freed and the new one changes owner.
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

  // Without a curses screen the saved picture is skipped. With one, squares beyond the present
  // window are left out: a saved 24 by 80 screen shows its upper left 20 by 60 in a window of that
  // size. In an 80-column picture row 2, column 5 is entry 2 * 80 + 5 = 165.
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

// The order of the calls below is the file format, and read_saved_game mirrors it. The error is
// looked at once, at the end, so the caller must check the result before relying on the file.
int store_game_state(FILE *file) {
  stream_error = 0;
  // The six options are reduced to 0 or 1 because check_whole_game refuses other values on
  // reading.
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
  // Equipment is stored as places in the hero's pack, with -1 for an empty hand or no armour. The
  // pack itself has just been written as part of the hero's record.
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
  // The memory must start out zeroed: discard_saved_game frees the lists, titles and labels it
  // finds, and a read may stop before it has set them.
  SavedGame *saved = static_cast<SavedGame *>(calloc(1, sizeof(SavedGame)));
  if (saved == nullptr) return kStreamNoMemory;
  for_each_kind_table(saved, [](ItemKind *live, ItemKind *rows, int count) {
    // The names are taken from the live tables, as the file carries only the changing columns. The
    // null label keeps a later free harmless for rows that were not read.
    for (int i = 0; i < count; i++) rows[i] = ItemKind{live[i].name, 0, 0, nullptr, 0};
  });
  read_saved_game(file, saved);
  // The error is kept before the flag is cleared, and it alone decides between the two outcomes:
  // the current game is either replaced as a whole or left as it was.
  int error = stream_error;
  stream_error = 0;
  if (error != 0)
    discard_saved_game(saved);
  else
    commit_saved_game(saved);
  // After a commit the records and strings belong to the game, so only the screen copy and the
  // structure itself are released here.
  free(saved->screen);
  free(saved);
  return error;
}
