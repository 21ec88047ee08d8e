// The whole game in the save file's order, and the reader that checks it as a
// whole before it becomes the current game.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <files.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <platform/cells.h>
#include <platform/printable.h>
#include <records.h>
#include <scrambler.h>
#include <state.h>
#include <state_records.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

// Saves and restores a running game as one long run of records. Writing goes straight from the
// game's globals to the file. Reading takes three stages: the file fills a SavedGame on the heap,
// check_whole_game tests the parts against one another and turns stored list positions into
// pointers, and only then does the commit step free the old lists and overwrite the globals.
// Faults travel through the shared restore_error, which is 0 again whenever either entry point
// returns. The writer and read_saved_game must name the same fields in the same order, since the
// format rests on position.
int32_t state_reserved;

namespace {

// One char more than the letters, for the terminator that orders_are_sound insists on.
constexpr int32_t kOrderBlock = kOrderLength + 1;
constexpr int32_t kHighestLevel = 20;
constexpr int32_t kWeakest = 3;
constexpr int32_t kStrongest = 18;
constexpr int32_t kHungerStates = 4;
constexpr const char kRunKeys[] = "hjklyubn";
constexpr const char kTrapKinds[] = "$>`{}~";

// The order is that of the four references in the file, and store_game_state must write them so.
// check_equipment treats whatever is neither weapon nor armour as a ring, so a slot of another
// kind needs a change there too.
enum Equipment { kWeaponRef, kArmourRef, kLeftRingRef, kRightRingRef, kEquipmentRefs };

// Everything a save file holds, read before any of it becomes the game.
struct SavedGame {
  // Owns its pack. Until the commit takes it over, the pack has to be freed along with items and
  // monsters.
  CreatureRec hero{};
  // In the game a goal is a pointer to a position in some other record. The file has a kind and an
  // index instead, and the pair waits here until the lists it refers to have been read.
  GoalRef hero_goal{};
  ListNode *items = nullptr;
  ListNode *monsters = nullptr;
  // Runs parallel to monsters: entry i is the goal of node i.
  std::vector<GoalRef> monster_goals;
  TrapRec traps[kTrapSlots]{};
  int32_t trap_slots = 0;
  RoomRec rooms[kRoomCount]{};
  // Index into rooms, -1 for none; the game itself keeps a pointer.
  int32_t old_room = -1;
  StatBlock max_stats{};
  // Positions in the hero's pack counted from 0, -1 for an empty slot.
  int32_t equipment[kEquipmentRefs]{};
  int32_t depth = 0, purse = 0, message_column = 0, trap_count = 0, bear_trap_turns = 0,
          no_command = 0, inpack = 0, max_hp = 0, live_records = 0, last_purse = 0, no_food = 0,
          seed = 0, count = 0, dungeon_number = 0, fungus_grip = 0, quiet = 0, max_depth = 0,
          food_left = 0, group_counter = 0, hunger_state = 0, take = 0, run_char = 0;
  SavedKinds kinds{};
  char player_name[kNameSize]{};
  char fruit_name[kNameSize]{};
  // monster_cells is read and checked to keep the place in the file, but the commit does not draw
  // from it.
  SavedWindow view, monster_cells, level;
  // Kept as int32_t, not bool, so that a value such as 2 is still there to be refused before the
  // commit turns the flags into bools.
  int32_t hero_running = 0, playing = 0, wizard_mode = 0, after = 0, notify = 0, flush = 0,
          terse = 0, door_stop = 0, jump = 0, step = 0, firstmove = 0, no_score = 0, askme = 0,
          has_amulet = 0, in_shell = 0;
  GridPos old_position{}, direction_delta{}, chase_target{};
  TimerSlot timers[kTimerSlots]{};
  int32_t wander_count = 0, reserved = 0;
  char level_order[kOrderBlock]{};
  char wandering_order[kOrderBlock]{};
};

int32_t as_int(bool flag) { return flag ? 1 : 0; }

// ---- checks of the whole file ----

bool is_run_key(int32_t key) {
  // The range test comes before strchr, which converts its argument to char: 360 would become 104,
  // the code of 'h', and pass.
  return key == 0 || (key > 0 && key < 128 && strchr(kRunKeys, key) != nullptr);
}

// Zero has to be shut out by hand: asked for 0, strchr finds the terminator and returns a non-null
// pointer, so a kind of 0 would count as one of the characters.
bool is_trap_kind(int32_t kind) {
  return kind > 0 && kind < 128 && strchr(kTrapKinds, kind) != nullptr;
}

// Both letter orders: capitals or blanks, the wanderers' blank wherever the
// levels' is, and terminated.
bool orders_are_sound(const char *level, const char *wandering) {
  // The terminators are tested at their fixed place. A text that ends earlier fails in the loop,
  // where '\0' is neither a capital nor a blank.
  if (level[kOrderLength] != '\0' || wandering[kOrderLength] != '\0') return false;
  for (int i = 0; i < kOrderLength; i++) {
    bool letter = level[i] >= 'A' && level[i] <= 'Z';
    if (!letter && level[i] != ' ') return false;
    // Where the levels have 'K' the wanderers may have 'K' or a blank; 'S' there fails.
    if (wandering[i] != level[i] && wandering[i] != ' ') return false;
  }
  return true;
}

// Narrower than the limits in load_stats_block, which reads monsters too.
bool hero_stats_are_sound(const StatBlock &stats) {
  return in_range(stats.strength, kWeakest, kStrongest) && in_range(stats.level, 1, kHighestLevel);
}

// The position a goal names in the fresh lists; none for none.
GridPos *resolve_goal(const GoalRef &goal, SavedGame *saved) {
  // The kinds are those store_goal writes: 1 a monster, 2 an item on the level, 3 a room's gold
  // spot, 0 the hero with index 1 or no goal with index 0. Pointers into nodes stay good after the
  // commit because the lists are handed over, not copied.
  switch (goal.kind) {
    case 1:
      if (ListNode *node = nth_node(saved->monsters, goal.index))
        return &static_cast<CreatureRec *>(node->data)->pos;
      break;
    case 2:
      if (ListNode *node = nth_node(saved->items, goal.index))
        return &static_cast<ItemRec *>(node->data)->pos;
      break;
    case 3:
      // Points into the global rooms, not saved->rooms: the SavedGame is deleted after the commit,
      // while the global slots receive the saved rooms. hero.pos below is used for the same
      // reason. goal_is_sound has already held this index to the room count.
      return &rooms[goal.index].gold_spot;
    default:
      return goal.index == 1 ? &hero.pos : nullptr;
  }
  mark_restore_bad();  // a place beyond its list
  return nullptr;
}

// With an empty pack the allowed range is -1 to -1, so no slot may be filled. A fault does not end
// the loop, hence the null test: an index beyond the pack has no node whose class could be read.
void check_equipment(SavedGame *saved) {
  int32_t pack_items = list_length(saved->hero.pack);
  ListNode *used[kEquipmentRefs] = {};
  for (int i = 0; i < kEquipmentRefs; i++) {
    check_field(in_range(saved->equipment[i], -1, pack_items - 1));
    used[i] = nth_node(saved->hero.pack, saved->equipment[i]);
    if (used[i] == nullptr) continue;
    int32_t cls = static_cast<ItemRec *>(used[i]->data)->cls;
    // The weapon slot takes an item of another class than weapon too, as long as it is not armour.
    // The armour slot takes armour alone and the two ring slots rings alone.
    if (i == kWeaponRef)
      check_field(cls != kArmour);
    else
      check_field(cls == (i == kArmourRef ? kArmour : kRing));
    // One item cannot fill two slots: if both rings name pack position 3, the same node turns up
    // at i = 3, j = 2 and the game is refused.
    for (int j = 0; j < i; j++) check_field(used[j] != used[i]);
  }
}

// The record readers test fields one at a time; the limits that need the whole game come here,
// such as depth against max_depth or references against the pack. Goals are resolved last.
void check_whole_game(SavedGame *saved) {
  const CreatureRec &h = saved->hero;
  check_field(h.letter == 0 && hero_stats_are_sound(h.stats));
  check_field(in_range(saved->max_stats.strength, kWeakest, kStrongest));
  check_field(list_length(h.pack) <= kPackLimit && in_range(saved->inpack, 0, kPackLimit));
  check_equipment(saved);
  // Only items lying on the level need a place on the screen; those in the pack are not tested for
  // one.
  for (ListNode *node = saved->items; node != nullptr; node = node->next)
    check_field(on_screen(static_cast<ItemRec *>(node->data)->pos));
  check_field(in_range(saved->trap_count, 0, saved->trap_slots));
  // The second bound matters when trap_count is too large: that fault has only been noted by now,
  // and without the bound the loop would run past the table.
  for (int i = 0; i < saved->trap_count && i < kTrapSlots; i++)
    check_field(on_screen(saved->traps[i].pos) && is_trap_kind(saved->traps[i].kind));
  check_field(in_range(saved->old_room, -1, kRoomCount - 1));
  // With max_depth 12 a depth of 12 passes and 13 fails; 0 fails for either.
  check_field(in_range(saved->max_depth, 1, kMaxSavedDepth) &&
              in_range(saved->depth, 1, saved->max_depth));
  check_field(in_range(saved->purse, 0, kMaxSavedGold) && in_range(saved->last_purse, 0, kMaxSavedGold));
  check_field(in_range(saved->message_column, 0, kMessageBufferSize));
  check_field(in_range(saved->max_hp, -kMaxSavedNumber, kMaxSavedNumber) &&
              in_range(saved->food_left, -kMaxSavedNumber, kMaxSavedNumber));
  for (int32_t number : {saved->bear_trap_turns, saved->no_command, saved->count, saved->fungus_grip})
    check_field(in_range(number, 0, kMaxSavedNumber));
  for (int32_t counter : {saved->live_records, saved->no_food, saved->quiet, saved->group_counter,
                          saved->wander_count})
    check_field(in_range(counter, 0, kMaxSavedCounter));
  check_field(in_range(saved->hunger_state, 0, kHungerStates - 1));
  check_field(in_range(saved->take, 0, 126) && is_run_key(saved->run_char));
  for (int32_t flag : {saved->hero_running, saved->playing, saved->wizard_mode, saved->after,
                       saved->notify, saved->flush, saved->terse, saved->door_stop, saved->jump,
                       saved->step, saved->firstmove, saved->no_score, saved->askme,
                       saved->has_amulet, saved->in_shell})
    check_field(flag == 0 || flag == 1);
  check_field(on_screen(saved->old_position) && on_screen(saved->chase_target));
  check_field(in_range(saved->direction_delta.x, -1, 1) && in_range(saved->direction_delta.y, -1, 1));
  check_field(orders_are_sound(saved->level_order, saved->wandering_order));
  // Resolving walks the lists by stored index, so it waits until nothing is wrong. A bad index
  // found from here on sets restore_error, which load_game_state looks at after the read.
  if (restore_error != 0) return;
  saved->hero.goal = resolve_goal(saved->hero_goal, saved);
  size_t i = 0;
  for (ListNode *node = saved->monsters; node != nullptr; node = node->next, i++)
    static_cast<CreatureRec *>(node->data)->goal = resolve_goal(saved->monster_goals[i], saved);
}

// ---- reading ----

void read_saved_game(FILE *file, SavedGame *saved) {
  // There is no way out between these steps; restore_error is looked at once, after the last
  // field. Moving a line here without its twin in the writer shifts what follows it.
  load_creature_record(file, &saved->hero, &saved->hero_goal, kPackLimit);
  load_item_list(file, &saved->items, kMaxSavedList);
  load_monster_list(file, &saved->monsters, &saved->monster_goals);
  load_trap_table(file, saved->traps, &saved->trap_slots);
  load_room_array(file, saved->rooms);
  load_int_field(file, &saved->old_room);
  load_stats_block(file, &saved->max_stats);
  for (int32_t &ref : saved->equipment) load_int_field(file, &ref);
  // The values carry no names in the file, so this list must match the writer's one for one. Two
  // swapped entries would trade values, and the range checks might not notice.
  for (int32_t *number :
       {&saved->depth, &saved->purse, &saved->message_column, &saved->trap_count,
        &saved->bear_trap_turns, &saved->no_command, &saved->inpack, &saved->max_hp,
        &saved->live_records, &saved->last_purse, &saved->no_food, &saved->seed, &saved->count,
        &saved->dungeon_number, &saved->fungus_grip, &saved->quiet, &saved->max_depth,
        &saved->food_left, &saved->group_counter, &saved->hunger_state, &saved->take,
        &saved->run_char})
    load_int_field(file, number);
  load_scroll_titles(file, &saved->kinds);
  load_potion_colours(file, &saved->kinds);
  load_ring_stones(file, &saved->kinds);
  load_stick_materials(file, &saved->kinds);
  load_text_block(file, saved->player_name, kNameSize);
  load_text_block(file, saved->fruit_name, kNameSize);
  load_window_block(file, &saved->view);
  load_window_block(file, &saved->monster_cells);
  load_window_block(file, &saved->level);
  for (int32_t *flag :
       {&saved->hero_running, &saved->playing, &saved->wizard_mode, &saved->after, &saved->notify,
        &saved->flush, &saved->terse, &saved->door_stop, &saved->jump, &saved->step,
        &saved->firstmove, &saved->no_score, &saved->askme, &saved->has_amulet, &saved->in_shell})
    load_int_field(file, flag);
  // direction_delta travels as a coordinate although it is a step of -1 to 1 on each axis;
  // check_whole_game holds it to that.
  for (GridPos *pos : {&saved->old_position, &saved->direction_delta, &saved->chase_target})
    *pos = read_coord_field(file);
  load_timer_block(file, saved->timers);
  load_int_field(file, &saved->wander_count);
  load_int_field(file, &saved->reserved);
  load_text_block(file, saved->level_order, kOrderBlock);
  load_text_block(file, saved->wandering_order, kOrderBlock);
  if (restore_error == 0) check_whole_game(saved);
}

// For a read that failed, perhaps part way: frees the lists and texts made so far. The SavedGame
// itself is left to the caller.
void discard_saved_game(SavedGame *saved) {
  free_item_list(&saved->hero.pack);
  free_item_list(&saved->items);
  free_monster_list(&saved->monsters);
  free_saved_kinds(&saved->kinds);
}

// Puts the saved cells that fall inside `win` there.
void put_window(WINDOW *win, const SavedWindow &cells) {
  // Clips to the narrower side. With 80 saved columns and a window of 60, rows of 60 are put, but
  // row y still starts at y * 80 in the saved cells. Squares outside the saved area keep what they
  // had.
  const int cols = std::min(static_cast<int>(cells.cols), getmaxx(win));
  if (cols <= 0) return;
  std::vector<chtype> row(static_cast<size_t>(cols));
  for (int y = 0; y < cells.lines && y < getmaxy(win); y++) {
    for (int x = 0; x < cols; x++)
      row[static_cast<size_t>(x)] =
          static_cast<chtype>(cells.cells[static_cast<size_t>(y) * cells.cols + x]);
    platform::put_row(win, y, row.data(), cols);
  }
}

// A guess from the file, through the printable rule.
char *printable_copy(char *text) {
  if (text == nullptr) return nullptr;
  char clean[kMaxSavedText];
  platform::copy_printable_text(clean, sizeof clean, text, strlen(text));
  // Takes over `text`: the caller is left with the cleaned copy alone, and the pointer still in
  // SavedKinds must not be used again before commit_kinds clears the table.
  free(text);
  char *copy = strdup(clean);
  if (copy == nullptr) exit_out_of_memory();
  return copy;
}

// Old titles and guesses are freed as the saved ones take their place. Colours, stones, materials
// and stick types are pointers to tables or literals, so they are assigned without freeing.
void commit_kinds(SavedKinds *kinds) {
  for (int k = 0; k < kScrollKinds; k++) {
    // live_records counts titles but not guesses: one down for a title freed, one up for its
    // replacement. A slot already filled leaves the count as it was, an empty one adds 1.
    if (scroll_title[k] != nullptr) {
      free(scroll_title[k]);
      live_records--;
    }
    scroll_title[k] = printable_copy(kinds->scroll_title[k]);
    live_records++;
    scroll_known[k] = kinds->scroll_known[k];
    free(scroll_guess[k]);
    scroll_guess[k] = printable_copy(kinds->scroll_guess[k]);
  }
  for (int k = 0; k < kPotionKinds; k++) {
    potion_colour[k] = kinds->potion_colour[k];
    potion_known[k] = kinds->potion_known[k];
    free(potion_guess[k]);
    potion_guess[k] = printable_copy(kinds->potion_guess[k]);
  }
  for (int k = 0; k < kRingKinds; k++) {
    ring_stone[k] = kinds->ring_stone[k];
    ring_known[k] = kinds->ring_known[k];
    free(ring_guess[k]);
    ring_guess[k] = printable_copy(kinds->ring_guess[k]);
  }
  for (int k = 0; k < kStickKinds; k++) {
    stick_material[k] = kinds->stick_material[k];
    stick_type[k] = kinds->stick_type[k];
    stick_known[k] = kinds->stick_known[k];
    free(stick_guess[k]);
    stick_guess[k] = printable_copy(kinds->stick_guess[k]);
  }
  *kinds = SavedKinds{};  // every text now belongs to the game
}

// Looks in the global hero's pack, so it may be called only after hero has been replaced. A
// reference of -1 gives null, an empty slot.
ItemRec *equipped(int32_t ref) {
  ListNode *node = nth_node(hero.pack, ref);
  return node != nullptr ? static_cast<ItemRec *>(node->data) : nullptr;
}

// Makes the saved game the current one.
void commit_saved_game(SavedGame *saved) {
  // The old lists go first: once their heads are overwritten, nothing here leads to the nodes.
  free_monster_list(&level_monsters);
  free_item_list(&level_items);
  free_item_list(&hero.pack);

  hero = saved->hero;
  level_items = saved->items;
  level_monsters = saved->monsters;
  // Ownership passes to the game. Clearing the heads leaves one owner for each list.
  saved->hero.pack = saved->items = saved->monsters = nullptr;
  memcpy(traps, saved->traps, sizeof traps);
  memcpy(rooms, saved->rooms, sizeof rooms);
  old_room = saved->old_room >= 0 ? &rooms[saved->old_room] : nullptr;
  max_stats = saved->max_stats;
  cur_weapon = equipped(saved->equipment[kWeaponRef]);
  cur_armour = equipped(saved->equipment[kArmourRef]);
  cur_ring[0] = equipped(saved->equipment[kLeftRingRef]);
  cur_ring[1] = equipped(saved->equipment[kRightRingRef]);

  depth = saved->depth;
  purse = saved->purse;
  message_column = saved->message_column;
  trap_count = saved->trap_count;
  bear_trap_turns = saved->bear_trap_turns;
  no_command = saved->no_command;
  inpack = saved->inpack;
  max_hp = saved->max_hp;
  // live_records stays the count of what was really made.
  last_purse = saved->last_purse;
  no_food = saved->no_food;
  seed = saved->seed;
  count = saved->count;
  dungeon_number = saved->dungeon_number;
  fungus_grip = saved->fungus_grip;
  quiet = saved->quiet;
  max_depth = saved->max_depth;
  food_left = saved->food_left;
  group_counter = saved->group_counter;
  hunger_state = saved->hunger_state;
  take = saved->take;
  run_char = saved->run_char;

  commit_kinds(&saved->kinds);
  // The names may hold control characters in the file, so they pass the same filter as titles and
  // guesses.
  platform::copy_printable_text(player_name, sizeof player_name, saved->player_name, strlen(saved->player_name));
  platform::copy_printable_text(fruit_name, sizeof fruit_name, saved->fruit_name, strlen(saved->fruit_name));

  put_window(hero_view, saved->view);
  put_window(stdscr, saved->level);
  // The monster window holds each monster's letter where it stands.
  werase(monster_window);
  for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
    auto *monster = static_cast<CreatureRec *>(node->data);
    // The readers have already held the position to the screen and the letter to a capital.
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->letter));
  }

  hero_running = saved->hero_running != 0;
  playing = saved->playing != 0;
  wizard_mode = saved->wizard_mode != 0;
  after = saved->after != 0;
  notify = saved->notify != 0;
  flush_typeahead = saved->flush != 0;
  terse = saved->terse != 0;
  door_stop = saved->door_stop != 0;
  jump = saved->jump != 0;
  step = saved->step != 0;
  firstmove = saved->firstmove != 0;
  no_score = saved->no_score != 0;
  askme = saved->askme != 0;
  amulet_carried = saved->has_amulet != 0;
  in_shell = saved->in_shell != 0;
  old_position = saved->old_position;
  direction_delta = saved->direction_delta;
  chase_target = saved->chase_target;
  memcpy(timer_slots, saved->timers, sizeof timer_slots);
  wander_count = saved->wander_count;
  state_reserved = saved->reserved;
  memcpy(level_monster_order, saved->level_order, sizeof level_monster_order);
  memcpy(wandering_monster_order, saved->wandering_order, sizeof wandering_monster_order);
  // The file holds no running sums of the chances: they are made again.
  accumulate_all_kind_odds();
}

}  // namespace

