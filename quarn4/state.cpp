// The whole game in the save file's order: writing it, and reading it into
// fresh state that is checked as a whole before it becomes the current game.
#include <curses.h>
#include <daemons.h>
#include <files.h>
#include <item_kinds.h>
#include <levels.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <platform/cells.h>
#include <potions.h>
#include <scrambler.h>
#include <squares.h>
#include <state.h>
#include <state_records.h>
#include <text.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Writes the running game to a stream as one fixed sequence of fields and reads the same sequence
// back. Loading works on a zeroed SavedGame held apart from the live globals: defaults go in
// first, then the fields, then checks that need several parts at once. A good result is copied
// over the globals and its lists change owner; a bad one is freed. The stream's fault state,
// shared with the record readers, carries failure between steps. The store order and the read
// order must change together.
constexpr int kFlagCount = 15;    // the 16th flag of the file is always 0
// The position of hero_running in kFlags, counted from 0. It has to move when a flag is added or
// removed ahead of it, or the run key check reads another flag.
constexpr int kRunningFlag = 11;  // hero_running among them
constexpr int kCounterCount = 17;
constexpr int kEquipment = 4;  // armour, weapon, left ring, right ring
// Counts the terminator, so a release text has at most 15 characters.
constexpr size_t kReleaseSize = 16;
constexpr int kHighestHeroLevel = 21;
// 65536, the deepest level number a file may carry.
constexpr int32_t kMaxSavedDepth = 1 << 16;
// 16777216. The food clock may run as far below zero as above it; the other numbers held to this
// bound start at 0.
constexpr int32_t kMaxSavedNumber = 1 << 24;  // a counter, the purse or the food clock
constexpr int kHungerHighest = 3;
// The pack count may be negative in a file. The floor allows kMaxSavedPack items of 255 each, the
// largest count one byte can hold.
constexpr int32_t kLowestPackCount = -kMaxSavedPack * 255;

// The flags of the first item, in file order.
uint8_t *const kFlags[kFlagCount] = {
    &after,           &no_score,     &has_amulet,        &askme, &door_stop,
    &flush_typeahead, &first_move,   &in_shell,          &jump,  &passgo,
    &playing,         &hero_running, &remember_messages, &step,  &terse,
};

// The counters of the sixth item, in file order.
int32_t *const kCounters[kCounterCount] = {
    &max_depth,    &trap_count,  &start_seed,  &depth,      &purse,
    &stuck_turns,  &no_command,  &pack_count,  &last_purse, &levels_without_food,
    &repeat_count, &fungus_hold, &quiet_turns, &food_left,  &next_group,
    &hunger_state, &seed,
};
// Names the places of kCounters and so must keep its order: kDepth is 3 and kCounters[3] is
// &depth. An entry added to one belongs at the same place in the other, with kCounterCount raised.
enum Counter {
  kMaxDepth,
  kTrapCount,
  kStartSeed,
  kDepth,
  kPurse,
  kStuckTurns,
  kNoCommand,
  kPackCount,
  kLastPurse,
  kLevelsWithoutFood,
  kRepeatCount,
  kFungusHold,
  kQuietTurns,
  kFoodLeft,
  kNextGroup,
  kHungerState,
  kSeed,
};

// The running sums and worths of one item-kind table.
struct KindRows {
  // Sized for the longest of the tables; a shorter one uses only its first kKindTableRows entries.
  uint8_t odds[kMostKinds];
  int16_t worths[kMostKinds];
};
// The arrays below run in parallel: index t means the same table in each, and it is also the order
// of the tables in the file.
constexpr int kKindTables = 5;
constexpr int kKindTableRows[kKindTables] = {kItemClasses, kScrollKinds, kPotionKinds, kRingKinds,
                                             kStickKinds};
const ItemKind *const kKindSources[kKindTables] = {
    item_class_table, scroll_kind_table, potion_kind_table, ring_kind_table, stick_kind_table};
