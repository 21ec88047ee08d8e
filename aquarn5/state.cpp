// The whole game state in the save file's order: items and creatures, traps,
// rooms, equipment, the counters and flags, the knowledge of the kinds, the
// windows, the monster kinds, the chance columns and the timers. A restore
// reads into a staging copy, checks it as a whole and only then replaces the
// running game.
#include <advanced/state_fields.h>
#include <advanced/state_sections.h>
#include <curses.h>
#include <daemons.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <options.h>
#include <platform/printable.h>
#include <records.h>
#include <state.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world_state.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace {

// Written ahead of a creature's fields; load_creature_record refuses a record that starts with
// another value.
constexpr int32_t kCreaturePresent = 1;
// Longest guessed name a restore accepts, for the item kinds and for the miscellaneous magic
// alike.
constexpr size_t kMostText = 255;
// These sizes are part of the file's layout. The pointer tables below are declared with them: a
// table with fewer entries than its size still compiles, but its tail is null and the save and
// restore loops would follow those nulls.
constexpr int kStateInts = 31;
constexpr int kStateFlags = 14;
constexpr int kTurnFlags = 4;
constexpr int kSavedWindows = 3;
constexpr int32_t kNoRoom = -1;
// The level type goes out counted from 1; anything else as -1.
constexpr int32_t kNoLevelType = -1;
// The magic jug's argument: pack positions from 1, level positions from 32.
constexpr int32_t kJugLevelBase = 32;
// One past the highest jug argument: level position 991 is stored as 1023, and position 992 no
// longer fits.
constexpr int32_t kJugLevelEnd = 1024;
// This code and the next are places in kTimerCodes counted from 1: regenerate_hp stands second and
// refill_magic_jug nineteenth. Inserting or moving a routine ahead of them breaks both the
// constants and the saves already written.
constexpr int32_t kRegenerateCode = 2;
constexpr int32_t kJugCode = 19;
constexpr int32_t kNoRoutineCode = 0;
// Stored for a routine missing from kTimerCodes. It maps back to no routine, so such a timer comes
// back as a free slot.
constexpr int32_t kUncodedRoutine = -1;
// Bounds of the numbers play keeps adding to, so none can overflow.
constexpr int32_t kMostCounter = 1000000000;
constexpr int32_t kMostDepth = 10000;
constexpr int32_t kMostRepeat = 255;
constexpr int32_t kMostHunger = 3;
constexpr int32_t kMostFood = 100000;
// Top of the running sums in the chance columns; see knowledge_sound.
constexpr int32_t kMostChance = 1000;
// Hero classes run from 0 to 3; class_choice may also be -1, for none chosen yet.
constexpr int16_t kHeroClasses = 4;
constexpr char kDirectionLetters[] = "hjklyubn";
constexpr char kItemClassChars[] = "!?:)]=/;,*";
// A state is some 100 kilobytes at the largest screens, most of it windows.
constexpr size_t kMostStateBytes = 1 << 22;

// Read and written by nothing but the save file.
int32_t spare_int = 0;
bool spare_flag = false;

// The timed routines by their save-file codes, from code 1.
const TimerRoutine kTimerCodes[] = {
    try_spawn_wanderer,      regenerate_hp,        digest_food,       run_monster_turns,
    start_wanderer_daemon,   search_as_thief,      search_every_turn, teleport_at_random,
    tighten_necklace,        loosen_weapon_grip,   check_overload,    clear_timed_flag,
    regain_lost_strength,    end_scratch_weakness, end_disease,       end_confusion,
    die_of_suffocation,      end_dancing,          refill_magic_jug,  end_invisibility,
    end_gas_effects,         end_blindness,        end_slowness,      end_haste,
    end_blue_aura,           end_see_invisible,    end_dizziness,     end_levitation,
    end_invisibility_tingle,
};
// 29 routines, so the valid codes are 1 to 29.
constexpr int32_t kTimerCodeCount = static_cast<int32_t>(std::size(kTimerCodes));

// Everything a restore reads, before it replaces the running game.
struct StagedState {
  // The staging copy owns this list, the creature lists, the hero's pack, the rooms' lists and the
  // texts until commit_staged hands them over and clears the pointers here. What is still set when
  // the copy is destroyed gets freed.
  ListNode *items = nullptr;
  CreatureRec hero{};
  ListNode *monsters = nullptr;
  ListNode *followers = nullptr;
  ListNode *discards = nullptr;
  TrapRec traps[kMaxTraps]{};
  RoomRec rooms[kRoomCount]{};
  int32_t room_index = kNoRoom;
  // This and the other worn and wielded pointers refer to nodes of hero.pack. They own nothing and
  // must not be freed on their own.
  ListNode *worn_armour = nullptr;
  ListNode *worn_rings[kRingSlots]{};
  ListNode *worn_misc[kMiscSlots]{};
  int32_t relics[kRelicKinds]{};
  ListNode *wielded = nullptr;
  // Indexed by StateInt.
  int32_t ints[kStateInts]{};
  char bottom_level = -1;
  char priced_name[kPricedNameSize]{};
  char hero_glyph = '@';
  char pickup_char = 0;
  char line_buffer[kLastMessageSize]{};
  char run_dir = 0;
  char player_name[kNameSize]{};
  char fruit_name[kNameSize]{};
  KindKnowledge knowledge{};
  char *misc_guess[kMiscMagicKinds]{};
  // Scratch windows the saved screens are read into. They are copied onto the running windows, not
  // handed over, so they are deleted after a successful restore too.
  WINDOW *windows[kSavedWindows]{};
  bool turn_flags[kTurnFlags]{};
  bool misc_known[kMiscMagicKinds]{};
  bool flags[kStateFlags]{};
  GridPos direction{};
  int32_t level_type = kLevelRooms;
  uint8_t may_be_made[kMonsterKinds]{};
  uint8_t wanders[kMonsterKinds]{};
  int16_t summons[kMonsterKinds]{};
  int32_t class_chances[kItemClasses]{};
  int32_t scroll_chances[kScrollKinds]{};
  int32_t potion_chances[kPotionKinds]{};
  int32_t ring_chances[kRingKinds]{};
  int32_t stick_chances[kStickKinds]{};
  int32_t misc_chances[kMiscMagicKinds]{};
  GridPos chase_step{};
  int32_t daemon_count = 0;
  int32_t fuse_count = 0;
  TimerSlot daemons[kDaemonSlots]{};
  TimerSlot fuses[kFuseSlots]{};
  int32_t wander_counter = 0;
  // The map's size for the position checks. load_game_state fills both before the first read,
  // because the room reader needs them already.
  int32_t map_lines = 0;
  int32_t map_cols = 0;
};

