// The whole game state in the save file's order: creatures, traps, the
// knowledge of the kinds, the monster kinds, the timers and every counter
// the game keeps. A restore reads into a staging copy, checks it as a whole
// and only then replaces the running state.
#include <advanced/state_fields.h>
#include <advanced/state_sections.h>
#include <combat.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <encumbrance.h>
#include <equipment.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <platform/printable.h>
#include <records.h>
#include <rooms.h>
#include <scores.h>
#include "game_state.h"
#include "files.h"
#include "windows.h"
#include <state.h>
#include <throwing.h>
#include <timers.h>
#include <trading_post.h>
#include <traps.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace {

// Marks a creature record that follows in full. The writer puts kNoCreature instead for a null
// pointer and stops there, and the reader accepts no value but this one.
constexpr int32_t kCreaturePresent = 1;
constexpr int32_t kNoCreature = 0;
constexpr size_t kTextBlock = 256;
constexpr size_t kBufferBlock = 512;
// The longest text a string field may bring in: one less than a text block, so that the closing
// null still fits in 256 bytes.
constexpr size_t kMostText = kTextBlock - 1;
constexpr int kStateInts = 32;
constexpr int kStateFlags = 19;
constexpr int kSavedWindows = 5;
// The magic jug's argument: pack positions from 1, level positions from 32.
constexpr int32_t kJugLevelBase = 32;
// One past the last code for a jug on the level. Codes 32 to 1023 name list positions 0 to 991; a
// jug further down the list is saved as 0 and its timer is dropped on restore.
constexpr int32_t kJugLevelEnd = 1024;
constexpr int32_t kAlchemyJugKind = 0;
// Codes of the timed routines whose argument is not a plain value.
constexpr int32_t kRegenerateCode = 2;
// The argument of this routine and of the next is an item of the hero's pack. It is saved as a
// position in the pack, since a pointer means nothing in a later run.
constexpr int32_t kRelicGoldCode = 5;
constexpr int32_t kOneChargeCode = 25;
constexpr int32_t kJugCode = 38;
// Bounds of the numbers play keeps adding to, so none can overflow.
constexpr int32_t kMostCounter = 1000000000;
constexpr int32_t kMostDepth = 10000;
constexpr int32_t kMostRepeat = 255;
constexpr int32_t kMostHunger = 4;
constexpr int32_t kMostLoad = 3;
constexpr int32_t kMostFood = 100000;
// Also keeps the checks of rows meaningful: they run from 1 to the map's lines less 3, which
// leaves a single row on 4 lines and none on 3.
constexpr int32_t kLeastMapLines = 4;
constexpr int32_t kMostMapLines = 24;
constexpr int32_t kMostMapCols = 85;
constexpr int32_t kMostAction = 255;
// The hero's pending actions besides the codes: the moves, the rest and the
// two-phase commands, with control-T (steal) and control-U (magic).
constexpr char kPendingCommands[] = "hjklyubn.qrewWTtzdaCcpDG^*s";
constexpr int16_t kStealKey = 20;
constexpr int16_t kUseMagicKey = 21;
constexpr char kDirectionLetters[] = "hjklyubn";
// A state is some 50 kilobytes, most of it the windows.
constexpr size_t kMostStateBytes = 1 << 20;

// Everything a restore reads, before it replaces the running game.
struct StagedState {
  // The staging copy owns these lists, the hero's pack and given name, the guesses and the windows
  // until commit_staged takes over the game's part. Whatever it still holds at the end is freed by
  // StagedDeleter.
  ListNode *items = nullptr;
  CreatureRec hero{};
  ListNode *monsters = nullptr;
  ListNode *followers = nullptr;
  ListNode *discards = nullptr;
  TrapRec traps[kMaxTraps]{};
  RoomRec rooms[kRoomCount]{};
  // A position in the room array; a value outside the array becomes a null hero_room when the
  // state is taken.
  int32_t room_index = -1;
  // The worn and wielded entries point at nodes of the staged hero's pack. They own nothing, so
  // they must not be freed besides the pack.
  ListNode *worn_armour = nullptr;
  ListNode *worn_rings[kRingSlots]{};
  ListNode *worn_misc[kMiscSlots]{};
  int32_t relics[kRelicKinds]{};
  ListNode *wielded = nullptr;
  int32_t ints[kStateInts]{};
  char bottom_level = -1;
  char priced_name[kTextBlock]{};
  GridPos quoted_at{-1, -1};
  char hero_glyph = '@';
  char stepped_on_items = 0;
  char print_buffer[kBufferBlock]{};
  char run_dir = 'h';
  KindKnowledge knowledge{};
  bool misc_known[kMiscMagicKinds]{};
  char *misc_guess[kMiscMagicKinds]{};
  char player_name[kTextBlock]{};
  char last_message[kTextBlock]{};
  // Scratch windows of the same size as the running ones. The entry of the monster layer stays
  // null.
  WINDOW *windows[kSavedWindows]{};
  bool flags[kStateFlags]{};
  int32_t level_type = 0;
  int32_t class_chances[kItemClasses]{};
  int32_t scroll_chances[kScrollKinds]{};
  int32_t potion_chances[kPotionKinds]{};
  int32_t ring_chances[kRingKinds]{};
  int32_t stick_chances[kStickKinds]{};
  int32_t misc_chances[kMiscMagicKinds]{};
  int32_t relic_chances[kRelicKinds]{};
  int32_t food_chances[kFoodKinds]{};
  uint8_t made[kMonsterKinds]{};
  uint8_t wanders[kMonsterKinds]{};
  int16_t summons[kMonsterKinds]{};
  TimerSlot daemons[kDaemonSlots]{};
  TimerSlot fuses[kFuseSlots]{};
  int32_t counts[4]{};  // daemon_count, fuse_count, wander_counter, misdeed_count
  // The map's size comes from the terminal and must be set before the reading begins: the room
  // reader and the position checks work with it.
  int32_t map_lines = 0;
  int32_t map_cols = 0;
};

