// The saved game state: a mid-game state written and read back whole, the
// timer arguments and codes, the level type, and damaged copies of a good
// save refused by the real program with the file kept.
#include <advanced/scrambler.h>
#include <advanced/state_fields.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <rooms.h>
#include <save.h>
#include <state.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <timers.h>
#include <unistd.h>
#include <world_state.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game_screen.h"
#include "kind_tables.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr size_t kIntSize = 4;
// A timer slot is four ints, 16 bytes in the file; kCodeField and kArgumentField count ints within
// one slot.
constexpr size_t kTimerSlotSize = 4 * kIntSize;
// The state's first section marker stands right after these 113 bytes, so a file cut here has a
// whole header and no state.
constexpr size_t kHeaderSize = 113;

// An int as the file holds it: little-endian, scrambled from key byte 0.
std::string scrambled_int(int32_t value) {
  // Because the key starts over for each int, one value gives the same four bytes wherever it
  // stands, which is what lets marker_at find a tag by searching. The value 1 becomes key[0]^1,
  // key[1], key[2], key[3].
  std::string bytes(kIntSize, '\0');
  for (size_t i = 0; i < kIntSize; i++)
    bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) ^
                                 static_cast<unsigned char>(scramble_key[i]));
  return bytes;
}

// Undoes scrambled_int, as applying the same key bytes a second time cancels them. The index is
// not checked here, so four bytes must exist from `at` onwards.
int32_t int_at(const std::string &file, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < kIntSize; i++)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(file[at + i] ^ scramble_key[i]))
             << (8 * i);
  return static_cast<int32_t>(value);
}

// Overwrites four bytes in place, so the file keeps its length and later offsets stay valid. An
// offset past the end throws from at() instead of lengthening the file.
void put_int(std::string &file, size_t at, int32_t value) {
  const std::string bytes = scrambled_int(value);
  for (size_t i = 0; i < kIntSize; i++) file.at(at + i) = bytes[i];
}

// Where the `nth` (from 0) section marker `tag` starts in a save file.
size_t marker_at(const std::string &file, uint32_t tag, int nth = 0) {
  // The search compares raw bytes and knows nothing of sections, so `nth` counts occurrences of
  // the tag's four bytes. Starting at kHeaderSize keeps header bytes from matching. A tag that is
  // not found fails the test but still returns npos to the caller.
  const std::string pattern = scrambled_int(static_cast<int32_t>(tag));
  size_t at = file.find(pattern, kHeaderSize);
  for (int i = 0; i < nth && at != std::string::npos; i++) at = file.find(pattern, at + 1);
  EXPECT_NE(at, std::string::npos) << std::hex << tag << " #" << nth;
  return at;
}

// The argument int of slot `slot` of the daemon (0) or fuse (1) table.
size_t timer_field_at(const std::string &file, int table, int slot, int field) {
  // The two ints skipped are the section's marker and its slot count. The argument of fuse slot 1
  // is thus at marker + 8 + 16 * 1 + 4 * 2, which is 32 bytes after the second timer marker.
  return marker_at(file, SAVE_TIMERS, table) + 2 * kIntSize + kTimerSlotSize * slot +
         kIntSize * field;
}
constexpr int kCodeField = 1;
constexpr int kArgumentField = 2;

// Walks the links themselves, so an empty pack needs no case of its own: `end` then still points
// at hero.pack and `last` is null. The node's own next link is not touched and must already be
// null. Adding at the back keeps the positions of earlier items, which SetUp relies on when it
// picks what is worn and wielded.
void append_to_pack(ListNode *node) {
  ListNode **end = &hero.pack;
  ListNode *last = nullptr;
  while (*end != nullptr) {
    last = *end;
    end = &(*end)->next;
  }
  *end = node;
  node->prev = last;
  pack_count++;
}

ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }
// The list must hold more than `index` monsters, as the node is used without a null check; SetUp
// makes sure of two.
CreatureRec *monster(int index) {
  return static_cast<CreatureRec *>(list_node_at(monster_list, index)->data);
}