// The 31 ints of the state, in the file's order.
enum StateInt {
  // An enumerator's value is its index into StagedState::ints and into kStateIntFields, so both
  // lists must keep the same order: kTrapCount is 2, and entry 2 of the table is trap_count.
  kClassChoice,
  kLoadFoodCost,
  kTrapCount,
  kTradeTransactions,
  kPricedCost,
  kSpareInt,
  kScoreSeed,
  kGameSeed,
  kMaxDepth,
  kStockedDepth,
  kScratchCount,
  kNoCommand,
  kDepth,
  kPurse,
  kPackCount,
  kAllocCount,
  kLevelsWithoutFood,
  kFoodThisLevel,
  kRepeatCount,
  kFoodLeft,
  kNextGroup,
  kHungerState,
  kParasiteLoss,
  kLostStrength,
  kLastPurse,
  kHoldCount,
  kTrapsPlanted,
  kPrayerPoints,
  kSpellPoints,
  kTurnCounter,
  kQuestRelic,
};
// The seeds are unsigned words, written and read as their bits.
int32_t *const kStateIntFields[kStateInts] = {
    &class_choice,
    &load_food_cost,
    &trap_count,
    &trade_transactions,
    &priced_cost,
    &spare_int,
    reinterpret_cast<int32_t *>(&score_seed),
    reinterpret_cast<int32_t *>(&game_seed),
    &max_depth,
    &stocked_depth,
    &scratch_count,
    &no_command,
    &depth,
    &purse,
    &pack_count,
    &alloc_count,
    &levels_without_food,
    &food_this_level,
    &repeat_count,
    &food_left,
    &next_group,
    &hunger_state,
    &parasite_loss,
    &lost_strength,
    &last_purse,
    &hold_count,
    &traps_planted,
    &prayer_points_used,
    &spell_points_used,
    &turn_counter,
    &quest_relic,
};

// The four turn flags and the 14 flags, in the file's order.
bool *const kTurnFlagFields[kTurnFlags] = {&trap_moved_hero, &in_overload_check, &took_time,
                                           &no_record};
bool *const kStateFlagFields[kStateFlags] = {
    &playing,   &running,  &wizard,   &spare_flag, &opt_flush, &opt_terse, &opt_pickup,
    &door_stop, &opt_jump, &opt_step, &first_move, &opt_askme, &in_shell,  &in_daylight,
};

// The saved windows, in the file's order.
WINDOW **const kSavedWindowSlots[kSavedWindows] = {&view_window, &monster_window, &stdscr};

// The item-kind chance columns, in the file's order.
int32_t *staged_column(StagedState &s, int which) {
  // The order must match kKindColumns, since the loops use one index for both: column 2 is the
  // potion column here and there.
  int32_t *columns[] = {s.class_chances, s.scroll_chances, s.potion_chances,
                        s.ring_chances,  s.stick_chances,  s.misc_chances};
  return columns[which];
}
const int32_t *staged_column(const StagedState &s, int which) {
  // The cast only lets both versions share one table; the result is const again and nothing is
  // written through it.
  return staged_column(const_cast<StagedState &>(s), which);
}
struct ColumnRow {
  // The running game's own column, the source of a save and the target of a commit.
  int32_t *running;
  int rows;
};
const ColumnRow kKindColumns[] = {
    {item_class_chances, kItemClasses}, {scroll_chances, kScrollKinds},
    {potion_chances, kPotionKinds},     {ring_chances, kRingKinds},
    {stick_chances, kStickKinds},       {misc_magic_chances, kMiscMagicKinds},
};
constexpr int kColumnCount = static_cast<int>(std::size(kKindColumns));

// --- Writing -------------------------------------------------------------

// The stat block: its marker, six shorts, six ints and the damage text.
int store_stats_block(int fd, const StatBlock &stats) {
  // The marker is checked on reading, so a file that has got out of step is noticed here and not
  // taken for numbers.
  store_int_field(fd, static_cast<int32_t>(SAVE_STATS));
  for (int16_t ability : {stats.str, stats.intel, stats.wis, stats.dex, stats.con, stats.cha})
    store_short_field(fd, ability);
  // Experience is unsigned and goes out as its bits; the reader takes it back with load_long_field
  // as the first of these six words.
  for (int32_t value : {static_cast<int32_t>(stats.exp), stats.level, stats.ac, stats.hp,
                        stats.load, stats.capacity})
    store_int_field(fd, value);
  return store_byte_block(fd, stats.damage, sizeof stats.damage);
}

// The order of the fields is the file format: load_creature_record reads them in exactly this
// order, so a change here needs the same change there.
int store_creature_record(int fd, const CreatureRec &c) {
  store_int_field(fd, static_cast<int32_t>(SAVE_CREATURE));
  store_int_field(fd, kCreaturePresent);
  store_flag_byte(fd, c.turn_toggle != 0);
  store_flag_byte(fd, c.was_shot);
  for (char ch : {c.letter, c.disguise_char, c.under_char}) store_char_field(fd, ch);
  for (int16_t v : {c.class_index, c.kind_index, c.stuck_turns, c.heal_count})
    store_short_field(fd, v);
  // Pointers mean nothing in a later run, so the exit is written as a reference into the rooms.
  store_exit_reference(fd, c.exit_target, rooms, kRoomCount);
  int32_t position = 0;
  // destination_code returns the kind and fills in `position`, so it has to run before `position`
  // is written.
  store_int_field(fd, destination_code(c.destination, &position));
  store_int_field(fd, position);
  store_coord_field(fd, c.pos);
  store_coord_field(fd, c.prev_pos);
  store_long_array(fd, c.flags);
  store_item_list(fd, c.pack);
  store_stats_block(fd, c.stats);
  return store_stats_block(fd, c.max_stats);
}