// The 32 ints of the state, in the file's order.
int32_t *const kStateIntFields[kStateInts] = {
    &class_choice,
    &load_level,
    &trap_count,
    &trade_count,
    &priced_cost,
    &score_seed,
    &game_seed,
    &max_depth,
    &stocked_depth,
    &msg_col,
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
    &purse,
    &hold_count,
    &traps_planted,
    &chant_points_used,
    &prayer_points_used,
    &spell_points_used,
    &turn_counter,
    &quest_relic,
    &screen_cols,
    &screen_lines,
};
// Their positions, where the restore checks them.
enum StateInt {
  // The order must match kStateIntFields entry for entry, because the restore checks ints[i] by
  // these names and then writes it through the pointer at the same place.
  kClassChoice,
  kLoadLevel,
  kTrapCount,
  kTradeCount,
  kPricedCost,
  kScoreSeed,
  kGameSeed,
  kMaxDepth,
  kStockedDepth,
  kMsgCol,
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
  // The purse stands in the file twice, here and at kPurse. The checks look at kPurse, and
  // commit_staged sets the purse from that one again after copying the ints.
  kPurseShown,
  kHoldCount,
  kTrapsPlanted,
  kChantPoints,
  kPrayerPoints,
  kSpellPoints,
  kTurnCounter,
  kQuestRelic,
  kScreenCols,
  kScreenLines,
};

// The 19 flags, in the file's order; the eighth is kept by nothing.
bool spare_flag = false;
bool *const kStateFlagFields[kStateFlags] = {
    &trap_moved_hero, &idle_turn_lock, &took_time,  &no_record,   &playing,
    &running,         &wizard,         &spare_flag, &opt_flush,   &opt_terse,
    &opt_pickup,      &opt_overlay,    &fight_mode, &opt_jump,    &opt_step,
    &run_mode,        &opt_askme,      &in_shell,   &in_daylight,
};
constexpr int kWizardFlag = 6;

// The saved windows, in the file's order.
WINDOW **const kSavedWindowSlots[kSavedWindows] = {&view_window, &overlay_window, &monster_window,
                                                   &message_window, &stdscr};
// The position of monster_window in kSavedWindowSlots; it has to move along if that order changes.
constexpr int kMonsterLayer = 2;

// The item-kind probability columns, in the file's order.
// A staged column, const with a const staging copy.
template <typename Staged>
auto staged_column(Staged &s, int which) {
  // The order must match kKindColumns, since the row count is taken from there by the same index.
  // A mismatch would read or copy past the end of a shorter column.
  decltype(&s.class_chances[0]) columns[] = {s.class_chances, s.scroll_chances, s.potion_chances,
                                             s.ring_chances,  s.stick_chances,  s.misc_chances,
                                             s.relic_chances, s.food_chances};
  return columns[which];
}
struct ColumnRow {
  int32_t *running;
  int rows;
};
const ColumnRow kKindColumns[] = {
    {item_class_chances, kItemClasses}, {scroll_chances, kScrollKinds},
    {potion_chances, kPotionKinds},     {ring_chances, kRingKinds},
    {stick_chances, kStickKinds},       {misc_magic_chances, kMiscMagicKinds},
    {relic_chances, kRelicKinds},       {food_chances, kFoodKinds},
};
constexpr int kColumnCount = static_cast<int>(std::size(kKindColumns));
// The columns hold running sums, so this bounds the last row as well as each single step.
constexpr int32_t kMostChance = 1000;

// --- Writing -------------------------------------------------------------

// The stat block: its marker, six shorts, seven ints and the damage text.
int store_stats_block(int fd, const StatBlock &stats) {
  // The results of the single writes are not looked at. A failure shows in write_error, and the
  // whole save is judged at its end.
  store_int_field(fd, static_cast<int32_t>(SAVE_STATS));
  for (int16_t ability : {stats.str, stats.intel, stats.wis, stats.dex, stats.con, stats.cha})
    store_short_field(fd, ability);
  // The cast gives the list one element type; the experience goes out as the same 32 bits that
  // load_stats_block reads back as an unsigned value.
  for (int32_t value : {static_cast<int32_t>(stats.exp), stats.level_boost, stats.level, stats.ac,
                        stats.hp, stats.load, stats.capacity})
    store_int_field(fd, value);
  return store_byte_block(fd, stats.damage, sizeof stats.damage);
}

int load_stats_block(int fd, StatBlock *stats) {
  // A wrong marker stops the block before a field is filled. The fields below must be read in the
  // order and widths of store_stats_block, or everything after them in the file is shifted.
  if (expect_section_tag(fd, SAVE_STATS)) return 1;
  for (int16_t *ability :
       {&stats->str, &stats->intel, &stats->wis, &stats->dex, &stats->con, &stats->cha})
    load_short_field(fd, ability);
  load_long_field(fd, &stats->exp);
  for (int32_t *value :
       {&stats->level_boost, &stats->level, &stats->ac, &stats->hp, &stats->load, &stats->capacity})
    load_int_field(fd, value);
  return load_text_block(fd, stats->damage, sizeof stats->damage);
}