// Where a timer's argument points, in words.
std::string argument_name(const void *argument) {
  // Gives a list position instead of an address, because a restored game holds its items in other
  // records. Two descriptions then match when the argument refers to the same place in the pack or
  // on the level.
  if (argument == nullptr) return "none";
  if (argument == &hero) return "hero";
  int32_t at = list_index_of(hero.pack, argument);
  if (at >= 0) return "pack " + std::to_string(at);
  at = list_index_of(level_items, argument);
  if (at >= 0) return "level " + std::to_string(at);
  return "elsewhere";
}

// What a player can see of a game and what its turns run on.
std::string describe_game() {
  // Builds one text that can be compared before a save and after a load. Pointers are turned into
  // something that outlives the restore: items into names or positions, destinations into
  // coordinates, routines into their save codes and the hero's room into its index.
  std::string text;
  for (WINDOW *win : {stdscr, view_window, monster_window})
    for (int y = 0; y < getmaxy(win); y++) text += GameScreen::line(y, win) + "\n";
  for (ListNode *node = hero.pack; node != nullptr; node = node->next)
    text += std::string(describe_item(record(node), true)) + "\n";
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *m = static_cast<const CreatureRec *>(node->data);
    text += std::string(1, m->letter) + " " + std::to_string(m->pos.x) + "," +
            std::to_string(m->pos.y) + " hp " + std::to_string(m->stats.hp) + " to " +
            (m->destination == nullptr
                 ? "nothing"
                 : std::to_string(m->destination->x) + "," + std::to_string(m->destination->y)) +
            "\n";
  }
  for (int i = 0; i < kDaemonSlots; i++)
    text += std::to_string(daemon_table[i].phase) + ":" +
            std::to_string(timer_save_code(daemon_table[i].routine)) + ":" +
            argument_name(daemon_table[i].argument) + " ";
  for (int i = 0; i < kFuseSlots; i++)
    text += std::to_string(fuse_table[i].phase) + ":" +
            std::to_string(timer_save_code(fuse_table[i].routine)) + ":" +
            argument_name(fuse_table[i].argument) + ":" + std::to_string(fuse_table[i].turns) + " ";
  for (int i = 0; i < kPotionKinds; i++) text += std::string(potion_colours[i]) + ",";
  // A missing guess shows as "-" and a known kind gets a "!", so losing either the text or the
  // flag changes the description.
  for (int i = 0; i < kMiscMagicKinds; i++)
    text += std::string(misc_guess[i] != nullptr ? misc_guess[i] : "-") +
            (misc_known[i] ? "!" : "") + ",";
  // The room is written as its distance from the start of `rooms`, with -1 for a hero in no room.
  text += "\nworn " + argument_name(worn_armour) + " ring " + argument_name(worn_rings[1]) +
          " wielded " + argument_name(wielded_weapon) + " room " +
          std::to_string(hero_room == nullptr ? -1 : hero_room - rooms);
  for (int32_t value : {hero.pos.x, hero.pos.y, hero.stats.hp, purse, turn_counter, depth,
                        max_depth, pack_count, food_left, quest_relic, level_type, trap_count,
                        relic_in_use[2], static_cast<int32_t>(game_seed), direction.x,
                        chase_step_pos.y, wander_counter, fuse_count}) {
    text += ' ';
    text += std::to_string(value);
  }
  for (const char *name : {player_name, fruit_name, priced_name}) {
    text += ' ';
    text += name;
  }
  return text;
}