// The list is walked twice because the count goes ahead of the records, where the reader needs it.
// An empty list is written as a count of 0.
int store_monster_list(int fd, const ListNode *list) {
  int32_t count = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next) count++;
  store_int_field(fd, static_cast<int32_t>(SAVE_CREATURE_LIST));
  store_int_field(fd, count);
  for (const ListNode *node = list; node != nullptr; node = node->next)
    store_creature_record(fd, *static_cast<const CreatureRec *>(node->data));
  return write_error;
}

// A counted array of ints or of booleans.
int store_counted_ints(int fd, const int32_t *values, int count) {
  // The count goes first so that the reader can refuse a table of another size before it takes in
  // any values.
  store_int_field(fd, count);
  for (int i = 0; i < count; i++) store_int_field(fd, values[i]);
  return write_error;
}

int store_flag_array(int fd, const bool *values, int count) {
  store_int_field(fd, count);
  for (int i = 0; i < count; i++) store_flag_byte(fd, values[i]);
  return write_error;
}

int store_level_type(int fd) {
  // Valid types go out one higher than they are kept. The reader takes -1, like any number outside
  // the range, as a level of rooms.
  return store_int_field(
      fd, level_type >= kLevelRooms && level_type <= kLevelOutdoor ? level_type + 1 : kNoLevelType);
}

// Both tests are needed, as kind numbers start again in each item class.
bool is_magic_jug(const ItemRec *item) {
  return item->class_char == kMiscClass && item->kind_index == kMiscAlchemyJug;
}

// The position of the jug in `list` when it is there as a magic jug, else -1.
int32_t jug_index(const ListNode *list, const void *jug) {
  // The address is compared before the record is looked at, and the record read is the list's own.
  // A timer whose jug is gone is therefore never followed through its old pointer.
  int32_t i = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next, i++)
    if (node->data == jug && is_magic_jug(static_cast<const ItemRec *>(node->data))) return i;
  return -1;
}

// Only the jug's refill has an argument worth storing; the other routines store 0. The pack is
// searched before the level, and a jug found in neither, or too far down its list, also gives 0.
int32_t timer_argument_code(int32_t code, const void *argument) {
  if (code != kJugCode || argument == nullptr) return 0;
  int32_t at = jug_index(hero.pack, argument);
  // The first pack item gives 1 and the 31st gives 31. One place further would give 32, which
  // already means the first item on the level.
  if (at >= 0 && at + 1 < kJugLevelBase) return at + 1;
  at = jug_index(level_items, argument);
  if (at >= 0 && at + kJugLevelBase < kJugLevelEnd) return at + kJugLevelBase;
  return 0;
}

int store_timer_block(int fd, const TimerSlot *slots, int size) {
  store_int_field(fd, static_cast<int32_t>(SAVE_TIMERS));
  store_int_field(fd, size);
  // Free slots are written too, so the block has a fixed length of four words a slot and a timer
  // comes back in the slot it left.
  for (int i = 0; i < size; i++) {
    const int32_t code = timer_save_code(slots[i].routine);
    store_int_field(fd, slots[i].phase);
    store_int_field(fd, code);
    store_int_field(fd, timer_argument_code(code, slots[i].argument));
    store_int_field(fd, slots[i].turns);
  }
  return write_error;
}

// --- Reading into the staging copy ---------------------------------------

// Frees what a staging copy holds; its windows are scratch copies.
void free_staged(StagedState &s) {
  free_node_list(s.items, free_item_node);
  free_node_list(s.monsters, free_creature_node);
  free_node_list(s.followers, free_creature_node);
  free_node_list(s.discards, free_creature_node);
  free_node_list(s.hero.pack, free_item_node);
  for (RoomRec &room : s.rooms) {
    free_node_list(room.exits, free_owning_node);
    free_node_list(room.lights, free_bare_node);
  }
  free_kind_knowledge(&s.knowledge);
  free_texts(s.misc_guess, kMiscMagicKinds);
  for (WINDOW *&win : s.windows)
    if (win != nullptr) {
      delwin(win);
      win = nullptr;
    }
}

// Ties the cleanup to the pointer, so each early return of load_game_state frees whatever had been
// read up to then.
struct StagedDeleter {
  void operator()(StagedState *s) const {
    free_staged(*s);
    delete s;
  }
};
using StagedPtr = std::unique_ptr<StagedState, StagedDeleter>;

// Mirrors store_stats_block field by field; a missing marker stops it before any number is taken
// in.
int load_stats_block(int fd, StatBlock *stats) {
  if (expect_section_tag(fd, SAVE_STATS)) return 1;
  for (int16_t *ability :
       {&stats->str, &stats->intel, &stats->wis, &stats->dex, &stats->con, &stats->cha})
    load_short_field(fd, ability);
  load_long_field(fd, &stats->exp);
  for (int32_t *value : {&stats->level, &stats->ac, &stats->hp, &stats->load, &stats->capacity})
    load_int_field(fd, value);
  return load_text_block(fd, stats->damage, sizeof stats->damage);
}