uint8_t *const kLiveOdds[kKindTables] = {class_odds, scroll_odds, potion_odds, ring_odds,
                                         stick_odds};
// Rings are the one table whose worths are taken from a live array, ring_worth; the others take
// theirs from their source rows.
constexpr int kRingTable = 3;

// The version text "v" shows after a restore.
char restored_release[kReleaseSize];

// Everything a save file holds, read before any of it becomes the game.
struct SavedGame {
  uint8_t flags[kFlagCount];
  uint8_t take;
  char prompt[kPromptSize];
  uint8_t run_key;
  // The scroll disguises point into these rows while loading, so they must be redirected before
  // this struct is freed.
  char titles[kScrollKinds][kScrollTitleWidth + 1];
  // Each `called` name is a heap string. It belongs to this struct until commit_knowledge hands it
  // to the live table or discard_saved_game frees it.
  KindKnowledge scrolls[kScrollKinds], potions[kPotionKinds], rings[kRingKinds],
      sticks[kStickKinds];
  int32_t stones[kRingKinds];
  // Points at string literals, so the pointers stay good after this struct is gone.
  const char *stick_types[kStickKinds];
  // A heap string that is copied at commit, never handed over; load_game_state frees it on both
  // outcomes.
  char *release;
  char player_name[kNameSize];
  char fruit_name[kNameSize];
  uint8_t map_chars[kMapSquares];
  uint8_t map_flags[kMapSquares];
  int32_t counters[kCounterCount];
  GridPos old_position, direction_delta;
  EntityRec hero;
  // The hero's goal and room as numbers, kept until the lists and rooms they refer to are in
  // place.
  LoadedCreature hero_links;
  // Positions in the hero's pack counted from 0, or -1 for an empty slot.
  int32_t equipment[kEquipment];
  EntityRec *items;
  EntityRec *monsters;
  // Entry i belongs to the i-th monster of the list, so loops over the monsters must advance both
  // together.
  LoadedCreature monster_links[kMaxSavedObjects];
  // Checked for range only. The live grid is rebuilt from the monsters' own positions.
  int32_t grid[kMapSquares];
  int32_t screen_rows, screen_cols;
  int32_t *screen;
  StatBlock max_stats;
  RoomRec rooms[kRoomCount];
  int32_t old_room;
  RoomRec passages[kPassageCount];
  StatBlock monster_stats[kMonsterKinds];
  KindRows kinds[kKindTables];
  GridPos chase_square;
  uint8_t count_key, fight_key, new_count;
  TimerSlot timers[kTimerSlots];
  int32_t wander_counter;
  char depth_letters[kLetterListSize];
  char wanderer_letters[kLetterListSize];
  GridPos step_target;
  uint8_t genocide_made;
};

// Worths are written for all five tables to keep one record layout, but a restore takes back only
// the ring worths; the odds come back for every table.
void store_kind_tables(FILE *file) {
  for (int t = 0; t < kKindTables; t++) {
    int16_t worths[kMostKinds];
    for (int i = 0; i < kKindTableRows[t]; i++)
      worths[i] = t == kRingTable ? ring_worth[i] : kKindSources[t][i].worth;
    store_kind_table(file, kLiveOdds[t], worths, kKindTableRows[t]);
  }
}

// Pointers mean nothing in a file, so each slot becomes its place in the pack: the third item is
// written as 2. An empty slot is -1, which is also what list_index gives for an item outside the
// pack.
void store_equipment(FILE *file) {
  for (const EntityRec *item :
       {current_armour, current_weapon, current_rings[kLeftHand], current_rings[kRightHand]})
    store_int_field(file, item == nullptr ? -1 : list_index(hero.c.pack, item));
}