// Sets up a game in the program's globals with at least one reference of each sort a save must
// carry: creature to creature, room to creature, timer to item, and hero to worn and wielded
// items. The tests save it, often alter the bytes, and load it back here or in the real program.
// As the state is global, TearDown has to undo what SetUp did.
class SavedState : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the windows exist when the level is drawn. Its size is also the
  // size the saves carry, which the smaller-screen test goes below by one line and by one column.
  GameScreen screen{24, 80};
  TempFolder folder;
  // The jug's record as SetUp made it. After a load the pack holds restored records, so tests then
  // look the jug up by position.
  ItemRec *jug = nullptr;

  void SetUp() override {
    clear_state_read_errors();
    // Spaces queued in advance answer any prompt that comes up while the scene is built, so the
    // test does not wait for a key.
    GameScreen::keys(std::string(400, ' '));
    seed_random(11);
    set_up_kind_tables();
    reset_monster_kinds();
    for (RoomRec &room : rooms) room = RoomRec{};
    hero.class_index = static_cast<int16_t>(kFighter);
    class_choice = kFighter;
    hero.stats.str = hero.max_stats.str = 16;
    snprintf(hero.stats.damage, sizeof hero.stats.damage, "1d4");
    depth = max_depth = 3;
    stocked_depth = 2;
    bottom_level = -1;
    trap_count = 0;
    pack_count = 0;
    quest_relic = 4;
    hunger_state = 0;
    food_left = 1200;
    purse = 123;
    turn_counter = 456;
    // The top bit is set, so the seed also tests a value that is negative as a signed int:
    // describe_game shows it as -559038737.
    game_seed = 0xDEADBEEF;
    wizard = false;
    playing = true;
    // The scene needs two monsters, one to chase the other, so the loop after this call goes on
    // scattering until the list has a second node.
    build_level(kLevelRooms);
    while (monster_list == nullptr || monster_list->next == nullptr) scatter_monsters(2, true);
    // The jug goes in first and so has pack position 0; the position test counts on that.
    append_to_pack(make_item_of_kind(kMiscClass, kMiscAlchemyJug, 0, 0));
    jug = record(hero.pack);
    for (auto [c, k] : {std::pair{kPotionClass, 1},
                        {kScrollClass, 2},
                        {kWeaponClass, 3},
                        {kArmourClass, 2},
                        {kRingClass, 4}})
      append_to_pack(make_item_of_kind(c, k, 1, 2));
    // With the jug at 0, the potion at 1 and the scroll at 2, the weapon, armour and ring are at
    // 3, 4 and 5. Changing the order or number of items above means changing these indices.
    wielded_weapon = record(list_node_at(hero.pack, 3));
    worn_armour = record(list_node_at(hero.pack, 4));
    worn_rings[1] = record(list_node_at(hero.pack, 5));
    relic_in_use[2] = 1;
    // A monster chasing another, one heading for an item, one lighting room 0.
    monster(0)->destination = &monster(1)->pos;
    // A level may come out without items; monster 1 then keeps the destination it already had.
    if (level_items != nullptr) monster(1)->destination = &record(level_items)->pos;
    add_room_light(&rooms[0], monster(1));
    // Both tables are emptied before anything is registered, so the slots are known: regeneration
    // in daemon slot 0, the end of confusion in fuse slot 0 and the jug in fuse slot 1. Tests
    // below address these slots by number.
    for (TimerSlot &slot : daemon_table) slot = TimerSlot{};
    for (TimerSlot &slot : fuse_table) slot = TimerSlot{};
    daemon_count = fuse_count = 0;
    register_daemon(regenerate_hp, &hero, kPhaseAfter);
    register_daemon(digest_food, nullptr, kPhaseAfter);
    register_fuse(end_confusion, nullptr, 2, kPhaseAfter);
    register_fuse(refill_magic_jug, jug, 7, kPhaseAfter);
    // Must be heap memory, since TearDown passes each guess to free().
    misc_guess[3] = strdup("shiny");
    misc_known[5] = true;
    direction = GridPos{1, -1};
    chase_step_pos = GridPos{5, 6};
    wander_counter = 9;
    snprintf(player_name, sizeof player_name, "tester");
    snprintf(fruit_name, sizeof fruit_name, "jujube");
    snprintf(priced_name, sizeof priced_name, "a fine sword");
  }

  void TearDown() override {
    release_level();
    free_node_list(followers, free_creature_node);
    free_node_list(hero.pack, free_item_node);
    // Setting each guess to null after freeing it matters because one test calls TearDown itself
    // before the framework does; free() on null does nothing.
    for (char *&guess : misc_guess) {
      free(guess);
      guess = nullptr;
    }
    // These point into the pack freed above, so they are cleared before another test can follow
    // them.
    wielded_weapon = worn_armour = nullptr;
    for (ItemRec *&ring : worn_rings) ring = nullptr;
    for (int32_t &relic : relic_in_use) relic = 0;
    hero_room = nullptr;
    level_type = kLevelRooms;
    clear_state_read_errors();
  }

  // The whole save file of the running game, header and state.
  std::string save_file() {
    // Each call truncates and rewrites the same game.sav, which stays in the folder for tests that
    // hand it to the real program. The bytes are returned as well, so a test can damage a copy
    // while the game in memory stays as it is.
    const std::string path = folder.file("game.sav");
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(store_game_file(fd));
    close(fd);
    return folder.read("game.sav");
  }

  // Reads `bytes` as a save file into the running game; 0 when it was used.
  int load_file(const std::string &bytes) {
    clear_state_read_errors();
    folder.write("load.sav", bytes);
    int fd = open(folder.file("load.sav").c_str(), O_RDONLY);
    int lines = 0, cols = 0;
    // Starts as a failure, so a header that is not good gives 1 without the state being read. The
    // state is read through the same descriptor as the header.
    int result = 1;
    if (read_save_header(fd, &lines, &cols) == SaveHeader::good)
      result = load_game_state(fd, lines, cols);
    close(fd);
    return result;
  }
};