// Needs s.items read already, because a destination may be an item on the level. A destination
// that is a monster is settled later, by the resolve calls in read_staged.
int load_creature_record(int fd, CreatureRec *c, StagedState &s) {
  int32_t presence = 0;
  if (expect_section_tag(fd, SAVE_CREATURE) || load_int_field(fd, &presence)) return 1;
  if (presence != kCreaturePresent) return refuse_state();  // every saved creature is there
  bool toggle = false;
  load_flag_byte(fd, &toggle);
  c->turn_toggle = toggle ? 1 : 0;
  load_flag_byte(fd, &c->was_shot);
  for (char *ch : {&c->letter, &c->disguise_char, &c->under_char}) load_char_field(fd, ch);
  for (int16_t *v : {&c->class_index, &c->kind_index, &c->stuck_turns, &c->heal_count})
    load_short_field(fd, v);
  // The rooms come later in the file: no exit is known yet.
  load_exit_reference(fd, &c->exit_target, s.rooms, kRoomCount);
  int32_t kind = 0, position = 0;
  load_int_field(fd, &kind);
  // Checked here because the two numbers are used at once: after a failed read they would still be
  // 0 and pass for a real destination.
  if (load_int_field(fd, &position)) return 1;
  set_destination_from_code(c, kind, position, s.items);
  load_coord_field(fd, &c->pos);
  load_coord_field(fd, &c->prev_pos);
  load_long_array(fd, c->flags);
  // The pack hangs on the creature even when it was read only in part, so the cleanup of the
  // staging copy finds it.
  if (load_item_list(fd, &c->pack)) return 1;
  load_stats_block(fd, &c->stats);
  return load_stats_block(fd, &c->max_stats);
}

// The count is bounded before anything is allocated for it, so a damaged one cannot demand endless
// memory, and the loop stops at the first failed read.
int load_monster_list(int fd, ListNode **list, StagedState &s) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_CREATURE_LIST) || load_count(fd, &count, kMostSavedEntries))
    return 1;
  ListNode *last = nullptr;
  // The node joins the list before its record is filled, so a record that fails halfway already
  // belongs to the staging copy and is freed with it.
  for (int32_t i = 0; i < count && !state_read_failed(); i++)
    load_creature_record(
        fd, static_cast<CreatureRec *>(append_new_node(list, &last, sizeof(CreatureRec))), s);
  return state_read_failed();
}

// A count that must be `count`, then that many ints or booleans.
int load_counted_ints(int fd, int32_t *values, int count) {
  int32_t stored = 0;
  if (load_int_field(fd, &stored)) return 1;
  // The array has a fixed size, so another count would either run past it or leave the rest of the
  // file out of step.
  if (stored != count) return refuse_state();
  for (int i = 0; i < count && !state_read_failed(); i++) load_int_field(fd, &values[i]);
  return state_read_failed();
}

int load_flag_array(int fd, bool *values, int count) {
  int32_t stored = 0;
  if (load_int_field(fd, &stored)) return 1;
  if (stored != count) return refuse_state();
  for (int i = 0; i < count && !state_read_failed(); i++) load_flag_byte(fd, &values[i]);
  return state_read_failed();
}

// The argument of a timed routine as the running game keeps it: the hero for
// regeneration, the jug the refill names (none when it is not a jug there),
// none for every other routine.
void *timer_argument(int32_t code, int32_t stored, StagedState &s) {
  // The address of the running hero, not of s.hero: the commit copies the staged hero into it, and
  // the staged one is then destroyed.
  if (code == kRegenerateCode) return &hero;
  if (code != kJugCode) return nullptr;
  ListNode *node = nullptr;
  // Reverses timer_argument_code: 1 is pack position 0, 31 is pack position 30 and 32 is level
  // position 0. A stored 0 matches neither range and leaves the jug unset.
  if (stored >= 1 && stored < kJugLevelBase)
    node = list_node_at(s.hero.pack, stored - 1);
  else if (stored >= kJugLevelBase && stored < kJugLevelEnd)
    node = list_node_at(s.items, stored - kJugLevelBase);
  if (node == nullptr || !is_magic_jug(static_cast<const ItemRec *>(node->data))) return nullptr;
  // Points to the item record inside the staged list. The commit takes the lists over node by node
  // unchanged, so the pointer stays good in the running game.
  return node->data;
}

// The pack and the level's items must have been read, as a jug's argument is looked up in them.
int load_timer_block(int fd, TimerSlot *slots, int size, StagedState &s) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_TIMERS) || load_int_field(fd, &count)) return 1;
  if (count > size) return refuse_state();
  for (int i = 0; i < size && !state_read_failed(); i++) {
    TimerSlot &slot = slots[i];
    int32_t code = 0, stored = 0;
    load_int_field(fd, &slot.phase);
    load_int_field(fd, &code);
    load_int_field(fd, &stored);
    if (load_int_field(fd, &slot.turns)) return 1;
    // The turn loop runs a phase's slots; any other phase is damage.
    if (slot.phase < kPhaseFree || slot.phase > kPhaseAfter) return refuse_state();
    slot.routine = timer_routine_for_code(code);
    // Code 0 marks a free slot; -1 and codes beyond the table end up here as well. The whole slot
    // is reset because its phase and turns have already been filled from the file.
    if (slot.routine == nullptr) {
      slot = TimerSlot{};
      continue;
    }
    slot.argument = timer_argument(code, stored, s);
  }
  return state_read_failed();
}

// A window the size of `target` to read a saved one into.
int load_window_copy(int fd, WINDOW *target, WINDOW **copy) {
  // The copy takes its size from the running window, so the game's windows must be open before a
  // restore.
  if (target == nullptr) return refuse_state();
  *copy = newwin(getmaxy(target), getmaxx(target), 0, 0);
  if (*copy == nullptr) {
    // Failing to make a window says nothing about the file, so it is noted as a read error and not
    // refused as a bad state.
    read_error = 1;
    return 1;
  }
  return load_window_block(fd, *copy);
}