// The room or passage that holds `pos` by the saved rooms and map, the same
// search find_room_at makes on the live level; false for none.
bool has_room_at(const SavedGame &saved, const GridPos &pos) {
  // The far edges are exclusive: a room at x 10 with width 5 holds columns 10 to 14. A negative
  // width therefore holds nothing.
  for (const RoomRec &room : saved.rooms)
    if (room.pos.x <= pos.x && pos.x < room.pos.x + room.size.x && room.pos.y <= pos.y &&
        pos.y < room.pos.y + room.size.y)
      return true;
  // Outside the rooms only a passage square with a usable number counts. `pos` must already be on
  // the map, because it becomes an array index here.
  uint8_t flags = saved.map_flags[square_index(pos.x, pos.y)];
  return (flags & SQ_PASSAGE) != 0 && (flags & SQ_PASSAGE_NUMBER) <= kMaxPassageNumber;
}

// Both ends are included.
bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// strchr also finds the terminator, so without the first test a zero key would pass as a move
// letter.
bool is_move_letter(int key) { return key != '\0' && strchr("hjklyubn", key) != nullptr; }

// The zero test is needed for the same reason as in is_move_letter.
bool is_item_class(int key) { return key != '\0' && strchr("!?=/)]:*,", key) != nullptr; }

// A letter list: 26 places, each its letter or blanked by genocide.
bool letters_are_sound(const char *letters) {
  // A text of any other length fails at once, so the loop below has a character for each of its
  // places.
  if (strlen(letters) != kMonsterKinds) return false;
  for (int i = 0; i < kMonsterKinds; i++)
    if (letters[i] != ' ' && (letters[i] < 'A' || letters[i] > 'Z')) return false;
  return true;
}

// Serves the hero's current and maximum stats. Monsters are not held to these ranges.
bool stats_are_sound(const StatBlock &s) {
  return in_range(s.strength, kStrengthLow, kStrengthHigh) && s.experience >= 0 &&
         in_range(s.level, 1, kHighestHeroLevel);
}