int store_game_state(FILE *file) {
  // restore_error serves writing too; a value left from earlier would be returned as this save's
  // error.
  restore_error = 0;
  store_creature_record(file, &hero);
  store_item_list(file, level_items);
  store_monster_list(file);
  store_trap_table(file);
  store_room_array(file);
  store_room_index(file, old_room);
  store_stats_block(file, max_stats);
  // Written as positions in hero.pack, in the order of Equipment; an empty slot becomes -1.
  for (const ItemRec *item : {cur_weapon, cur_armour, cur_ring[0], cur_ring[1]})
    store_item_index(file, hero.pack, item);
  for (int32_t number :
       {depth, purse, message_column, trap_count, bear_trap_turns, no_command, inpack, max_hp,
        live_records, last_purse, no_food, seed, count, dungeon_number, fungus_grip, quiet,
        max_depth, food_left, group_counter, hunger_state, static_cast<int32_t>(take),
        static_cast<int32_t>(run_char)})
    store_int_field(file, number);
  store_scroll_titles(file);
  store_potion_colours(file);
  store_ring_stones(file);
  store_stick_materials(file);
  store_char_block(file, player_name, kNameSize);
  store_char_block(file, fruit_name, kNameSize);
  store_window_block(file, hero_view);
  store_window_block(file, monster_window);
  store_window_block(file, stdscr);
  for (bool flag : {hero_running, playing, wizard_mode, after, notify, flush_typeahead, terse,
                    door_stop, jump, step, firstmove, no_score, askme, amulet_carried, in_shell})
    store_int_field(file, as_int(flag));
  for (GridPos pos : {old_position, direction_delta, chase_target}) store_coord_field(file, pos);
  store_timer_block(file);
  store_int_field(file, wander_count);
  store_int_field(file, 0);  // reserved
  store_char_block(file, level_monster_order, kOrderBlock);
  store_char_block(file, wandering_monster_order, kOrderBlock);
  // Copied out before the clearing, or the error would be lost to the caller.
  int error = restore_error;
  restore_error = 0;
  return error;
}

int load_game_state(FILE *file) {
  restore_error = 0;
  // With nothrow a failed allocation is a null pointer, which can be reported while the current
  // game is still whole.
  auto *saved = new (std::nothrow) SavedGame;
  if (saved == nullptr) return kRestoreNoMemory;
  read_saved_game(file, saved);
  int error = restore_error;
  restore_error = 0;
  // The point of decision: up to here the current game has not been changed, and once the commit
  // starts there is no error return.
  if (error != 0)
    discard_saved_game(saved);
  else
    commit_saved_game(saved);
  delete saved;
  return error;
}