// Reads in exactly the order store_game_state writes. Later parts lean on earlier ones: creatures
// on the level's items, rooms on the monsters, worn items on the pack and the jug timers on both
// item lists.
int read_staged(int fd, StagedState &s) {
  if (load_item_list(fd, &s.items)) return 1;
  if (load_creature_record(fd, &s.hero, s)) return 1;
  if (load_monster_list(fd, &s.monsters, s) || load_monster_list(fd, &s.followers, s) ||
      load_monster_list(fd, &s.discards, s))
    return 1;
  // Done once the lists are complete, since a creature may be after a monster that stands later in
  // the list than itself. Followers and discarded creatures also look for their targets among the
  // level's monsters.
  resolve_creature_target(&s.hero, s.monsters);
  resolve_creature_targets(s.monsters, s.monsters);
  resolve_creature_targets(s.followers, s.monsters);
  resolve_creature_targets(s.discards, s.monsters);
  if (load_trap_table(fd, s.traps)) return 1;
  if (load_room_array(fd, s.rooms, kRoomCount, s.monsters, s.map_lines, s.map_cols)) return 1;
  if (load_int_field(fd, &s.room_index)) return 1;
  // Worn and wielded items are stored as positions in the pack and become nodes of the staged pack
  // here.
  load_item_index(fd, s.hero.pack, &s.worn_armour);
  for (ListNode *&slot : s.worn_rings) load_item_index(fd, s.hero.pack, &slot);
  for (ListNode *&slot : s.worn_misc) load_item_index(fd, s.hero.pack, &slot);
  load_counted_ints(fd, s.relics, kRelicKinds);
  load_item_index(fd, s.hero.pack, &s.wielded);
  for (int32_t &value : s.ints) load_int_field(fd, &value);
  load_char_field(fd, &s.bottom_level);
  load_text_block(fd, s.priced_name, sizeof s.priced_name);
  load_char_field(fd, &s.hero_glyph);
  load_char_field(fd, &s.pickup_char);
  load_byte_block(fd, s.line_buffer, sizeof s.line_buffer);
  load_char_field(fd, &s.run_dir);
  load_text_block(fd, s.player_name, sizeof s.player_name);
  load_text_block(fd, s.fruit_name, sizeof s.fruit_name);
  if (load_kind_knowledge(fd, &s.knowledge, kMostText)) return 1;
  for (int i = 0; i < kMiscMagicKinds && !state_read_failed(); i++)
    load_string_field(fd, &s.misc_guess[i], kMostText);
  // Each saved window is matched with the running one in the same place of kSavedWindowSlots,
  // which gives the copy its size.
  for (int i = 0; i < kSavedWindows && !state_read_failed(); i++)
    load_window_copy(fd, *kSavedWindowSlots[i], &s.windows[i]);
  for (bool &flag : s.turn_flags) load_flag_byte(fd, &flag);
  load_flag_array(fd, s.misc_known, kMiscMagicKinds);
  for (bool &flag : s.flags) load_flag_byte(fd, &flag);
  load_coord_field(fd, &s.direction);
  int32_t type = 0;
  if (load_int_field(fd, &type)) return 1;
  // Takes off the one that store_level_type added; a number outside the range becomes a level of
  // rooms and is not an error.
  s.level_type = type >= kLevelRooms + 1 && type <= kLevelOutdoor + 1 ? type - 1 : kLevelRooms;
  if (load_monster_kind_columns(fd, s.may_be_made, s.wanders, s.summons, kMonsterKinds)) return 1;
  for (int i = 0; i < kColumnCount && !state_read_failed(); i++)
    load_kind_table(fd, staged_column(s, i), kKindColumns[i].rows);
  load_coord_field(fd, &s.chase_step);
  load_int_field(fd, &s.daemon_count);
  load_int_field(fd, &s.fuse_count);
  // Many reads above do not test their own result, so the standing error is tested here, before
  // the timer blocks look up their arguments in the lists.
  if (state_read_failed()) return 1;
  load_timer_block(fd, s.daemons, kDaemonSlots, s);
  load_timer_block(fd, s.fuses, kFuseSlots, s);
  load_int_field(fd, &s.wander_counter);
  return state_read_failed();
}

// --- Checking the staging copy -------------------------------------------

bool in_range(int32_t value, int32_t least, int32_t most) {
  // Both ends belong to the range.
  return value >= least && value <= most;
}

// The kinds of an item class; -1 for gold, which has none; 0 for no class.
int32_t kinds_of_class(int32_t class_char) {
  switch (class_char) {
    case kPotionClass:
      return kPotionKinds;
    case kScrollClass:
      return kScrollKinds;
    // The fruit is the food kind with the highest number, so the count is one more than its index.
    case kFoodClass:
      return kFruit + 1;
    case kWeaponClass:
      return kWeaponKinds;
    case kArmourClass:
      return kArmourKinds;
    case kRingClass:
      return kRingKinds;
    case kStickClass:
      return kStickKinds;
    case kMiscClass:
      return kMiscMagicKinds;
    case kRelicClass:
      return kRelicKinds;
    case kGoldClass:
      return -1;
    default:
      return 0;
  }
}

// Goes through containers by calling itself on their contents. Those have no place on the map, so
// their position is not checked, just as for items in a pack.
bool items_sound(const ListNode *list, bool on_level, const StagedState &s) {
  for (const ListNode *node = list; node != nullptr; node = node->next) {
    const ItemRec &item = *static_cast<const ItemRec *>(node->data);
    const int32_t kinds = kinds_of_class(item.class_char);
    // A class character of zero has to be caught by the first test: strchr would find it at the
    // end of the string and let it through.
    if (kinds == 0 || strchr(kItemClassChars, item.class_char) == nullptr) return false;
    // Gold has -1 kinds and skips this test; for the other classes the index must fit their
    // tables, which play reads without checking again.
    if (kinds > 0 && !in_range(item.kind_index, 0, kinds - 1)) return false;
    if (!in_range(item.count, 0, kMostCounter) ||
        !in_range(item.weight, -kMostCounter, kMostCounter))
      return false;
    if (!texts_printable(item.label) || !texts_printable(item.hit_dice) ||
        !texts_printable(item.thrown_dice))
      return false;
    if (on_level && !position_on_map(item.pos, s.map_lines, s.map_cols)) return false;
    if (!items_sound(item.contents, false, s)) return false;
  }
  return true;
}