int store_creature_record(int fd, const CreatureRec *c) {
  store_int_field(fd, static_cast<int32_t>(SAVE_CREATURE));
  if (c == nullptr) return store_int_field(fd, kNoCreature);
  store_int_field(fd, kCreaturePresent);
  store_flag_byte(fd, c->was_shot);
  for (char ch : {c->letter, c->disguise_char, c->under_char}) store_char_field(fd, ch);
  for (int16_t v :
       {c->class_index, c->kind_index, c->delay, c->heal_count, c->move_ticks, c->action,
        c->relic_chance, c->stick_chance, c->summon_chance, c->spell_chance, c->breath_chance})
    store_short_field(fd, v);
  store_string_field(fd, c->given_name);
  // Pointers are saved as positions in the array or list they point into. Here the room array
  // serves as the base.
  store_exit_reference(fd, c->exit_target, rooms, kRoomCount);
  int32_t position = 0;
  // The call also fills in the position, so it must come before the write of that position below.
  store_int_field(fd, destination_code(c->destination, &position));
  store_int_field(fd, position);
  store_coord_field(fd, c->pos);
  store_coord_field(fd, c->prev_pos);
  store_coord_field(fd, c->next_step);
  store_long_array(fd, c->flags);
  store_item_list(fd, c->pack);
  // The item in use is named by its place in the pack. It follows the pack, because the reader can
  // only look it up in a list it already has.
  store_list_index(fd, c->pack, c->item_in_use != nullptr ? c->item_in_use->data : nullptr);
  store_int_field(fd, c->spell_index);
  store_stats_block(fd, c->stats);
  return store_stats_block(fd, c->max_stats);
}

// The list is walked twice: the count goes ahead of the records, so that the reader knows how many
// to expect and can refuse an absurd number before making any node.
int store_monster_list(int fd, const ListNode *list) {
  int32_t count = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next) count++;
  store_int_field(fd, static_cast<int32_t>(SAVE_CREATURE_LIST));
  store_int_field(fd, count);
  for (const ListNode *node = list; node != nullptr; node = node->next)
    store_creature_record(fd, static_cast<const CreatureRec *>(node->data));
  return write_error;
}

// The type goes out one higher than its value, and one outside the known range goes out as -1.
// read_staged takes the one off again and turns a value it doesn't know into LEVEL_NORMAL.
int store_level_type(int fd) {
  return store_int_field(
      fd, level_type >= LEVEL_NORMAL && level_type <= LEVEL_START ? level_type + 1 : -1);
}

int store_knowledge(int fd) {
  store_kind_knowledge(fd);
  for (int i = 0; i < kMiscMagicKinds; i++) {
    store_flag_byte(fd, misc_known[i]);
    store_string_field(fd, misc_guess[i]);
  }
  return write_error;
}

bool is_magic_jug(const ItemRec *item) {
  return item->class_char == MISC_MAGIC && item->kind_index == kAlchemyJugKind;
}

// Turns a timer's argument into a number that survives the run; timer_argument is the reverse. The
// two must agree on every code, or a restored timer would act on the wrong item.
int32_t timer_argument_code(int32_t code, void *argument) {
  switch (code) {
    case kRegenerateCode:
      // A placeholder: the reader ignores it and points this routine at the hero.
      return 1;
    case kRelicGoldCode:
    case kOneChargeCode:
      return list_index_of(hero.pack, argument);
    case kJugCode: {
      const ItemRec *jug = static_cast<const ItemRec *>(argument);
      // The argument is checked before it is encoded: without a jug the code is 0, which lies in
      // neither range, and the reader then frees the slot.
      if (jug == nullptr || !is_magic_jug(jug)) return 0;
      int32_t at = list_index_of(hero.pack, argument);
      // The third item of the pack, at position 2, becomes 3, and the first item on the level
      // becomes 32. A jug at pack position 31 would also give 32, so it isn't encoded as a pack
      // position and the search goes on to the level.
      if (at >= 0 && at + 1 < kJugLevelBase) return at + 1;
      at = list_index_of(level_items, argument);
      if (at >= 0 && at + kJugLevelBase < kJugLevelEnd) return at + kJugLevelBase;
      return 0;
    }
    default:
      // Here the pointer itself carries a small number, not an address, so its low 32 bits are the
      // whole value.
      return static_cast<int32_t>(reinterpret_cast<intptr_t>(argument));
  }
}

// Unused slots are written too, so a table takes the same number of fields whatever is running.
// Both tables must be written while the pack and the level list are as saved, since the arguments
// are positions in them.
int store_timer_table(int fd, const TimerSlot *slots, int size) {
  store_int_field(fd, static_cast<int32_t>(SAVE_TIMERS));
  store_int_field(fd, size);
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

// Frees the pack and the given name of a hero record, which itself stays.
void free_hero_record(CreatureRec &c) {
  free_node_list(c.pack, free_item_node);
  free(c.given_name);
  c.given_name = nullptr;
}

// Frees what a staging copy holds; its windows are scratch copies.
void free_staged(StagedState &s) {
  // The worn and wielded nodes are missing here on purpose: they belong to the hero's pack and go
  // with it.
  free_node_list(s.items, free_item_node);
  free_node_list(s.monsters, free_creature_node);
  free_node_list(s.followers, free_creature_node);
  free_node_list(s.discards, free_creature_node);
  free_hero_record(s.hero);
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

// Lets load_game_state leave at any point without a leak. After a commit the lists have been
// handed over and set to null, so the same call frees little more than the scratch windows.
struct StagedDeleter {
  void operator()(StagedState *s) const {
    free_staged(*s);
    delete s;
  }
};
using StagedPtr = std::unique_ptr<StagedState, StagedDeleter>;

// Reads one creature in the order of store_creature_record. The level's items must already be
// staged, because a destination may be one of them; a creature as target waits until the monsters
// are read.
int load_creature_record(int fd, CreatureRec *c, StagedState &s) {
  int32_t presence = 0;
  if (expect_section_tag(fd, SAVE_CREATURE) || load_int_field(fd, &presence)) return 1;
  if (presence != kCreaturePresent) return refuse_state();  // every saved creature is there
  load_flag_byte(fd, &c->was_shot);
  for (char *ch : {&c->letter, &c->disguise_char, &c->under_char}) load_char_field(fd, ch);
  for (int16_t *v :
       {&c->class_index, &c->kind_index, &c->delay, &c->heal_count, &c->move_ticks, &c->action,
        &c->relic_chance, &c->stick_chance, &c->summon_chance, &c->spell_chance, &c->breath_chance})
    load_short_field(fd, v);
  // Leaves at once on failure. A text already allocated hangs on the record, so it is freed with
  // the staging copy.
  if (load_string_field(fd, &c->given_name, kMostText)) return 1;
  // The rooms come later in the file: no exit is known yet.
  load_exit_reference(fd, &c->exit_target, s.rooms, kRoomCount);
  int32_t kind = 0, position = 0;
  load_int_field(fd, &kind);
  if (load_int_field(fd, &position)) return 1;
  // An item destination is found by its position in the staged level list. The pointer stays valid
  // after the commit, because the nodes are handed over and not copied.
  set_destination_from_code(c, kind, position, s.items);
  load_coord_field(fd, &c->pos);
  load_coord_field(fd, &c->prev_pos);
  load_coord_field(fd, &c->next_step);
  load_long_array(fd, c->flags);
  if (load_item_list(fd, &c->pack)) return 1;
  load_item_index(fd, c->pack, &c->item_in_use);
  load_int_field(fd, &c->spell_index);
  load_stats_block(fd, &c->stats);
  return load_stats_block(fd, &c->max_stats);
}

// Each new node joins the staged list before its record is filled, so a record that breaks off
// halfway is still freed with the rest. The count is bounded first, and the loop ends at the first
// failed read.
int load_monster_list(int fd, ListNode **list, StagedState &s) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_CREATURE_LIST) || load_count(fd, &count, kMostSavedEntries))
    return 1;
  ListNode *last = nullptr;
  for (int32_t i = 0; i < count && !state_read_failed(); i++)
    load_creature_record(
        fd, static_cast<CreatureRec *>(append_new_node(list, &last, sizeof(CreatureRec))), s);
  return state_read_failed();
}