TEST_F(SavedState, AMidGameStateComesBackWhole) {
  // The description is taken first, then the running game is changed in its numbers, flags, level
  // and view window. A value the load failed to restore would therefore show as a difference.
  const std::string before = describe_game();
  const std::string file = save_file();
  // Another game in its place: every value must come from the file.
  purse = 1;
  turn_counter = 2;
  misc_known[5] = false;
  build_level(kLevelMaze);
  werase(view_window);
  ASSERT_EQ(load_file(file), 0);
  EXPECT_EQ(describe_game(), before);
  // The references point into the restored lists.
  EXPECT_EQ(monster(0)->destination, &monster(1)->pos);
  EXPECT_EQ(rooms[0].lights->data, monster(1));
  // Written again, the restored game gives the same bytes but for the
  // count of live blocks, which the restore itself changed.
  const std::string again = save_file();
  // Must hold before the loop, which indexes both strings by the length of one.
  ASSERT_EQ(again.size(), file.size());
  // `first` starts past the last byte, so files without a difference leave it at file.size() and
  // skip the check below.
  size_t first = file.size(), last = 0;
  for (size_t i = 0; i < file.size(); i++)
    if (file[i] != again[i]) {
      first = std::min(first, i);
      last = i;
    }
  if (first < file.size()) {
    // The differing bytes must lie within a span of one int: differences at 500 and 503 pass, at
    // 500 and 504 they fail.
    EXPECT_LT(last - first, kIntSize) << first << ".." << last;
  }
}

// Every level type over a few seeds is saved and taken back: the checks of a
// restore refuse nothing a game makes.
TEST_F(SavedState, EveryLevelTypeComesBack) {
  for (int32_t type : {kLevelRooms, kLevelTradingPost, kLevelMaze, kLevelOutdoor})
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::to_string(type) + " seed " + std::to_string(seed));
      seed_random(seed);
      GameScreen::keys(std::string(100, ' '));
      // Each build except a trading post goes one level deeper, so the level types are also tried
      // at various depths.
      depth = type == kLevelTradingPost ? depth : depth + 1;
      build_level(type);
      // Drops the spaces the build did not use, so they do not pile up over the rounds.
      flushinp();
      const std::string before = describe_game();
      ASSERT_EQ(load_file(save_file()), 0);
      EXPECT_EQ(describe_game(), before);
    }
}

// The file holds a pack position plus 1, or a level position plus 32. The front of the pack is 0 +
// 1 = 1 and the third item on the level is 2 + 32 = 34; 0 is left free for an argument that is not
// an item.
TEST_F(SavedState, TheJugArgumentIsItsPackOrLevelPosition) {
  struct Case {
    const char *where;
    std::function<ListNode *()> place;  // puts the jug there, gives its node
    int32_t written;
  };
  const Case cases[] = {
      {"front of the pack", [] { return hero.pack; }, 1},
      {"third on the level",
       [] {
         // Moves the jug from the pack to the floor by hand, so pack_count has to be lowered along
         // with the unlinking. Two potions are then linked in front of it, which pushes it from
         // index 0 to 2.
         ListNode *node = hero.pack;
         unlink_node(hero.pack, node);
         pack_count--;
         record(node)->pos = hero.pos;
         link_node_front(level_items, node);
         for (int i = 0; i < 2; i++) {
           ListNode *other = make_item_of_kind(kPotionClass, 0, 0, 0);
           record(other)->pos = hero.pos;
           link_node_front(level_items, other);
         }
         return list_node_at(level_items, 2);
       },
       34},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.where);
    // The first case uses the scene from SetUp. Its load replaces that game, so the next case
    // builds a new scene, and with it a new `jug`, before placing anything.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    ListNode *node = c.place();
    ASSERT_EQ(node->data, jug);
    const std::string file = save_file();
    const int slot = static_cast<int>(locate_fuse_slot(refill_magic_jug) - fuse_table);
    EXPECT_EQ(int_at(file, timer_field_at(file, 1, slot, kArgumentField)), c.written);
    ASSERT_EQ(load_file(file), 0);
    // Turns the written number back into a node, with values below 32 meaning the pack. The fuse
    // must point at that very record, and the kind check shows that the record is the jug.
    const ListNode *found = c.written < 32 ? list_node_at(hero.pack, c.written - 1)
                                           : list_node_at(level_items, c.written - 32);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fuse_table[slot].argument, found->data);
    EXPECT_EQ(record(const_cast<ListNode *>(found))->kind_index, kMiscAlchemyJug);
  }
}