// The checks that need the whole file: the hero, his equipment, the places
// of everything on the level and the counters.
void check_whole_game(SavedGame *saved) {
  // A failed check_stream records the fault and returns here, so the following lines still run.
  // Each must cope with values that an earlier line refused.
  const int32_t *n = saved->counters;
  // Requires 1 <= depth <= max_depth <= 65536: depth 5 with a maximum of 3 is refused.
  check_stream(n[kDepth] >= 1 && n[kMaxDepth] >= n[kDepth] && n[kMaxDepth] <= kMaxSavedDepth);
  for (int c : {kTrapCount, kPurse, kStuckTurns, kNoCommand, kLastPurse, kLevelsWithoutFood,
                kFungusHold, kQuietTurns, kNextGroup})
    check_stream(in_range(n[c], 0, kMaxSavedNumber));
  // The food clock is the one number of this group that may be negative.
  check_stream(n[kRepeatCount] >= 0 && in_range(n[kFoodLeft], -kMaxSavedNumber, kMaxSavedNumber));
  check_stream(in_range(n[kHungerState], 0, kHungerHighest));
  check_stream(in_range(n[kPackCount], kLowestPackCount, kPackLimit));
  check_stream(saved->take == 0 || is_item_class(saved->take));
  check_stream(saved->run_key == 0 || is_move_letter(saved->run_key));
  // Zero passes the line above as "no run", but a hero who is running needs a direction to run in.
  if (saved->flags[kRunningFlag]) check_stream(is_move_letter(saved->run_key));
  // The null test must come first, since strlen follows in the same expression.
  check_stream(saved->release != nullptr && strlen(saved->release) < kReleaseSize &&
               is_printable_text(saved->release));
  for (const char *text : {saved->prompt, saved->player_name, saved->fruit_name})
    check_stream(is_printable_text(text));
  // The result is gathered over the whole map and reported once. The passage number is tested on
  // every square, whether or not it is marked as a passage.
  bool map_sound = true;
  for (int i = 0; i < kMapSquares; i++)
    map_sound &= saved->map_chars[i] >= ' ' && saved->map_chars[i] < 0x7f &&
                 (saved->map_flags[i] & SQ_PASSAGE_NUMBER) <= kMaxPassageNumber;
  check_stream(map_sound);
  check_stream(on_map(saved->old_position.x, saved->old_position.y) &&
               on_map(saved->chase_square.x, saved->chase_square.y) &&
               on_map(saved->step_target.x, saved->step_target.y));
  // A step moves at most one square along each axis; (0, 0) is accepted.
  check_stream(in_range(saved->direction_delta.x, -1, 1) &&
               in_range(saved->direction_delta.y, -1, 1));
  check_stream(saved->wander_counter >= 0);
  check_stream(letters_are_sound(saved->depth_letters) &&
               letters_are_sound(saved->wanderer_letters));
  // The hero.
  const CreatureView &h = saved->hero.c;
  check_stream(h.letter == '@' && (h.flags & CF_MONSTER_ONLY) == 0);
  check_stream(stats_are_sound(h.stats) && stats_are_sound(saved->max_stats));
  // A negative room means the commit will look the hero up by position. This makes sure that
  // lookup has a room or passage to find.
  if (saved->hero_links.room < 0) check_stream(has_room_at(*saved, h.pos));
  // The equipment: distinct pack items of the right class.
  static const int kWantedClass[kEquipment] = {']', 0, '=', '='};
  EntityRec *used[kEquipment] = {};
  // The order is that of store_equipment: armour, weapon, left ring, right ring. The loop ends at
  // the first fault.
  for (int i = 0; i < kEquipment && stream_good(); i++) {
    int32_t ref = saved->equipment[i];
    // nth_record gives null both for a negative number and for one past the end. The next line
    // then lets only -1 stand for an empty slot; -2, or 7 in a pack of five, is refused.
    used[i] = nth_record(h.pack, ref);
    check_stream(ref == -1 || used[i] != nullptr);
    if (used[i] == nullptr) continue;
    // Zero marks the weapon slot, which accepts any class except armour.
    if (kWantedClass[i] != 0)
      check_stream(used[i]->o.item_class == kWantedClass[i]);
    else
      check_stream(used[i]->o.item_class != ']');
    // Stops one item from filling two slots, such as a ring on both hands. used[i] is not null
    // here, so earlier empty slots cannot match it.
    for (int j = 0; j < i; j++) check_stream(used[j] != used[i]);
  }
  // Covers only the items lying on the level. The positions of items in packs are not looked at.
  for (const EntityRec *o = saved->items; o != nullptr; o = o->next)
    check_stream(on_map(o->o.pos.x, o->o.pos.y));
  // The monsters: letters, places and one monster to a square.
  int count = list_length(saved->monsters);
  // With three monsters a square may name -1, 0, 1 or 2.
  bool grid_sound = true;
  for (int32_t ref : saved->grid) grid_sound &= in_range(ref, -1, count - 1);
  check_stream(grid_sound);
  // The hero's square counts as taken: no monster stands on him.
  bool taken[kMapSquares] = {};
  taken[square_index(h.pos.x, h.pos.y)] = true;
  int i = 0;
  // `i` follows the list so that monster_links[i] describes `m`.
  for (const EntityRec *m = saved->monsters; m != nullptr && stream_good(); m = m->next, i++) {
    const CreatureView &c = m->c;
    // What a monster shows and leaves behind is drawn.
    check_stream(c.letter >= 'A' && c.letter <= 'Z' && c.shown_char >= ' ' && c.shown_char < 0x7f &&
                 c.char_under >= ' ' && c.char_under < 0x7f);
    // The position was found to be on the map when the record was read, so it can index `taken`.
    int square = square_index(c.pos.x, c.pos.y);
    // The live grid has one place per square, so with two monsters on a square the later one would
    // replace the earlier in map_monsters.
    check_stream(!taken[square]);
    taken[square] = true;
    if (saved->monster_links[i].room < 0) check_stream(has_room_at(*saved, c.pos));
  }
}