int load_knowledge(int fd, StagedState &s) {
  if (load_kind_knowledge(fd, &s.knowledge, kMostText)) return 1;
  for (int i = 0; i < kMiscMagicKinds && !state_read_failed(); i++) {
    load_flag_byte(fd, &s.misc_known[i]);
    load_string_field(fd, &s.misc_guess[i], kMostText);
  }
  return state_read_failed();
}

// The argument of a timed routine as the running game keeps it; false when
// the thing it named is not there.
bool timer_argument(int32_t code, int32_t stored, StagedState &s, void **argument) {
  *argument = nullptr;
  // Stays null when the stored position names nothing; the caller then frees the timer slot
  // instead of running the routine without its item.
  ListNode *node = nullptr;
  switch (code) {
    case kRegenerateCode:
      *argument = &hero;
      // The address is that of the running hero and not of the staged one, since the commit copies
      // the record into that variable and the staged record is then deleted.
      return true;
    case kRelicGoldCode:
    case kOneChargeCode:
      node = list_node_at(s.hero.pack, stored);
      break;
    case kJugCode:
      // Undoes the two ranges of timer_argument_code: 3 is pack position 2, and 32 is the first
      // item on the level. Any other number finds no node.
      if (stored >= 1 && stored < kJugLevelBase)
        node = list_node_at(s.hero.pack, stored - 1);
      else if (stored >= kJugLevelBase && stored < kJugLevelEnd)
        node = list_node_at(s.items, stored - kJugLevelBase);
      // A position can name an item of another kind; the routine expects a jug, so such an item
      // counts as missing.
      if (node != nullptr && !is_magic_jug(static_cast<const ItemRec *>(node->data)))
        node = nullptr;
      break;
    default:
      *argument = reinterpret_cast<void *>(static_cast<intptr_t>(static_cast<uint32_t>(stored)));
      // The number was widened without its sign: on a 64-bit machine -1 becomes 4294967295 in the
      // pointer, and taking the low 32 bits gives -1 again.
      return true;
  }
  if (node == nullptr) return false;
  *argument = node->data;
  return true;
}

// Must run after the level items and the hero's pack are staged, since the arguments are looked up
// in them.
int load_timer_table(int fd, TimerSlot *slots, int size, StagedState &s) {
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
    // An unknown phase refuses the whole state, while an unknown routine or a missing item below
    // costs just the one timer.
    if (slot.phase < kPhaseFree || slot.phase > kPhaseAfter) return refuse_state();
    bool known = false;
    slot.routine = timer_routine_for_code(code, &known);
    if (slot.routine == nullptr) {
      // Without a routine there is nothing to call, so the slot is reset. Its four numbers have
      // been read by now, which keeps the next slot in step.
      slot = TimerSlot{};
      continue;
    }
    if (!timer_argument(code, stored, s, &slot.argument)) slot.phase = kPhaseFree;
  }
  return state_read_failed();
}

// Reads the named block only to check it: this run's value stays.
int check_text_block(int fd) {
  char ignored[kTextBlock];
  return load_text_block(fd, ignored, sizeof ignored);
}