// Serves the hero and the monsters: the hero's class must be 0 to 3, a monster's exactly
// kMonsterClass. The map size in `s` must be set, as both positions are tested against it.
bool creature_sound(const CreatureRec &c, bool is_hero, const StagedState &s) {
  if (is_hero ? !in_range(c.class_index, 0, kHeroClasses - 1) : c.class_index != kMonsterClass)
    return false;
  if (!in_range(c.kind_index, 0, kMonsterKinds - 1)) return false;
  // Letters from '!' to '~' pass. A space is refused, since a monster drawn as one could not be
  // seen.
  if (!is_hero && !in_range(c.letter, ' ' + 1, '~')) return false;
  if (!printable_or_none(c.disguise_char) || !printable_or_none(c.under_char)) return false;
  if (!texts_printable(c.stats.damage) || !texts_printable(c.max_stats.damage)) return false;
  // The limit of 1,000,000,000 is less than half of the largest int32_t, 2,147,483,647, so even
  // two such numbers can be added without overflow.
  for (const StatBlock *stats : {&c.stats, &c.max_stats})
    if (!in_range(stats->level, 0, kMostCounter) ||
        !in_range(stats->hp, -kMostCounter, kMostCounter) ||
        stats->exp > static_cast<uint32_t>(kMostCounter))
      return false;
  if (!position_on_map(c.pos, s.map_lines, s.map_cols) ||
      !position_on_map(c.prev_pos, s.map_lines, s.map_cols))
    return false;
  return items_sound(c.pack, false, s);
}

// An empty list passes.
bool creatures_sound(const ListNode *list, const StagedState &s) {
  for (const ListNode *node = list; node != nullptr; node = node->next)
    if (!creature_sound(*static_cast<const CreatureRec *>(node->data), false, s)) return false;
  return true;
}