// The position a stored goal names, once the lists are read; none for a
// goal the file no longer holds.
GridPos *resolve_goal(const GoalRef &goal, SavedGame *saved) {
  // The kind was read without a check, so any unknown number falls through to the default and
  // means no goal.
  switch (goal.kind) {
    case kGoalHeroOrNone:
      // Gives the address in the live hero, because the saved copy is freed after the commit.
      // Index 1 is the hero; any other index is no goal.
      return goal.index == 1 ? &hero.c.pos : nullptr;
    case kGoalMonster: {
      // The nodes themselves move to the live list, so an address inside one stays valid. An index
      // past the end gives no goal.
      EntityRec *monster = nth_record(saved->monsters, goal.index);
      return monster != nullptr ? &monster->c.pos : nullptr;
    }
    case kGoalObject: {
      EntityRec *object = nth_record(saved->items, goal.index);
      return object != nullptr ? &object->o.pos : nullptr;
    }
    case kGoalRoomGold:
      // Points into the live room array, not the saved one, for the same reason as the hero's
      // position.
      return goal.index >= 0 && goal.index < kRoomCount ? &rooms[goal.index].gold_spot : nullptr;
    default:
      return nullptr;
  }
}

// Mirrors store_game_state field for field. A field read in the wrong place shifts everything
// after it.
void read_saved_game(FILE *file, SavedGame *saved) {
  for (uint8_t &flag : saved->flags) flag = load_flag_byte(file);
  // Its value is dropped, but it has to be read to stay in step with the file.
  load_flag_byte(file);  // the last flag is always 0
  saved->take = load_char_field(file);
  load_text_block(file, saved->prompt, sizeof saved->prompt);
  saved->run_key = load_char_field(file);
  load_scroll_titles(file, saved->titles, saved->scrolls);
  load_potion_colours(file, saved->potions);
  load_ring_stones(file, saved->rings, saved->stones);
  load_stick_materials(file, saved->sticks, saved->stick_types);
  saved->release = load_string_field(file, kReleaseSize);
  load_text_block(file, saved->player_name, sizeof saved->player_name);
  load_text_block(file, saved->fruit_name, sizeof saved->fruit_name);
  load_byte_block(file, saved->map_chars, sizeof saved->map_chars);
  load_byte_block(file, saved->map_flags, sizeof saved->map_flags);
  for (int32_t &counter : saved->counters) counter = load_int_field(file);
  saved->old_position = load_coord_field(file);
  saved->direction_delta = load_coord_field(file);
  // The hero's pack comes with this record, which is why the equipment, given as pack positions,
  // follows it.
  if (stream_good() && !load_creature_record(file, &saved->hero, &saved->hero_links))
    fail_stream(StreamFault::bad_data);
  for (int32_t &ref : saved->equipment) ref = load_int_field(file);
  // A failed item list has already freed itself and comes back null, so the discard finds nothing
  // left to free there.
  if (stream_good()) saved->items = load_item_list(file, kMaxSavedObjects);
  // A failed monster list, unlike the item list, stays attached to `saved` and is freed by
  // discard_saved_game.
  load_monster_list(file, &saved->monsters, saved->monster_links);
  load_monster_grid(file, saved->grid);
  if (stream_good())
    saved->screen = load_window_block(file, &saved->screen_rows, &saved->screen_cols);
  load_stats_block(file, &saved->max_stats);
  load_room_array(file, saved->rooms, kRoomCount);
  saved->old_room = load_room_index(file);
  load_room_array(file, saved->passages, kPassageCount);
  load_monster_kinds(file, saved->monster_stats);
  // A table may hold fewer rows than kKindTableRows; the rows it leaves out keep the values from
  // start_saved_game.
  for (int t = 0; t < kKindTables; t++)
    load_kind_table(file, saved->kinds[t].odds, saved->kinds[t].worths, kKindTableRows[t]);
  saved->chase_square = load_coord_field(file);
  saved->count_key = load_char_field(file);
  saved->fight_key = load_char_field(file);
  saved->new_count = load_char_field(file);
  load_timer_block(file, saved->timers);
  saved->wander_counter = load_int_field(file);
  load_text_block(file, saved->depth_letters, sizeof saved->depth_letters);
  load_text_block(file, saved->wanderer_letters, sizeof saved->wanderer_letters);
  saved->step_target = load_coord_field(file);
  saved->genocide_made = load_flag_byte(file);
  // Runs only after a complete read, so the checks can rely on finished lists and on creature
  // positions being on the map.
  if (stream_good()) check_whole_game(saved);
}