TEST_F(SavedState, RegenerationIsWrittenAsZeroAndComesBackBoundToTheHero) {
  const std::string file = save_file();
  // SetUp registered regeneration with the hero as its argument, yet the file holds 0 there; the
  // routine's code, 2, is what tells the load to bind it to the hero.
  EXPECT_EQ(int_at(file, timer_field_at(file, 0, 0, kCodeField)), 2);
  EXPECT_EQ(int_at(file, timer_field_at(file, 0, 0, kArgumentField)), 0);
  // Wiped in the running game, so the last check passes only if the load itself sets the pointer
  // again.
  daemon_table[0].argument = nullptr;
  ASSERT_EQ(load_file(file), 0);
  EXPECT_EQ(daemon_table[0].routine, &regenerate_hp);
  EXPECT_EQ(daemon_table[0].argument, &hero);
}

TEST_F(SavedState, StoredRoutineCodesWithoutARoutineGiveClearedSlots) {
  const std::string file = save_file();
  // An unusable code empties its own slot and the load still succeeds. Slot 1 is checked too, to
  // show that the slots after it are still read from the right place.
  for (int32_t code : {30, 0, -1}) {
    SCOPED_TRACE(code);
    std::string bytes = file;
    put_int(bytes, timer_field_at(bytes, 1, 0, kCodeField), code);
    ASSERT_EQ(load_file(bytes), 0);
    EXPECT_EQ(fuse_table[0].routine, nullptr);
    EXPECT_EQ(fuse_table[0].phase, kPhaseFree);
    EXPECT_EQ(fuse_table[0].turns, 0);
    EXPECT_EQ(fuse_table[1].routine, &refill_magic_jug);
  }
}

TEST_F(SavedState, TheLevelTypeIsCountedFromOne) {
  // Only the type is changed, not the level, so the stored int can be tested without building an
  // outdoor level.
  level_type = kLevelOutdoor;
  const std::string file = save_file();
  // The level type is the int before the monster-kind section.
  const size_t at = marker_at(file, SAVE_MONSTER_KINDS) - kIntSize;
  EXPECT_EQ(int_at(file, at), 4);
  // The stored 4 and 2 map to real types, while 5 and -1 are out of range and fall back to rooms.
  for (auto [stored, restored] :
       {std::pair{4, kLevelOutdoor}, {2, kLevelTradingPost}, {5, kLevelRooms}, {-1, kLevelRooms}}) {
    SCOPED_TRACE(stored);
    std::string bytes = file;
    put_int(bytes, at, stored);
    // A maze is none of the expected results, so a load that left the type alone would fail.
    level_type = kLevelMaze;
    ASSERT_EQ(load_file(bytes), 0);
    EXPECT_EQ(level_type, restored);
  }
}

TEST_F(SavedState, AStateThatCannotBeWrittenIsReportedAndTheNextSaveWorks) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);  // nobody reads: every write fails
  // Without this, the first write to a pipe with no reader would kill the test process instead of
  // returning an error.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_NE(store_game_state(fds[1]), 0);
  close(fds[1]);
  signal(SIGPIPE, SIG_DFL);
  // A good save straight after the failed one shows that the failure leaves no error behind to
  // spoil later writes.
  const std::string file = save_file();
  EXPECT_EQ(load_file(file), 0);
}