int32_t list_length(const ListNode *list) {
  int32_t n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// An empty slot passes, since nothing has to be worn there.
bool worn_class_is(const ListNode *node, int32_t class_char) {
  return node == nullptr || static_cast<const ItemRec *>(node->data)->class_char == class_char;
}

bool knowledge_sound(const StagedState &s) {
  if (!kind_knowledge_sound(s.knowledge)) return false;
  for (int i = 0; i < kMiscMagicKinds; i++)
    if (!texts_printable(s.misc_guess[i])) return false;
  // The columns hold running sums, so a row may not be lower than the one before or higher than
  // 1000. Rows 100, 250, 250, 1000 pass; 100, 90 fails at the second row, whose least value is
  // 100.
  for (int i = 0; i < kColumnCount; i++) {
    const int32_t *column = staged_column(s, i);
    for (int r = 0; r < kKindColumns[i].rows; r++)
      if (!in_range(column[r], r == 0 ? 0 : column[r - 1], kMostChance)) return false;
  }
  for (int16_t summons : s.summons)
    if (summons < 0) return false;
  return true;
}

// Tests 28 of the 31 ints. The two seeds may hold any bits, and the spare int is used by nothing
// but the file.
bool counters_sound(const StagedState &s) {
  const int32_t *v = s.ints;
  // The first group holds numbers that pick a table row, count entries or have a natural floor:
  // the depth starts at 1, while the class and the priced cost may be -1.
  if (!in_range(v[kClassChoice], -1, kHeroClasses - 1) || !in_range(v[kTrapCount], 0, kMaxTraps) ||
      !in_range(v[kHungerState], 0, kMostHunger) || !in_range(v[kQuestRelic], 0, kRelicKinds - 1) ||
      !in_range(v[kDepth], 1, kMostDepth) || !in_range(v[kMaxDepth], 0, kMostDepth) ||
      !in_range(v[kStockedDepth], 0, kMostDepth) || !in_range(v[kPurse], 0, kMostCounter) ||
      !in_range(v[kTurnCounter], 0, kMostCounter) || !in_range(v[kRepeatCount], 0, kMostRepeat) ||
      !in_range(v[kNoCommand], 0, kMostCounter) || !in_range(v[kFoodLeft], -kMostFood, kMostFood) ||
      !in_range(v[kNextGroup], 0, kMostCounter) ||
      !in_range(v[kTradeTransactions], 0, kMostCounter) ||
      !in_range(v[kPricedCost], -1, kMostCounter) || !in_range(v[kPackCount], 0, kMaxPackEntries))
    return false;
  // These may go below zero and get only the wide bounds that keep later sums from overflowing.
  for (int i : {kLoadFoodCost, kScratchCount, kAllocCount, kLevelsWithoutFood, kFoodThisLevel,
                kParasiteLoss, kLostStrength, kLastPurse, kHoldCount, kTrapsPlanted, kPrayerPoints,
                kSpellPoints})
    if (!in_range(v[i], -kMostCounter, kMostCounter)) return false;
  for (int32_t count : {s.daemon_count, s.fuse_count, s.wander_counter})
    if (!in_range(count, 0, kMostCounter)) return false;
  // The general test above allows far larger counts; these two must also fit their slot tables.
  return in_range(s.daemon_count, 0, kDaemonSlots) && in_range(s.fuse_count, 0, kFuseSlots);
}

// The last gate before the running game is given up: it changes nothing, and a single false
// refuses the whole file. It must stay ahead of commit_staged, which has no way back.
bool staged_sound(const StagedState &s) {
  if (!items_sound(s.items, true, s) || !creature_sound(s.hero, true, s) ||
      !creatures_sound(s.monsters, s) || !creatures_sound(s.followers, s) ||
      !creatures_sound(s.discards, s) || !counters_sound(s))
    return false;
  // Counts the real nodes, as the stored pack count is a separate number that could disagree with
  // the list.
  if (list_length(s.hero.pack) > kMaxPackEntries) return false;
  // The trap count is used as a loop bound here, which holds only because counters_sound has
  // already limited it to kMaxTraps.
  for (int i = 0; i < s.ints[kTrapCount]; i++)
    if (!position_on_map(s.traps[i].pos, s.map_lines, s.map_cols)) return false;
  // Looks at the whole table, not just the traps in use, because the commit copies every slot.
  for (const TrapRec &trap : s.traps)
    if (!printable_or_none(trap.kind) || !printable_or_none(trap.shown)) return false;
  if (!in_range(s.room_index, kNoRoom, kRoomCount - 1)) return false;
  // A run goes on in its direction as if the key were typed again.
  if (s.run_dir != '\0' && strchr(kDirectionLetters, s.run_dir) == nullptr) return false;
  if (!worn_class_is(s.worn_armour, kArmourClass)) return false;
  for (const ListNode *ring : s.worn_rings)
    if (!worn_class_is(ring, kRingClass)) return false;
  for (const ListNode *misc : s.worn_misc)
    if (!worn_class_is(misc, kMiscClass)) return false;
  if (!knowledge_sound(s)) return false;
  if (!texts_printable(s.priced_name) || !printable_or_none(s.pickup_char)) return false;
  // The hero's glyph must be visible, from '!' to '~', and the bottom level must fit the int8_t it
  // is cast to, with -1 as its lowest value.
  if (!in_range(s.hero_glyph, ' ' + 1, '~') || !in_range(s.bottom_level, -1, INT8_MAX))
    return false;
  // A direction is a single step, so either part is -1, 0 or 1.
  return in_range(s.direction.x, -1, 1) && in_range(s.direction.y, -1, 1);
}

// --- Committing ----------------------------------------------------------

void release_running_game() {
  release_level();
  free_node_list(followers, free_creature_node);
  free_node_list(hero.pack, free_item_node);
  free_texts(misc_guess, kMiscMagicKinds);
}

template <typename T, size_t N>
void take_array(T (&to)[N], T (&from)[N]) {
  // Moves the entries and blanks the source, so a text taken over has one owner and is not freed
  // again with the staging copy.
  for (size_t i = 0; i < N; i++) {
    to[i] = from[i];
    from[i] = T{};
  }
}

ItemRec *record_of(const ListNode *node) {
  return node == nullptr ? nullptr : static_cast<ItemRec *>(node->data);
}

// A fixed text block of the file, made printable.
template <size_t N>
void take_text(char (&to)[N], const char (&from)[N]) {
  // strnlen stops at the block's end, so a text without a terminating zero is not read past its
  // array.
  platform::copy_printable_text(to, N, from, strnlen(from, N));
}

// Replaces the running game by the staging copy, which is left empty.
void commit_staged(StagedState &s) {
  // Must come first: the assignments below replace the globals that lead to the old lists, which
  // could not be freed afterwards. Nothing from here on can fail and turn back.
  release_running_game();
  level_items = s.items;
  monster_list = s.monsters;
  followers = s.followers;
  discard_list = s.discards;
  // The lists now belong to the running game; left set, they would be freed under it when the
  // staging copy goes.
  s.items = s.monsters = s.followers = s.discards = nullptr;
  // The copy shares the pack's nodes with the staged hero, so the staged pointer is cleared next.
  hero = s.hero;
  s.hero.pack = nullptr;
  for (int i = 0; i < kMaxTraps; i++) traps[i] = s.traps[i];
  for (int r = 0; r < kRoomCount; r++) {
    rooms[r] = s.rooms[r];
    // Both lists went over with the room just copied, so the staged room has to let go of them.
    s.rooms[r].exits = s.rooms[r].lights = nullptr;
  }
  // Points into the running rooms, not the staged ones, which are about to disappear; -1 means the
  // hero is in no room.
  hero_room = s.room_index >= 0 ? &rooms[s.room_index] : nullptr;
  // The running game keeps the item record itself where the staging copy kept the list node; the
  // node stays in hero.pack.
  worn_armour = record_of(s.worn_armour);
  for (int i = 0; i < kRingSlots; i++) worn_rings[i] = record_of(s.worn_rings[i]);
  for (int i = 0; i < kMiscSlots; i++) worn_misc[i] = record_of(s.worn_misc[i]);
  for (int i = 0; i < kRelicKinds; i++) relic_in_use[i] = s.relics[i];
  wielded_weapon = record_of(s.wielded);
  for (int i = 0; i < kStateInts; i++) *kStateIntFields[i] = s.ints[i];
  bottom_level = static_cast<int8_t>(s.bottom_level);
  take_text(priced_name, s.priced_name);
  hero_glyph = s.hero_glyph;
  pickup_char = s.pickup_char;
  memcpy(line_buffer, s.line_buffer, sizeof line_buffer);
  // The buffer was read as raw bytes, so its end is forced in case the file had none.
  line_buffer[sizeof line_buffer - 1] = '\0';
  run_dir = s.run_dir;
  take_text(player_name, s.player_name);
  take_text(fruit_name, s.fruit_name);
  take_kind_knowledge(&s.knowledge);
  take_array(misc_guess, s.misc_guess);
  take_array(misc_known, s.misc_known);
  // Copies the contents onto the existing windows, blanks included, so pointers to them held
  // elsewhere, stdscr among them, stay valid.
  for (int i = 0; i < kSavedWindows; i++) overwrite(s.windows[i], *kSavedWindowSlots[i]);
  for (int i = 0; i < kTurnFlags; i++) *kTurnFlagFields[i] = s.turn_flags[i];
  for (int i = 0; i < kStateFlags; i++) *kStateFlagFields[i] = s.flags[i];
  direction = s.direction;
  level_type = s.level_type;
  for (int i = 0; i < kMonsterKinds; i++) {
    monster_may_be_made[i] = s.may_be_made[i];
    monster_wanders[i] = s.wanders[i];
    monster_summon_count[i] = s.summons[i];
  }
  for (int i = 0; i < kColumnCount; i++)
    memcpy(kKindColumns[i].running, staged_column(s, i),
           sizeof(int32_t) * static_cast<size_t>(kKindColumns[i].rows));
  chase_step_pos = s.chase_step;
  daemon_count = s.daemon_count;
  fuse_count = s.fuse_count;
  // The arguments can be copied as they are: they point to the running hero or to item records
  // that have just moved over with their lists.
  for (int i = 0; i < kDaemonSlots; i++) daemon_table[i] = s.daemons[i];
  for (int i = 0; i < kFuseSlots; i++) fuse_table[i] = s.fuses[i];
  wander_counter = s.wander_counter;
}

}  // namespace