// Follows store_game_state field for field; a change to one needs the same change in the other.
// Many reads are unchecked because a failure is remembered: the steps that allocate or depend on
// earlier data stop early, and the last line catches the rest.
int read_staged(int fd, StagedState &s) {
  if (load_item_list(fd, &s.items)) return 1;
  if (load_creature_record(fd, &s.hero, s)) return 1;
  if (load_monster_list(fd, &s.monsters, s) || load_monster_list(fd, &s.followers, s) ||
      load_monster_list(fd, &s.discards, s))
    return 1;
  // Targets can be settled only now, as they point into the monster list and a creature may aim at
  // one that stands later in the file. Followers and discards also aim at monsters of that list.
  resolve_creature_target(&s.hero, s.monsters);
  resolve_creature_targets(s.monsters, s.monsters);
  resolve_creature_targets(s.followers, s.monsters);
  resolve_creature_targets(s.discards, s.monsters);
  if (load_trap_table(fd, s.traps)) return 1;
  if (load_room_array(fd, s.rooms, kRoomCount, s.monsters, s.map_lines, s.map_cols)) return 1;
  if (load_int_field(fd, &s.room_index)) return 1;
  // The equipment is read as positions in the pack, which was read with the hero. The nodes become
  // item records in commit_staged.
  load_item_index(fd, s.hero.pack, &s.worn_armour);
  for (ListNode *&slot : s.worn_rings) load_item_index(fd, s.hero.pack, &slot);
  for (ListNode *&slot : s.worn_misc) load_item_index(fd, s.hero.pack, &slot);
  load_int_array(fd, s.relics);
  load_item_index(fd, s.hero.pack, &s.wielded);
  for (int32_t &value : s.ints) load_int_field(fd, &value);
  load_char_field(fd, &s.bottom_level);
  load_text_block(fd, s.priced_name, sizeof s.priced_name);
  load_coord_field(fd, &s.quoted_at);
  load_char_field(fd, &s.hero_glyph);
  load_char_field(fd, &s.stepped_on_items);
  // Raw bytes with no promise of a closing null; commit_staged puts one at the end.
  load_byte_block(fd, s.print_buffer, sizeof s.print_buffer);
  char spare_text[kBufferBlock];
  // Holds a place in the file: the bytes are read to keep the position right and then dropped.
  load_byte_block(fd, spare_text, sizeof spare_text);
  load_char_field(fd, &s.run_dir);
  if (load_knowledge(fd, s)) return 1;
  load_text_block(fd, s.player_name, sizeof s.player_name);
  load_text_block(fd, s.last_message, sizeof s.last_message);
  for (int i = 0; i < 3; i++) check_text_block(fd);  // save, score and home paths
  for (int i = 0; i < kSavedWindows && !state_read_failed(); i++) {
    WINDOW *target = *kSavedWindowSlots[i];
    // The game windows must exist before a restore, since they give the size of the scratch copies
    // and receive the cells later.
    if (target == nullptr) return refuse_state();
    // The monster layer is drawn anew from the monsters when the state is
    // taken: its saved cells are only checked.
    if (i == kMonsterLayer) {
      load_window_block(fd, nullptr);
      continue;
    }
    // The cells go to a copy, so a file that fails further on leaves the screen as it was.
    s.windows[i] = newwin(getmaxy(target), getmaxx(target), 0, 0);
    if (s.windows[i] == nullptr) {
      // A window that can't be made is reported as a read error, not as a fault in the file's
      // form.
      read_error = 1;
      return 1;
    }
    load_window_block(fd, s.windows[i]);
  }
  for (bool &flag : s.flags) load_flag_byte(fd, &flag);
  int32_t type = 0;
  if (load_int_field(fd, &type)) return 1;
  s.level_type = type >= LEVEL_NORMAL + 1 && type <= LEVEL_START + 1 ? type - 1 : LEVEL_NORMAL;
  for (int i = 0; i < kColumnCount && !state_read_failed(); i++)
    load_kind_table(fd, staged_column(s, i), kKindColumns[i].rows);
  if (load_monster_kind_columns(fd, s.made, s.wanders, s.summons, kMonsterKinds)) return 1;
  load_timer_table(fd, s.daemons, kDaemonSlots, s);
  load_timer_table(fd, s.fuses, kFuseSlots, s);
  for (int32_t &count : s.counts) load_int_field(fd, &count);
  return state_read_failed();
}

// --- Checking the staging copy -------------------------------------------

bool in_range(int32_t value, int32_t least, int32_t most) {
  // Both ends count as inside. With the least above the most, nothing fits, so a bound that
  // depends on the map's size fails by itself on too small a screen.
  return value >= least && value <= most;
}

// The kinds of an item class; -1 for a class without a kind table (gold).
int32_t kinds_of_class(int32_t class_char) {
  // Three answers: a positive number is the size of the table, -1 means the kind index is not
  // checked, and 0 makes items_sound refuse the item.
  switch (class_char) {
    case POTION:
      return kPotionKinds;
    case SCROLL:
      return kScrollKinds;
    case FOOD:
      return kFoodKinds;
    case WEAPON:
      return kWeaponKinds;
    case ARMOUR:
      return kArmourKinds;
    case RING:
      return kRingKinds;
    case STICK:
      return kStickKinds;
    case MISC_MAGIC:
      return kMiscMagicKinds;
    case RELIC:
      return kRelicKinds;
    case GOLD:
      return -1;
    default:
      return 0;  // no such class
  }
}

// Goes down into containers by calling itself. Contents are checked without their position,
// because only an item lying on the level has a square of its own.
bool items_sound(const ListNode *list, bool on_level, const StagedState &s) {
  for (const ListNode *node = list; node != nullptr; node = node->next) {
    const ItemRec &item = *static_cast<const ItemRec *>(node->data);
    const int32_t kinds = kinds_of_class(item.class_char);
    if (kinds == 0) return false;
    if (kinds > 0 && !in_range(item.kind_index, 0, kinds - 1)) return false;
    if (!in_range(item.count, 0, kMostCounter) ||
        !in_range(item.weight, -kMostCounter, kMostCounter))
      return false;
    if (!texts_printable(item.label) || !texts_printable(item.hit_dice) ||
        !texts_printable(item.thrown_dice))
      return false;
    // On a map of 24 lines and 85 columns the rows run from 1 to 21 and the columns from 0 to 84.
    if (on_level && !in_range(item.pos.y, 1, s.map_lines - 3)) return false;
    if (on_level && !in_range(item.pos.x, 0, s.map_cols - 1)) return false;
    if (!items_sound(item.contents, false, s)) return false;
  }
  return true;
}

// A pending action of the hero is dispatched as a command: only the two-phase
// commands and the action codes may come from a file.
bool is_pending_action(int16_t action) {
  if (action == kActionThrow || in_range(action, kActionMove, kActionZap)) return true;
  if (action == kStealKey || action == kUseMagicKey) return true;
  // The bounds come before strchr for two reasons: it finds the closing null of the string when
  // asked for 0, and it narrows its argument to a char, so 360 would pass as 104, an 'h'.
  return action > 0 && action <= '~' && strchr(kPendingCommands, action) != nullptr;
}