// Fresh state: what the program starts with wherever a file may hold fewer
// rows than a table has.
void start_saved_game(SavedGame *saved) {
  // Must run before the read, which overwrites only the rows the file contains.
  for (int t = 0; t < kKindTables; t++) {
    accumulate_odds(kKindSources[t], saved->kinds[t].odds, kKindTableRows[t]);
    for (int i = 0; i < kKindTableRows[t]; i++)
      saved->kinds[t].worths[i] = t == kRingTable ? ring_worth[i] : kKindSources[t][i].worth;
  }
  // Taken from the live table, so a kind missing from the file keeps the stats it has now.
  memcpy(saved->monster_stats, monster_kind_stats, sizeof saved->monster_stats);
}

// Clearing each pointer makes a second call harmless, as free accepts null.
void free_called_names(KindKnowledge *table, int count) {
  for (int k = 0; k < count; k++) {
    free(table[k].called);
    table[k].called = nullptr;
  }
}

// Frees what a read that failed had made.
void discard_saved_game(SavedGame *saved) {
  // The struct began zeroed, so parts the read never reached are null and these calls do nothing
  // for them. The release text and the screen are left to load_game_state.
  free_item_list(saved->hero.c.pack);
  free_item_list(saved->items);
  free_creature_list(saved->monsters);
  free_called_names(saved->scrolls, kScrollKinds);
  free_called_names(saved->potions, kPotionKinds);
  free_called_names(saved->rings, kRingKinds);
  free_called_names(saved->sticks, kStickKinds);
}

// Takes over the saved `called` strings by copying their pointers. The saved table must not be
// passed to free_called_names afterwards, or the live names would be freed.
void commit_knowledge(KindKnowledge *live, KindKnowledge *saved, int count) {
  free_called_names(live, count);
  for (int k = 0; k < count; k++) live[k] = saved[k];
}

// Draws the saved screen as an mvaddch of each cell would: a line's cells
// in runs, its last on its own, where the cursor wraps.
void draw_saved_screen(const SavedGame &saved) {
  constexpr int kRun = 256;
  chtype cells[kRun];
  for (int y = 0; y < saved.screen_rows; y++) {
    // The cells are stored row after row, so line y starts at y * screen_cols.
    const int32_t *line = saved.screen + y * saved.screen_cols;
    int last = saved.screen_cols - 1;
    // For 80 columns this draws cells 0 to 78 in one run and leaves 79. For 300 it draws runs of
    // 256 and 43 and leaves 299.
    for (int x = 0; x < last; x += kRun) {
      int n = last - x < kRun ? last - x : kRun;
      for (int i = 0; i < n; i++) cells[i] = static_cast<chtype>(line[x + i]);
      platform::put_cells(y, x, cells, n);
    }
    // A screen of no columns has last == -1 and draws nothing.
    if (last >= 0) mvaddch(y, last, static_cast<chtype>(line[last]));
  }
}