// A save cut short by the file-size limit says so, leaves the older file as
// it was and no temporary file, and play goes on.
TEST_F(SavedState, AFailedSaveKeepsTheOlderFile) {
  folder.write("aquarn58.sav", "older");
  snprintf(save_path, sizeof save_path, "%s", folder.file("aquarn58.sav").c_str());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going over the file-size limit raises this signal, which ends the process by default; when it
  // is ignored, the write fails with an error that the save can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  flushinp();
  GameScreen::keys("y");
  const bool saved = save_command();
  // The limit holds for the whole process, so it is lifted right after the command, before the
  // checks or the test framework write anything.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(saved);
  EXPECT_STREQ(last_message, "Cannot create save file.");
  EXPECT_EQ(folder.read("aquarn58.sav"), "older");
  EXPECT_FALSE(folder.exists("aquarn58.sav.tmp"));
  // With room again the same command saves.
  GameScreen::keys("y");
  EXPECT_TRUE(save_command());
  EXPECT_EQ(load_file(folder.read("aquarn58.sav")), 0);
  // The path names a file in this test's temporary folder and must not stay behind in the global
  // for later tests.
  save_path[0] = '\0';
}

// --- The real program on damaged copies ----------------------------------

TerminalOptions in_folder(const TempFolder &folder, std::vector<std::string> args, int rows = 24,
                          int cols = 80) {
  TerminalOptions o;
  o.folder = folder.path();
  o.args = std::move(args);
  o.rows = rows;
  o.cols = cols;
  o.env = {{"QUARNOPTS", "name=tester"}};
  return o;
}

// Runs the program on `name` and expects it to refuse with `message`,
// status 1, the terminal restored and the file as it was.
void expect_refused(const TempFolder &folder, const std::string &name, const std::string &message,
                    int rows = 24, int cols = 80) {
  // Read before the program starts, so the comparison at the end notices a refusal that rewrote or
  // removed the file. The file must therefore be one that can be read and that is expected to
  // survive.
  const std::string bytes = folder.read(name);
  Terminal t(GAME_PROGRAM, in_folder(folder, {name}, rows, cols));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find(message), std::string::npos) << t.output().substr(0, 400);
  EXPECT_EQ(folder.read(name), bytes);
}

TEST_F(SavedState, TheProgramRefusesDamagedCopiesOfAGoodSave) {
  const std::string good = save_file();
  const size_t sticks = marker_at(good, SAVE_STICKS);
  // The first miscellaneous guess follows the 20 stick rows of 17 bytes.
  const size_t misc_text = sticks + kIntSize + 20 * 17;
  // SetUp gives a guess only to kind 3, so the first one is empty and its int reads 0. This guards
  // the offset: if the layout changes, the test stops here and does not patch some other field.
  ASSERT_EQ(int_at(good, misc_text), 0);
  // Keeps two ints and 10 bytes, then sets both ints to 200. Whichever of them is taken as the
  // length, far fewer than 200 bytes follow.
  std::string text_past_end = good.substr(0, misc_text + 2 * kIntSize + 10);
  put_int(text_past_end, misc_text, 200);
  put_int(text_past_end, misc_text + kIntSize, 200);
  const auto patched = [&good](size_t at, int32_t value) {
    std::string bytes = good;
    put_int(bytes, at, value);
    return bytes;
  };
  // A creature's kind is the short 15 bytes after its marker and its line
  // the int 41 bytes after it; creature 0 is the hero, creature 1 the first
  // monster.
  std::string monster_kind = good;
  const size_t kind_at = marker_at(good, SAVE_CREATURE, 1) + 15;
  // Checks the two hand-counted offsets against values known from the running game before anything
  // is patched through them.
  ASSERT_EQ(int_at(good, marker_at(good, SAVE_CREATURE) + 41), hero.pos.y);
  ASSERT_EQ(static_cast<unsigned char>(good[kind_at] ^ scramble_key[0]), monster(0)->kind_index);
  // The kind is a two-byte little-endian value scrambled from key byte 0, so 121 goes into the low
  // byte and 0 into the high one. put_int would overwrite the two bytes after it as well.
  monster_kind[kind_at] = static_cast<char>(121 ^ scramble_key[0]);
  monster_kind[kind_at + 1] = static_cast<char>(0 ^ scramble_key[1]);
  const std::pair<const char *, std::string> cases[] = {
      {"cut in the version", good.substr(0, 20)},
      {"cut in the screen size", good.substr(0, 60)},
      {"cut after the header", good.substr(0, kHeaderSize)},
      {"cut in the hero", good.substr(0, marker_at(good, SAVE_CREATURE) + 30)},
      {"cut in the windows", good.substr(0, marker_at(good, SAVE_WINDOW, 1) + 999)},
      {"cut before the end", good.substr(0, good.size() - 3)},
      {"a wrong first marker", patched(kHeaderSize, static_cast<int32_t>(SAVE_CREATURE))},
      {"a text length past the end", text_past_end},
      {"25 traps", patched(marker_at(good, SAVE_TRAPS) + kIntSize, 25)},
      {"120 monster kinds", patched(marker_at(good, SAVE_MONSTER_KINDS) + kIntSize, 120)},
      {"11 daemon slots", patched(marker_at(good, SAVE_TIMERS) + kIntSize, 11)},
      {"a stick look of -1", patched(sticks + 2 * kIntSize, -1)},
      {"a monster of kind 121", monster_kind},
      {"the hero below the saved screen", patched(marker_at(good, SAVE_CREATURE) + 41, 30)},
  };
  for (const auto &[what, bytes] : cases) {
    SCOPED_TRACE(what);
    folder.write("bad.sav", bytes);
    // Only the 20-byte copy is this short. It ends within the version and is refused as out of
    // date, while the copy of 60 bytes already gets the general message.
    const bool old_header = bytes.size() < 33;
    expect_refused(folder, "bad.sav",
                   old_header ? "Sorry, saved game is out of date." : "Cannot restore file");
  }
}