bool creature_sound(const CreatureRec &c, bool on_level, const StagedState &s) {
  // The monsters' class is allowed here for the sake of the monsters; staged_sound then refuses it
  // for the hero.
  if (!in_range(c.class_index, 0, kMonsterClass) || !in_range(c.kind_index, 0, kMonsterKinds - 1))
    return false;
  if (!in_range(c.action, 0, kMostAction) || !in_range(c.spell_index, 0, kMostAction)) return false;
  // The hero is recognised by address, so this must be given the staged record itself and not a
  // copy. His action is checked as a command; the others need a visible letter, because it is
  // drawn on the monster layer.
  if (&c == &s.hero ? !is_pending_action(c.action) : !in_range(c.letter, ' ' + 1, '~'))
    return false;
  if (!printable_or_none(c.disguise_char) || !printable_or_none(c.under_char)) return false;
  if (!texts_printable(c.given_name) || !texts_printable(c.stats.damage) ||
      !texts_printable(c.max_stats.damage))
    return false;
  // Hit points may be below zero, levels may not. Experience is unsigned, so an upper bound is
  // enough.
  for (const StatBlock *stats : {&c.stats, &c.max_stats})
    if (!in_range(stats->level, 0, kMostCounter) ||
        !in_range(stats->hp, -kMostCounter, kMostCounter) ||
        stats->exp > static_cast<uint32_t>(kMostCounter))
      return false;
  if (on_level) {
    if (!in_range(c.pos.y, 1, s.map_lines - 3) || !in_range(c.pos.x, 0, s.map_cols - 1))
      return false;
    if (!position_on_map(c.prev_pos, s.map_lines, s.map_cols)) return false;
    // The pending step: a square of the map or a direction.
    const GridPos step = c.next_step;
    // A direction has both parts from -1 to 1. This must stay apart from the map test, because a
    // step such as -1, 0 is no square and yet valid.
    if (!position_on_map(step, s.map_lines, s.map_cols) &&
        !(in_range(step.x, -1, 1) && in_range(step.y, -1, 1)))
      return false;
  }
  return items_sound(c.pack, false, s);
}

bool creatures_sound(const ListNode *list, bool on_level, const StagedState &s) {
  for (const ListNode *node = list; node != nullptr; node = node->next)
    if (!creature_sound(*static_cast<const CreatureRec *>(node->data), on_level, s)) return false;
  return true;
}