// Makes the saved game the current one.
void commit_saved_game(SavedGame *saved) {
  // From here there is no way back: no later step reports failure. The equipment pointers and
  // goals into the old lists are stale until they are set again below.
  free_creature_list(level_monsters);
  free_item_list(level_items);
  free_item_list(hero.c.pack);

  for (int i = 0; i < kFlagCount; i++) *kFlags[i] = saved->flags[i];
  take = saved->take;
  memcpy(prompt_buffer, saved->prompt, sizeof prompt_buffer);
  run_key = saved->run_key;
  memcpy(scroll_titles, saved->titles, sizeof scroll_titles);
  // Must come between the copy of the titles and commit_knowledge, or the live disguises would
  // point into memory freed with `saved`.
  for (int k = 0; k < kScrollKinds; k++) saved->scrolls[k].disguise = scroll_titles[k];
  commit_knowledge(scroll_knowledge, saved->scrolls, kScrollKinds);
  commit_knowledge(potion_knowledge, saved->potions, kPotionKinds);
  commit_knowledge(ring_knowledge, saved->rings, kRingKinds);
  commit_knowledge(stick_knowledge, saved->sticks, kStickKinds);
  for (int k = 0; k < kStickKinds; k++) stick_type[k] = saved->stick_types[k];
  copy_bounded(restored_release, sizeof restored_release, saved->release);
  // Saving writes release_text, so a restored game that is saved again keeps the text it was
  // loaded with.
  release_text = restored_release;
  memcpy(player_name, saved->player_name, sizeof player_name);
  memcpy(fruit_name, saved->fruit_name, sizeof fruit_name);
  memcpy(map_chars, saved->map_chars, sizeof map_chars);
  memcpy(map_flags, saved->map_flags, sizeof map_flags);
  for (int i = 0; i < kCounterCount; i++) *kCounters[i] = saved->counters[i];
  old_position = saved->old_position;
  direction_delta = saved->direction_delta;

  // Copies the pack pointer too, so the live hero now owns the saved pack. The list links are
  // cleared next because he stands in no list.
  hero = saved->hero;
  hero.next = hero.previous = nullptr;
  EntityRec **equipment[kEquipment] = {&current_armour, &current_weapon, &current_rings[kLeftHand],
                                       &current_rings[kRightHand]};
  // Needs the new pack in place. A stored -1 gives null, which leaves the slot empty.
  for (int i = 0; i < kEquipment; i++) *equipment[i] = nth_record(hero.c.pack, saved->equipment[i]);
  level_items = saved->items;
  level_monsters = saved->monsters;
  // The grid comes from where the monsters stand.
  memset(map_monsters, 0, sizeof map_monsters);
  // Depends on the check that no two monsters share a square; each then has its own entry.
  for (EntityRec *m = level_monsters; m != nullptr; m = m->next)
    map_monsters[square_index(m->c.pos.x, m->c.pos.y)] = m;

  if (stdscr != nullptr) draw_saved_screen(*saved);
  max_stats = saved->max_stats;
  memcpy(rooms, saved->rooms, sizeof rooms);
  old_room = saved->old_room >= 0 ? &rooms[saved->old_room] : nullptr;
  memcpy(passages, saved->passages, sizeof passages);
  memcpy(monster_kind_stats, saved->monster_stats, sizeof monster_kind_stats);
  // Copies only the rows each table really has, since the saved row arrays are longer than most
  // live ones may need.
  for (int t = 0; t < kKindTables; t++)
    memcpy(kLiveOdds[t], saved->kinds[t].odds, static_cast<size_t>(kKindTableRows[t]));
  memcpy(ring_worth, saved->kinds[kRingTable].worths, sizeof ring_worth);
  chase_square = saved->chase_square;
  count_key = saved->count_key;
  fight_key = saved->fight_key;
  new_count = saved->new_count;
  memcpy(timer_slots, saved->timers, sizeof timer_slots);
  wander_counter = saved->wander_counter;
  memcpy(depth_monster_letters, saved->depth_letters, sizeof depth_monster_letters);
  memcpy(wanderer_monster_letters, saved->wanderer_letters, sizeof wanderer_monster_letters);
  step_target = saved->step_target;
  genocide_made = saved->genocide_made;

  // Goals that point at the lists, and rooms: a creature in a passage comes
  // back to the passage that holds its position.
  hero.c.goal = resolve_goal(saved->hero_links.goal, saved);
  // load_creature_record kept a monster goal's number here. The pointer now replaces it.
  hero.c.goal_index = -1;
  // A creature saved in a passage has room -1, as only rooms are numbered, and is placed by its
  // position.
  hero.c.room =
      saved->hero_links.room >= 0 ? &rooms[saved->hero_links.room] : find_room_at(hero.c.pos);
  int i = 0;
  for (EntityRec *m = level_monsters; m != nullptr; m = m->next, i++) {
    const LoadedCreature &links = saved->monster_links[i];
    m->c.goal = resolve_goal(links.goal, saved);
    m->c.goal_index = -1;
    m->c.room = links.room >= 0 ? &rooms[links.room] : find_room_at(m->c.pos);
  }
}

}  // namespace