TEST_F(SavedState, TheProgramRefusesLinksOtherFilesAndASmallerScreen) {
  save_file();
  // The target is a bare name, which resolves within the folder that holds the link.
  ASSERT_EQ(symlink("game.sav", folder.file("soft.sav").c_str()), 0);
  expect_refused(folder, "soft.sav", "Cannot restore from a linked file");
  ASSERT_EQ(link(folder.file("game.sav").c_str(), folder.file("hard.sav").c_str()), 0);
  expect_refused(folder, "hard.sav", "Cannot restore from a linked file");
  // While the second name exists, game.sav itself has two links and would be refused as linked, so
  // it must go before the screen-size checks below.
  ASSERT_EQ(unlink(folder.file("hard.sav").c_str()), 0);
  ASSERT_EQ(mkfifo(folder.file("pipe.sav").c_str(), 0600), 0);
  {
    // expect_refused is not used here, since it reads the file first and opening a pipe that has
    // no writer can block.
    Terminal t(GAME_PROGRAM, in_folder(folder, {"pipe.sav"}));
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_NE(t.output().find("Not a save file"), std::string::npos);
  }
  // The save was made at 24 by 80, so one line less and one column less are each tried alone.
  expect_refused(folder, "game.sav", "Cannot restart the game on a smaller screen.", 23, 80);
  expect_refused(folder, "game.sav", "Cannot restart the game on a smaller screen.", 24, 79);
  Terminal t(GAME_PROGRAM, in_folder(folder, {"missing.sav"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("missing.sav: No such file or directory"), std::string::npos);
}

TEST_F(SavedState, ADeadHerosFileIsDeletedAndRefused) {
  // Saved with no hit points left, which marks the hero as dead. The file is expected to
  // disappear, so expect_refused, which wants it unchanged, does not fit.
  hero.stats.hp = 0;
  save_file();
  Terminal t(GAME_PROGRAM, in_folder(folder, {"game.sav"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("This character is already dead."), std::string::npos);
  EXPECT_FALSE(folder.exists("game.sav"));
}

TEST_F(SavedState, AWizardsFileStaysAfterItsRestore) {
  // The flag has to be set while the file is written, because the program started below learns of
  // it only from the save. Clearing it afterwards affects just the test's own process.
  wizard = true;
  save_file();
  wizard = false;
  Terminal t(GAME_PROGRAM, in_folder(folder, {"game.sav"}));
  // Waiting for the status line makes sure the restore is over before the file is looked for.
  ASSERT_TRUE(t.wait_for("Lvl:"));
  EXPECT_TRUE(t.running());
  EXPECT_TRUE(folder.exists("game.sav"));
}

}  // namespace