int32_t list_length(const ListNode *list) {
  int32_t n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// An empty slot passes, whatever the class asked for.
bool worn_class_is(const ListNode *node, int32_t class_char) {
  return node == nullptr || static_cast<const ItemRec *>(node->data)->class_char == class_char;
}

// Judges the whole copy before the running game is touched, since the commit has no way back. A
// new saved value that is used as an index, a count or a pointer needs its check here.
bool staged_sound(const StagedState &s) {
  const int32_t *v = s.ints;
  if (!items_sound(s.items, true, s) || !creature_sound(s.hero, true, s) ||
      s.hero.class_index >= kMonsterClass || !creatures_sound(s.monsters, true, s) ||
      !creatures_sound(s.followers, true, s) || !creatures_sound(s.discards, true, s))
    return false;
  // A class choice of -1 is accepted besides the real classes. The trap count is held to the size
  // of the table here, which the loop over the traps below relies on.
  if (!in_range(v[kClassChoice], -1, kMonsterClass - 1) || !in_range(v[kLoadLevel], 1, kMostLoad) ||
      !in_range(v[kTrapCount], 0, kMaxTraps) || !in_range(v[kHungerState], 0, kMostHunger) ||
      !in_range(v[kQuestRelic], 0, kRelicKinds - 1) || !in_range(v[kDepth], 0, kMostDepth) ||
      !in_range(v[kMaxDepth], 0, kMostDepth) || !in_range(v[kStockedDepth], 0, kMostDepth) ||
      !in_range(v[kPurse], 0, kMostCounter) || !in_range(v[kTurnCounter], 0, kMostCounter) ||
      !in_range(v[kRepeatCount], 0, kMostRepeat) ||
      !in_range(v[kFoodLeft], -kMostFood, kMostFood) || !in_range(v[kNextGroup], 0, kMostCounter) ||
      !in_range(v[kTradeCount], 0, kMostCounter) || !in_range(v[kPricedCost], -1, kMostCounter) ||
      !in_range(v[kMsgCol], 0, kMostMapCols) ||
      !in_range(v[kScreenLines], kLeastMapLines, s.map_lines) ||
      !in_range(v[kScreenCols], 1, s.map_cols))
    return false;
  // These may be negative; they are only kept far enough from the limits of an int that further
  // adding can't overflow soon.
  for (int i : {kAllocCount, kLevelsWithoutFood, kFoodThisLevel, kParasiteLoss, kLostStrength,
                kHoldCount, kTrapsPlanted, kChantPoints, kPrayerPoints, kSpellPoints})
    if (!in_range(v[i], -kMostCounter, kMostCounter)) return false;
  const int32_t pack = list_length(s.hero.pack);
  // The stored count and the real list must agree, because play works with the count without
  // walking the list.
  if (v[kPackCount] != pack || pack > kPackLimit) return false;
  // Only the traps in use need a square on the map, while the signs of all slots are checked
  // below.
  for (int i = 0; i < v[kTrapCount]; i++)
    if (!in_range(s.traps[i].pos.y, 1, s.map_lines - 3) ||
        !in_range(s.traps[i].pos.x, 0, s.map_cols - 1))
      return false;
  for (const TrapRec &trap : s.traps)
    if (!printable_or_none(trap.kind) || !printable_or_none(trap.shown)) return false;
  // A run goes on in its direction as if the key were typed again.
  if (s.run_dir == '\0' || strchr(kDirectionLetters, s.run_dir) == nullptr) return false;
  if (!worn_class_is(s.worn_armour, ARMOUR)) return false;
  for (const ListNode *ring : s.worn_rings)
    if (!worn_class_is(ring, RING)) return false;
  for (const ListNode *misc : s.worn_misc)
    if (!worn_class_is(misc, MISC_MAGIC)) return false;
  if (!kind_knowledge_sound(s.knowledge)) return false;
  for (int i = 0; i < kMiscMagicKinds; i++)
    if (!texts_printable(s.misc_guess[i])) return false;
  if (!texts_printable(s.priced_name) || !texts_printable(s.last_message)) return false;
  for (int i = 0; i < kColumnCount; i++) {
    const int32_t *column = staged_column(s, i);
    // Each row must be at least the one before it and at most 1000: 100, 300, 1000 passes, and
    // 300, 200 fails at the second row. A falling sum would mean a negative chance.
    for (int r = 0; r < kKindColumns[i].rows; r++)
      if (!in_range(column[r], r == 0 ? 0 : column[r - 1], kMostChance)) return false;
  }
  for (int16_t summons : s.summons)
    if (summons < 0) return false;
  if (!in_range(s.hero_glyph, ' ' + 1, '~') || !in_range(s.bottom_level, -1, INT8_MAX))
    return false;
  for (int32_t count : s.counts)
    if (!in_range(count, 0, kMostCounter)) return false;
  return true;
}

// --- Committing ----------------------------------------------------------

void release_running_game() {
  // Must run before the globals are overwritten, because they are the only way to the old lists
  // and texts.
  release_level();
  release_followers();
  free_hero_record(hero);
  for (char *&title : scroll_titles) {
    free(title);
    title = nullptr;
  }
  // In this loop the tables are bare pointers without a length, so each one's size is found by
  // comparing addresses. A table added to the list needs its own case, or it gets the count of the
  // last one.
  for (char **guesses : {scroll_guess, potion_guess, ring_guess, stick_guess, misc_guess}) {
    const int count = guesses == scroll_guess   ? kScrollKinds
                      : guesses == potion_guess ? kPotionKinds
                      : guesses == ring_guess   ? kRingKinds
                      : guesses == stick_guess  ? kStickKinds
                                                : kMiscMagicKinds;
    free_texts(guesses, count);
  }
}

// Moves the elements and clears the source. For the guesses this hands over ownership: otherwise
// the staging copy would free texts the game is using.
template <typename T, size_t N>
void take_array(T (&to)[N], T (&from)[N]) {
  for (size_t i = 0; i < N; i++) {
    to[i] = from[i];
    from[i] = T{};
  }
}

// The staging copy keeps list nodes, the game keeps the item records in them; an empty slot stays
// null.
ItemRec *record_of(const ListNode *node) {
  return node == nullptr ? nullptr : static_cast<ItemRec *>(node->data);
}

// Replaces the running game by the staging copy, which is left empty.
void commit_staged(StagedState &s) {
  // Everything that can be refused has been refused by now: from here on the old game is gone and
  // the steps below report no failure.
  release_running_game();
  level_items = s.items;
  monster_list = s.monsters;
  followers = s.followers;
  discard_list = s.discards;
  // The lists now belong to the game. Leaving these pointers set would free them a second time
  // when the staging copy goes.
  s.items = s.monsters = s.followers = s.discards = nullptr;
  hero = s.hero;
  // The copied record shares its pack and name with the staged one until these two lines give them
  // up.
  s.hero.pack = nullptr;
  s.hero.given_name = nullptr;
  for (int i = 0; i < kMaxTraps; i++) traps[i] = s.traps[i];
  for (int r = 0; r < kRoomCount; r++) {
    rooms[r] = s.rooms[r];
    // The exits and lights went over with the copied room, so the staged room must let go of them.
    s.rooms[r].exits = s.rooms[r].lights = nullptr;
  }
  // Points into the running room array, never into the staged one, which is about to be deleted.
  hero_room = in_range(s.room_index, 0, kRoomCount - 1) ? &rooms[s.room_index] : nullptr;
  worn_armour = record_of(s.worn_armour);
  for (int i = 0; i < kRingSlots; i++) worn_rings[i] = record_of(s.worn_rings[i]);
  for (int i = 0; i < kMiscSlots; i++) worn_misc[i] = record_of(s.worn_misc[i]);
  for (int i = 0; i < kRelicKinds; i++) relic_in_use[i] = s.relics[i];
  wielded_weapon = record_of(s.wielded);
  for (int i = 0; i < kStateInts; i++) *kStateIntFields[i] = s.ints[i];
  // The loop above writes the purse twice and the later entry wins. With 120 at kPurse and 7 at
  // kPurseShown the purse would be left at 7, which nobody checked; this line makes it 120.
  purse = s.ints[kPurse];
  bottom_level = static_cast<int8_t>(s.bottom_level);
  memcpy(priced_name, s.priced_name, sizeof priced_name);
  quoted_at = s.quoted_at;
  hero_glyph = s.hero_glyph;
  stepped_on_items = s.stepped_on_items != 0;
  memcpy(print_buffer, s.print_buffer, sizeof print_buffer);
  print_buffer[sizeof print_buffer - 1] = '\0';
  run_dir = s.run_dir;
  take_kind_knowledge(&s.knowledge);
  take_array(misc_known, s.misc_known);
  take_array(misc_guess, s.misc_guess);
  // The name is cleaned while it is copied, so odd characters in it don't refuse the state, unlike
  // those in the other texts.
  platform::copy_printable_text(player_name, sizeof player_name, s.player_name, strlen(s.player_name));
  memcpy(last_message, s.last_message, sizeof last_message);
  for (int i = 0; i < kSavedWindows; i++) {
    // Copies the cells into the existing windows, so pointers to those windows held elsewhere stay
    // good. The null entry of the monster layer is passed over.
    if (s.windows[i] != nullptr) overwrite(s.windows[i], *kSavedWindowSlots[i]);
  }
  // The monster layer follows the monsters, whatever the file held there.
  werase(monster_window);
  for (const ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *m = static_cast<const CreatureRec *>(node->data);
    // The position and letter were checked in creature_sound. The cast keeps a letter from being
    // widened with its sign, which would set attribute bits in the curses cell.
    mvwaddch(monster_window, m->pos.y, m->pos.x, static_cast<unsigned char>(m->letter));
  }
  for (int i = 0; i < kStateFlags; i++) *kStateFlagFields[i] = s.flags[i];
  level_type = s.level_type;
  for (int i = 0; i < kColumnCount; i++)
    memcpy(kKindColumns[i].running, staged_column(s, i),
           sizeof(int32_t) * static_cast<size_t>(kKindColumns[i].rows));
  for (int i = 0; i < kMonsterKinds; i++) {
    monster_made[i] = s.made[i];
    monster_wanders[i] = s.wanders[i];
    monster_summon_count[i] = s.summons[i];
  }
  // The arguments inside the slots stay valid: they point at item records whose nodes have moved
  // over unchanged, at the running hero, or hold plain numbers.
  for (int i = 0; i < kDaemonSlots; i++) daemon_table[i] = s.daemons[i];
  for (int i = 0; i < kFuseSlots; i++) fuse_table[i] = s.fuses[i];
  daemon_count = s.counts[0];
  fuse_count = s.counts[1];
  wander_counter = s.counts[2];
  misdeed_count = s.counts[3];
}

}  // namespace