// Gives the place in kTimerCodes plus one, so try_spawn_wanderer is 1 and end_invisibility_tingle
// is 29. A free slot gives 0 and an unlisted routine -1.
int32_t timer_save_code(TimerRoutine routine) {
  if (routine == nullptr) return kNoRoutineCode;
  for (int32_t i = 0; i < kTimerCodeCount; i++)
    if (kTimerCodes[i] == routine) return i + 1;
  return kUncodedRoutine;
}

// The reverse of timer_save_code. The range test comes before the lookup, so 0, -1 and 30 give
// null where they would otherwise index outside the table.
TimerRoutine timer_routine_for_code(int32_t code) {
  return code >= 1 && code <= kTimerCodeCount ? kTimerCodes[code - 1] : nullptr;
}

// `creatures` and `monsters` may be the same list, as when the level's monsters look for each
// other.
void resolve_creature_targets(ListNode *creatures, ListNode *monsters) {
  for (ListNode *node = creatures; node != nullptr; node = node->next)
    resolve_creature_target(static_cast<CreatureRec *>(node->data), monsters);
}

int store_game_state(int fd) {
  // A save that failed earlier in the run is no reason to refuse this one.
  write_error = 0;
  // Output is gathered from here until finish_buffered_output, whose result is the one that
  // counts; the calls between are not tested singly.
  begin_buffered_output();
  // The level's items go first because creatures refer to them by position, and the reader needs
  // the list before it can follow such a reference.
  store_item_list(fd, level_items);
  store_creature_record(fd, hero);
  store_monster_list(fd, monster_list);
  store_monster_list(fd, followers);
  store_monster_list(fd, discard_list);
  store_trap_table(fd);
  store_room_array(fd, rooms, kRoomCount, monster_list);
  store_room_index(fd, hero_room, rooms, kRoomCount);
  // Worn items go out as positions in the pack, which was written with the hero above.
  store_list_index(fd, hero.pack, worn_armour);
  for (const ItemRec *ring : worn_rings) store_list_index(fd, hero.pack, ring);
  for (const ItemRec *misc : worn_misc) store_list_index(fd, hero.pack, misc);
  store_counted_ints(fd, relic_in_use, kRelicKinds);
  store_list_index(fd, hero.pack, wielded_weapon);
  // The seeds are among these, so a restored game keeps the ones it was started with.
  for (int32_t *value : kStateIntFields) store_int_field(fd, *value);
  store_char_field(fd, static_cast<char>(bottom_level));
  store_byte_block(fd, priced_name, sizeof priced_name);
  store_char_field(fd, hero_glyph);
  store_char_field(fd, pickup_char);
  store_byte_block(fd, line_buffer, sizeof line_buffer);
  store_char_field(fd, run_dir);
  store_byte_block(fd, player_name, sizeof player_name);
  store_byte_block(fd, fruit_name, sizeof fruit_name);
  store_kind_knowledge(fd);
  for (const char *guess : misc_guess) store_string_field(fd, guess);
  for (WINDOW **win : kSavedWindowSlots) store_window_block(fd, *win);
  for (bool *flag : kTurnFlagFields) store_flag_byte(fd, *flag);
  store_flag_array(fd, misc_known, kMiscMagicKinds);
  for (bool *flag : kStateFlagFields) store_flag_byte(fd, *flag);
  store_coord_field(fd, direction);
  store_level_type(fd);
  store_monster_kind_columns(fd, monster_may_be_made, monster_wanders, monster_summon_count,
                             kMonsterKinds);
  for (const ColumnRow &column : kKindColumns) store_kind_table(fd, column.running, column.rows);
  store_coord_field(fd, chase_step_pos);
  store_int_field(fd, daemon_count);
  store_int_field(fd, fuse_count);
  // Goes after the items and the hero's pack, in which the reader looks up the jug a refill timer
  // names.
  store_timer_block(fd, daemon_table, kDaemonSlots);
  store_timer_block(fd, fuse_table, kFuseSlots);
  store_int_field(fd, wander_counter);
  return finish_buffered_output(fd);
}

// Returns 0 when the saved game has replaced the running one and 1 when it was refused; after a
// refusal the running game's state is as it was. Curses and the game's windows must be up, since
// sizes are taken from them.
int load_game_state(int fd, int32_t lines, int32_t cols) {
  if (state_read_failed()) return 1;
  StagedPtr staged(new StagedState{});
  StagedState &s = *staged;
  // The smaller of the saved and the present size counts: 24 saved lines on a 30-line terminal
  // give 24, 50 saved lines give 30. A saved size of 0 or less means the terminal's own.
  s.map_lines = lines > 0 ? std::min<int32_t>(lines, getmaxy(stdscr)) : getmaxy(stdscr);
  s.map_cols = cols > 0 ? std::min<int32_t>(cols, getmaxx(stdscr)) : getmaxx(stdscr);
  // Nothing is read when the buffer could not be filled, and the buffer is ended below in both
  // cases, before the result is tested.
  const bool read = begin_buffered_input(fd, kMostStateBytes) == 0 && read_staged(fd, s) == 0;
  end_buffered_input();
  if (!read) return 1;
  // A file can be read to its end without an error and still hold impossible values, so it is
  // checked as a whole before the commit.
  if (!staged_sound(s)) return refuse_state();
  commit_staged(s);
  return 0;
}

void clear_state_read_errors() {
  // load_game_state gives up at once while an earlier error stands, so these must be cleared
  // before another file is tried.
  format_error = 0;
  read_error = 0;
}