bool store_game_state(FILE *file) {
  // Any nonzero flag is written as true, so the file holds one form of it.
  for (uint8_t *flag : kFlags) store_flag_byte(file, *flag != 0);
  store_flag_byte(file, false);
  store_byte_field(file, take);
  store_byte_block(file, prompt_buffer, sizeof prompt_buffer);
  store_byte_field(file, run_key);
  store_scroll_titles(file);
  store_potion_colours(file);
  store_ring_stones(file);
  store_stick_materials(file);
  store_string_field(file, release_text);
  store_byte_block(file, player_name, sizeof player_name);
  store_byte_block(file, fruit_name, sizeof fruit_name);
  store_byte_block(file, map_chars, sizeof map_chars);
  store_byte_block(file, map_flags, sizeof map_flags);
  for (int32_t *counter : kCounters) store_int_field(file, *counter);
  store_coord_field(file, old_position);
  store_coord_field(file, direction_delta);
  store_creature_record(file, &hero);
  // Follows the hero's record because its numbers are positions in the pack stored there.
  store_equipment(file);
  store_item_list(file, level_items);
  // The marker and count come first, as load_monster_list expects; the records follow in list
  // order, which gives the monsters their numbers in goals and grid.
  store_int_field(file, static_cast<int32_t>(kBlockMonsterList));
  store_int_field(file, list_length(level_monsters));
  for (const EntityRec *m = level_monsters; m != nullptr; m = m->next)
    store_creature_record(file, m);
  store_monster_grid(file);
  store_window_block(file, stdscr);
  store_stats_block(file, max_stats);
  store_int_field(file, kRoomCount);
  for (const RoomRec &room : rooms) store_room_record(file, room);
  store_room_index(file, old_room);
  store_int_field(file, kPassageCount);
  for (const RoomRec &passage : passages) store_room_record(file, passage);
  store_int_field(file, static_cast<int32_t>(kBlockMonsterKinds));
  store_int_field(file, kMonsterKinds);
  for (const StatBlock &stats : monster_kind_stats) store_stats_block(file, stats);
  store_kind_tables(file);
  store_coord_field(file, chase_square);
  store_byte_field(file, count_key);
  store_byte_field(file, fight_key);
  store_byte_field(file, new_count);
  store_timer_block(file);
  store_int_field(file, wander_counter);
  store_byte_block(file, depth_monster_letters, sizeof depth_monster_letters);
  store_byte_block(file, wanderer_monster_letters, sizeof wanderer_monster_letters);
  store_coord_field(file, step_target);
  store_flag_byte(file, genocide_made != 0);
  // No step above is checked by itself; this one test reports a failure from any of them.
  return stream_good();
}

bool load_game_state(FILE *file) {
  // Clears what an earlier save or load left behind, since a standing fault would make this load
  // fail.
  reset_stream();
  // Zeroed memory matters: both the discard and the frees at the end rely on null for whatever was
  // not read.
  SavedGame *saved = static_cast<SavedGame *>(calloc(1, sizeof(SavedGame)));
  if (saved == nullptr) {
    fail_stream(StreamFault::no_memory);
    return false;
  }
  start_saved_game(saved);
  read_saved_game(file, saved);
  // Kept before the commit or discard, so the answer reflects the read and its checks alone.
  bool good = stream_good();
  if (good)
    commit_saved_game(saved);
  else
    discard_saved_game(saved);
  // These two were not handed to the live game, so they are freed after a commit as well as after
  // a discard.
  free(saved->release);
  free(saved->screen);
  free(saved);
  return good;
}