// The second list is the one targets are looked up in, and it must be complete. Both arguments may
// be the same list, as for monsters that aim at one another.
void resolve_creature_targets(ListNode *creatures, ListNode *monsters) {
  for (ListNode *node = creatures; node != nullptr; node = node->next)
    resolve_creature_target(static_cast<CreatureRec *>(node->data), monsters);
}

int store_game_state(int fd) {
  // A save that failed earlier in the run leaves no reason to refuse this one.
  write_error = 0;
  // The fields are gathered in a buffer between this call and finish_buffered_output, whose result
  // is the outcome of the save.
  begin_buffered_output();
  // The level's items go first, and the monsters before the rooms, because later parts refer to
  // them by position and the reader needs those lists in hand.
  store_item_list(fd, level_items);
  store_creature_record(fd, &hero);
  store_monster_list(fd, monster_list);
  store_monster_list(fd, followers);
  store_monster_list(fd, discard_list);
  store_trap_table(fd);
  store_room_array(fd, rooms, kRoomCount, monster_list);
  store_room_index(fd, hero_room, rooms, kRoomCount);
  store_list_index(fd, hero.pack, worn_armour);
  for (const ItemRec *ring : worn_rings) store_list_index(fd, hero.pack, ring);
  for (const ItemRec *misc : worn_misc) store_list_index(fd, hero.pack, misc);
  store_int_array(fd, relic_in_use);
  store_list_index(fd, hero.pack, wielded_weapon);
  // The purse has two entries in this table, so it is written twice.
  for (int i = 0; i < kStateInts; i++) store_int_field(fd, *kStateIntFields[i]);
  store_char_field(fd, static_cast<char>(bottom_level));
  store_byte_block(fd, priced_name, sizeof priced_name);
  store_coord_field(fd, quoted_at);
  store_char_field(fd, hero_glyph);
  store_char_field(fd, stepped_on_items ? 1 : 0);
  store_byte_block(fd, print_buffer, sizeof print_buffer);
  const char spare_text[kBufferBlock] = {};
  // Fills the place of a block that no variable backs; read_staged skips the same 512 bytes.
  store_byte_block(fd, spare_text, sizeof spare_text);
  store_char_field(fd, run_dir);
  store_knowledge(fd);
  // Whole blocks go out, with whatever follows the closing null, so each of these arrays must be
  // at least 256 bytes long.
  for (const char *block : {player_name, last_message, save_path, score_path, home_folder})
    store_byte_block(fd, block, kTextBlock);
  for (WINDOW **win : kSavedWindowSlots) store_window_block(fd, *win);
  for (bool *flag : kStateFlagFields) store_flag_byte(fd, *flag);
  store_level_type(fd);
  for (const ColumnRow &column : kKindColumns) store_kind_table(fd, column.running, column.rows);
  store_monster_kind_columns(fd, monster_made, monster_wanders, monster_summon_count,
                             kMonsterKinds);
  // The timers come near the end because their arguments name items by positions in lists that the
  // reader must already hold.
  store_timer_table(fd, daemon_table, kDaemonSlots);
  store_timer_table(fd, fuse_table, kFuseSlots);
  for (int32_t count : {daemon_count, fuse_count, wander_counter, misdeed_count})
    store_int_field(fd, count);
  return finish_buffered_output(fd);
}

bool load_game_state(int fd) {
  // An error left from an earlier attempt refuses this one before anything is read;
  // clear_state_read_errors lifts it.
  if (state_read_failed()) return false;
  StagedPtr staged(new StagedState{});
  StagedState &s = *staged;
  // A terminal of 50 lines and 132 columns is cut to 24 by 85, while a smaller one is taken as it
  // is. The saved screen size must fit in the result.
  s.map_lines = std::min<int32_t>(getmaxy(stdscr), kMostMapLines);
  s.map_cols = std::min<int32_t>(getmaxx(stdscr), kMostMapCols);
  // The reading is tried only if the input buffer was filled. The buffer is given up on the next
  // line in either case, before the result is looked at.
  const bool read = begin_buffered_input(fd, kMostStateBytes) == 0 && read_staged(fd, s) == 0;
  end_buffered_input();
  if (!read) return false;
  // A file that reads well may still hold impossible values. It is marked as refused, and the
  // running game stays as it was.
  if (!staged_sound(s)) {
    refuse_state();
    return false;
  }
  commit_staged(s);
  return true;
}

// The read errors stay set until this is called, so it belongs before another try at a restore.
// The write error is separate and is reset by each save.
void clear_state_read_errors() {
  format_error = 0;
  read_error = 0;
}
