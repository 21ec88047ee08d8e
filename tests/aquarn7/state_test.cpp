// The saved game state: a mid-game state written and read back whole, its
// references and timers, and damaged copies of a good save refused without
// touching the running game.
#include <advanced/scrambler.h>
#include <advanced/state_fields.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <pack.h>
#include <rooms.h>
#include <startup.h>
#include <state.h>
#include <timers.h>
#include <trading_post.h>
#include <traps.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game_screen.h"
#include "item_fixture.h"
#include "support/null_curses.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// Builds a small game with linked monsters, worn items, a room light and running timers, saves it
// to a file in a temporary folder and loads it back. The fixture's save_bytes and load_bytes carry
// the whole state as a string, so tests can compare, cut or alter it between the two steps.
// describe_game gives the visible side of the game as text, which can be compared after a load has
// replaced the records behind it. Read errors are sticky global state and have to be cleared
// before another load can succeed. A last test, outside the fixture, does the same for a single
// window.
void add_to_pack(int32_t class_char, int32_t kind) {
  ListNode *node = make_item_of_kind(class_char, kind, 1, 2);
  ListNode **end = &hero.pack;
  ListNode *last = nullptr;
  while (*end != nullptr) {
    last = *end;
    end = &(*end)->next;
  }
  *end = node;
  // Appending at the tail keeps the pack in the order of the calls, which the fixed indexes given
  // to pack_item depend on.
  node->prev = last;
  pack_count++;
}

// Looks the item up afresh on each call, so it also finds the new record after a load; a pointer
// kept from before would not.
ItemRec *pack_item(int index) {
  return static_cast<ItemRec *>(list_node_at(hero.pack, index)->data);
}

CreatureRec *monster(int index) {
  return static_cast<CreatureRec *>(list_node_at(monster_list, index)->data);
}

// What a player can see of a game: the screen layers, the pack as named, the
// monsters and the timers.
std::string describe_game() {
  // Holds names, numbers and timer codes but no addresses, as a restored game has its records
  // elsewhere in memory.
  std::string text;
  for (WINDOW *win : {stdscr, view_window, monster_window, message_window})
    for (int y = 0; y < getmaxy(win); y++) text += testsupport::NullCurses::line(y, win) + "\n";
  for (ListNode *node = hero.pack; node != nullptr; node = node->next)
    text += std::string(describe_item(static_cast<ItemRec *>(node->data), true)) + "\n";
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *m = static_cast<const CreatureRec *>(node->data);
    text += std::string(1, m->letter) + " " + std::to_string(m->pos.x) + "," +
            std::to_string(m->pos.y) + " hp " + std::to_string(m->stats.hp) + "\n";
  }
  for (const TimerSlot *table : {daemon_table, fuse_table})
    for (int i = 0; i < (table == daemon_table ? kDaemonSlots : kFuseSlots); i++)
      text += std::to_string(table[i].phase) + ":" +
              std::to_string(timer_save_code(table[i].routine)) + ":" +
              std::to_string(table[i].turns) + " ";
  return text + "\nhero " + std::to_string(hero.pos.x) + "," + std::to_string(hero.pos.y) +
         " purse " + std::to_string(purse) + " pack " + std::to_string(pack_count);
}

class StateTest : public ::testing::Test {
 protected:
  // Members are built before SetUp and destroyed after TearDown, so the windows and the folder
  // exist for as long as the game uses them.
  GameScreen screen{24, 80};
  TempFolder folder;

  void SetUp() override {
    clear_state_read_errors();
    // Plenty of spaces, so that a prompt raised while the game is set up finds a key instead of
    // waiting.
    testsupport::NullCurses::push_keys(std::string(4096, ' '));
    prepare_item_kinds();
    // A fixed seed gives the same level on each run.
    seed_random(11);
    depth = 3;
    stocked_depth = 2;
    max_depth = 3;
    bottom_level = -1;
    followers = nullptr;
    trap_count = 0;
    class_choice = kFighter;
    quest_relic = 3;
    load_level = 1;
    hunger_state = 1;
    food_left = kFoodAtStart;  // a fed hero, whose digestion shows
    pack_count = 0;
    for (RoomRec &room : rooms) room = RoomRec{};
    rooms[0].flags = 0;
    build_level(LEVEL_NORMAL);
    while (monster_list == nullptr || monster_list->next == nullptr) scatter_monsters(2, true);
    // The order fixes the pack indexes used from here on: 0 potion, 1 scroll, 2 weapon, 3 armour,
    // 4 ring, 5 stick, 6 magic item.
    for (auto [c, k] : {std::pair{POTION, 1},
                        {SCROLL, 2},
                        {WEAPON, 3},
                        {ARMOUR, 2},
                        {RING, 4},
                        {STICK, 5},
                        {MISC_MAGIC, 0}})
      add_to_pack(c, k);
    wielded_weapon = pack_item(2);
    worn_armour = pack_item(3);
    worn_rings[1] = pack_item(4);
    // Must come from the heap, because TearDown and one of the tests hand it to free.
    hero.given_name = strdup("Bold");
    // A monster chasing another, one heading for an item, one lighting room 0.
    monster(0)->destination = &monster(1)->pos;
    if (level_items != nullptr)
      monster(1)->destination = &static_cast<ItemRec *>(level_items->data)->pos;
    add_room_light(&rooms[0], monster(1));
    // Empties the tables first, so that the timers below land in known slots: daemons 0 and 1,
    // fuses 0 to 2.
    clear_timers();
    register_daemon(regenerate_hp, &hero, kPhaseAfter);
    register_daemon(digest_food, nullptr, kPhaseAfter);
    // The flag goes with the fuse below; its disappearance after two turns is how a test sees that
    // the fuse went off.
    set_flag(hero, CF_CONFUSED);
    register_fuse(end_confusion, nullptr, 2, kPhaseAfter);
    register_fuse(restore_one_charge, pack_item(5), 9, kPhaseAfter);
    register_fuse(refill_magic_jug, pack_item(6), 7, kPhaseAfter);
    snprintf(priced_name, sizeof priced_name, "a fine sword");
  }

  void TearDown() override {
    release_level();
    release_followers();
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    free(hero.given_name);
    hero.given_name = nullptr;
    // These pointed into the pack just freed and would dangle into the next test.
    worn_armour = wielded_weapon = nullptr;
    for (ItemRec *&ring : worn_rings) ring = nullptr;
    clear_state_read_errors();
  }

  std::string save_bytes() {
    // O_TRUNC matters when a save is shorter than the last one: an old tail would otherwise stay
    // in the bytes read back.
    int fd = open(folder.file("state").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(store_game_state(fd), 0);
    close(fd);
    return folder.read("state");
  }

  bool load_bytes(const std::string &bytes) {
    folder.write("state", bytes);
    int fd = open(folder.file("state").c_str(), O_RDONLY);
    // Gives each load a fresh start; without it one refused file would make all later loads fail.
    clear_state_read_errors();
    bool loaded = load_game_state(fd);
    close(fd);
    return loaded;
  }
};

TEST_F(StateTest, ARestoredGameIsTheSameGameAndSavesToTheSameBytes) {
  const std::string before = describe_game();
  const std::string bytes = save_bytes();
  // A copy, not a pointer, since the load replaces the monster it is taken from.
  const GridPos chased = monster(1)->pos;
  ASSERT_TRUE(load_bytes(bytes));
  EXPECT_EQ(describe_game(), before);
  // Saving again also compares what describe_game leaves out, such as the order of records and the
  // references between them.
  EXPECT_EQ(save_bytes(), bytes);
  // The references come back to the restored records.
  EXPECT_EQ(monster(0)->destination, &monster(1)->pos);
  EXPECT_EQ(monster(1)->pos, chased);
  if (level_items != nullptr) {
    EXPECT_EQ(monster(1)->destination, &static_cast<ItemRec *>(level_items->data)->pos);
  }
  ASSERT_NE(rooms[0].lights, nullptr);
  EXPECT_EQ(rooms[0].lights->data, monster(1));
  EXPECT_EQ(wielded_weapon, pack_item(2));
  EXPECT_EQ(worn_armour, pack_item(3));
  EXPECT_EQ(worn_rings[1], pack_item(4));
  EXPECT_STREQ(hero.given_name, "Bold");
  EXPECT_STREQ(priced_name, "a fine sword");
  // The hero is a global record and keeps its address, while the pack items in the fuses below are
  // new ones.
  EXPECT_EQ(daemon_table[0].argument, &hero);
  EXPECT_EQ(fuse_table[1].argument, pack_item(5));
  EXPECT_EQ(fuse_table[2].argument, pack_item(6));
}

TEST_F(StateTest, TimersKeepFiringAfterARestore) {
  ASSERT_TRUE(load_bytes(save_bytes()));
  const int32_t food = food_left;
  // Two rounds of the after phase: the confusion fuse, set to 2, must still hold after the first
  // and go off in the second.
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
  EXPECT_TRUE(has_flag(hero, CF_CONFUSED));
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
  EXPECT_FALSE(has_flag(hero, CF_CONFUSED));  // the fuse of two turns went off
  EXPECT_LT(food_left, food);                 // digestion goes on
}

void routine_without_code(void *) {}

TEST_F(StateTest, TimerArgumentsThatAreGoneComeBackAsFreeSlots) {
  // A charge fuse whose stick has left the pack, and a routine without code.
  ListNode *stick = list_node_at(hero.pack, 5);
  // Unlinked but not freed, because the fuse still points at the stick during the save. The count
  // goes down with it, as a load refuses a pack whose count is off.
  unlink_node(hero.pack, stick);
  pack_count--;
  register_fuse(routine_without_code, nullptr, 4, kPhaseAfter);
  ASSERT_TRUE(load_bytes(save_bytes()));
  free_item_node(stick);
  EXPECT_EQ(fuse_table[1].phase, kPhaseFree);
  // Slot 3 is the routine registered above, after the fixture's three fuses.
  EXPECT_EQ(fuse_table[3].routine, nullptr);
  EXPECT_EQ(fuse_table[3].phase, kPhaseFree);
}

// The offset of the first byte at which two saves differ.
size_t first_difference(const std::string &a, const std::string &b) {
  // When one save is the start of the other, the result is the length of the shorter one.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
  return i;
}

// Puts a scrambled int at `offset`, where a field of its own starts.
std::string with_int_at(std::string bytes, size_t offset, int32_t value) {
  char field[4];
  // Low byte first: 40 becomes 28 00 00 00 in hex before scrambling.
  for (int i = 0; i < 4; i++) field[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
  // Scrambled as a field by itself, which is why the offset has to be the start of a field and not
  // a place within one.
  scramble_in_place(field, sizeof field);
  bytes.replace(offset, 4, field, 4);
  return bytes;
}

TEST_F(StateTest, DamagedSavesAreRefusedAndTheRunningGameStays) {
  const std::string good = save_bytes();
  // Offsets of fields found by changing one thing between two saves.
  auto offset_of = [&](const std::function<void()> &change) {
    const std::string plain = save_bytes();
    // The change is left in place; the caller undoes it where later saves must not contain it.
    change();
    const std::string changed = save_bytes();
    return first_difference(plain, changed);
  };
  // The length is stored low byte first ahead of the text, so the first byte to differ is where
  // the length field starts. The longer name stays on purpose: the later offsets and base are all
  // taken with it and so share one layout.
  const size_t name_length = offset_of([] {
    free(hero.given_name);
    hero.given_name = strdup("Bolder");
  });
  const char *kept_colour = potion_colours[0];
  const size_t colour = offset_of([] {
    // Takes whichever of the first two colours is not in use now, as an unchanged colour would
    // leave no difference to find.
    potion_colours[0] = colour_names[0] == potion_colours[0] ? colour_names[1] : colour_names[0];
  });
  potion_colours[0] = kept_colour;
  const size_t timer_code = offset_of([] { fuse_table[0].routine = end_haste; });
  fuse_table[0].routine = end_confusion;
  const std::string base = save_bytes();
  const size_t light = offset_of([] { rooms[0].lights->data = monster(0); });
  rooms[0].lights->data = monster(1);
  const std::string with_nesting = [&] {
    // Containers ten deep in the pack.
    ListNode *outer = make_item_of_kind(MISC_MAGIC, 1, 0, 0);
    ListNode *inner = outer;
    // Puts each container inside the one before, so the outermost has ten levels below it.
    for (int i = 0; i < 10; i++) {
      static_cast<ItemRec *>(inner->data)->contents = make_item_of_kind(MISC_MAGIC, 1, 0, 0);
      inner = static_cast<ItemRec *>(inner->data)->contents;
    }
    link_node_front(hero.pack, outer);
    // Raised together with the added item, so that the count agrees and the file is refused for
    // its depth.
    pack_count++;
    std::string bytes = save_bytes();
    unlink_node(hero.pack, outer);
    pack_count--;
    free_item_node(outer);
    return bytes;
  }();
  auto saved_with = [&](const std::function<void()> &change, const std::function<void()> &undo) {
    change();
    std::string bytes = save_bytes();
    undo();
    return bytes;
  };
  const int16_t kind = monster(0)->kind_index;
  const int32_t width = rooms[0].width;
  // Of the two cases on the name's length, which is stored twice, one sets both copies to the same
  // huge value so that they still agree, and the other changes only the second copy to 3.
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the first item", base.substr(0, 30)},
      {"cut in the hero", base.substr(0, base.size() / 20)},
      {"cut in the windows", base.substr(0, base.size() / 2)},
      {"cut before the last count", base.substr(0, base.size() - 1)},
      {"wrong first marker", with_int_at(base, 0, static_cast<int32_t>(SAVE_CREATURE))},
      {"huge item count", with_int_at(base, 4, 0x7fffffff)},
      {"text length past the end",
       with_int_at(with_int_at(base, name_length, 1 << 20), name_length + 4, 1 << 20)},
      {"text lengths that differ", with_int_at(base, name_length + 4, 3)},
      {"colour 32", with_int_at(base, colour, kColourNames)},
      {"colour -1", with_int_at(base, colour, -1)},
      {"light naming nobody", with_int_at(base, light, 40)},
      {"deep nesting", with_nesting},
      {"26 traps", saved_with([] { trap_count = 26; }, [] { trap_count = 0; })},
      {"monster kind 126", saved_with([] { monster(0)->kind_index = kMonsterKinds; },
                                      [&] { monster(0)->kind_index = kind; })},
      {"room 200 wide", saved_with([] { rooms[0].width = 200; }, [&] { rooms[0].width = width; })},
      {"potion kind 18", saved_with([] { pack_item(0)->kind_index = kPotionKinds; },
                                    [] { pack_item(0)->kind_index = 1; })},
      {"pack count off", saved_with([] { pack_count++; }, [] { pack_count--; })},
      {"hero off the map", saved_with([] { hero.pos.y = 30; }, [] {})},
      // What the file holds must not act as keys the player never typed.
      {"pending shell escape",
       saved_with([] { hero.action = '!'; }, [] { hero.action = kActionNone; })},
      {"run that quits", saved_with([] { run_dir = 'Q'; }, [] { run_dir = 'h'; })},
      {"monster stepping off the map", saved_with(
                                           [] {
                                             monster(0)->next_step = GridPos{500, 3};
                                           },
                                           [] { monster(0)->next_step = GridPos{}; })},
  };
  hero.pos.y = 10;
  ASSERT_TRUE(load_bytes(good));  // the table's base is a good save
  // Taken after the good load, since this is the game that each refused file must leave alone.
  const std::string game = describe_game();
  ListNode *items = level_items;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(load_bytes(c.bytes));
    // Comparing the address shows that the list was not released and built again with equal
    // contents.
    EXPECT_EQ(level_items, items);
    EXPECT_EQ(describe_game(), game);
  }
  // A failed read is final for the run until it is forgotten.
  folder.write("state", good);
  int fd = open(folder.file("state").c_str(), O_RDONLY);
  // Calls the loader directly because load_bytes would clear the error left by the last refused
  // case; even a good file must fail here.
  EXPECT_FALSE(load_game_state(fd));
  close(fd);
  // An unknown timer code is an empty slot, not a damaged file.
  ASSERT_TRUE(load_bytes(with_int_at(base, timer_code, kTimerCodes + 1)));
  EXPECT_EQ(fuse_table[0].routine, nullptr);
  EXPECT_EQ(fuse_table[0].phase, kPhaseFree);
}

TEST_F(StateTest, EveryStoredSavePositionCutShortIsRefused) {
  const std::string good = save_bytes();
  ASSERT_TRUE(load_bytes(good));
  // Starts with an empty file and stops short of the full length. The step of 997 samples the
  // cuts, to keep the number of loads small.
  for (size_t cut = 0; cut < good.size(); cut += 997) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(load_bytes(good.substr(0, cut)));
  }
}

// Single changed bytes all over a good save: each copy is refused or read
// whole, and what is read saves again.
TEST_F(StateTest, MutatedSavesAreReadWholeOrRefused) {
  const std::string good = save_bytes();
  int refused = 0;
  for (size_t at = 0; at < good.size(); at += 131) {
    SCOPED_TRACE(at);
    std::string bytes = good;
    // The mask runs from 1 to 255 and is never 0, so the byte really changes: at offset 131 it is
    // 132.
    bytes[at] = static_cast<char>(bytes[at] ^ (1 + at % 255));
    // A copy that loads becomes the running game for the next rounds, so the save below starts
    // from whatever values it brought in.
    if (load_bytes(bytes)) {
      EXPECT_FALSE(save_bytes().empty());
    } else {
      refused++;
    }
  }
  EXPECT_GT(refused, 0);
}

// A saved window read back into windows of other sizes: the cells that fit
// come back with their standout, the rest stay blank; a cell no printable
// character with standout could make is refused wherever it lies.
TEST(WindowBlockTest, CellsComeBackLineByLineIntoWhatFitsAndStrangeCellsAreRefused) {
  GameScreen screen{24, 80};
  TempFolder folder;
  constexpr int kRows = 6, kCols = 10;
  WINDOW *saved = newwin(kRows, kCols, 0, 0);
  auto cell_at = [](int y, int x) {
    // The 60 cells give 60 different characters, all printable, so a cell restored to the wrong
    // place cannot pass for the right one.
    const chtype ch = static_cast<chtype>('!' + (y * kCols + x) % 90);
    return (x + y) % 3 == 0 ? ch | A_STANDOUT : ch;
  };
  for (int y = 0; y < kRows; y++)
    for (int x = 0; x < kCols; x++) mvwaddch(saved, y, x, cell_at(y, x));
  // Written straight to the file and gathered in the buffer: the same bytes,
  // and the cursor left on the last cell either way.
  auto stored = [&](bool buffered) {
    // Starts the cursor away from the last cell, so that finding it there afterwards is the work
    // of the store.
    wmove(saved, 0, 0);
    const int fd = open(folder.file("window").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    write_error = 0;
    if (buffered) begin_buffered_output();
    store_window_block(fd, saved);
    // With buffering the outcome is known only when the buffer is written out; without it,
    // write_error already holds it.
    EXPECT_EQ(buffered ? finish_buffered_output(fd) : write_error, 0);
    close(fd);
    EXPECT_EQ(getcury(saved), kRows - 1);
    EXPECT_EQ(getcurx(saved), kCols - 1);
    return folder.read("window");
  };
  const std::string bytes = stored(true);
  EXPECT_EQ(stored(false), bytes);
  // Three ints stand ahead of the cells, so this is 4 * 63 = 252 bytes and the first cell starts
  // at offset 12.
  ASSERT_EQ(bytes.size(), 4 * (3 + kRows * kCols));
  delwin(saved);

  auto loaded = [&](const std::string &file, WINDOW *into, bool buffered) {
    folder.write("window", file);
    const int fd = open(folder.file("window").c_str(), O_RDONLY);
    clear_state_read_errors();
    if (buffered) begin_buffered_input(fd, 1 << 20);
    const int failed = load_window_block(fd, into);
    if (buffered) end_buffered_input();
    close(fd);
    return failed;
  };
  struct Fit {
    int rows, cols;
  } fits[] = {{kRows, kCols}, {4, 7}, {8, 12}};
  for (const Fit &fit : fits)
    for (bool buffered : {true, false}) {
      SCOPED_TRACE(std::to_string(fit.rows) + "x" + std::to_string(fit.cols) +
                   (buffered ? " buffered" : ""));
      WINDOW *into = newwin(fit.rows, fit.cols, 0, 0);
      EXPECT_EQ(loaded(bytes, into, buffered), 0);
      for (int y = 0; y < fit.rows; y++)
        for (int x = 0; x < fit.cols; x++)
          EXPECT_EQ(mvwinch(into, y, x), y < kRows && x < kCols ? cell_at(y, x) : ' ');
      delwin(into);
    }

  // Damage in the very last cell shows that the check reaches the end of the block.
  const size_t last_cell = bytes.size() - 4;
  // The offsets pick the first cell, at 12, and the first cell of the second line, at 12 + 40 =
  // 52. Cutting two bytes ends the file inside the last cell, which counts as a failed read and
  // not as bad content.
  struct Damage {
    const char *what;
    std::string file;
    bool format;  // refused for its content, not cut short
  } damages[] = {
      {"control character", with_int_at(bytes, last_cell, '\t'), true},
      {"bold", with_int_at(bytes, 12, static_cast<int32_t>('a' | A_BOLD)), true},
      {"beyond the characters", with_int_at(bytes, 12 + 4 * kCols, 0x7f), true},
      {"cut in the last line", bytes.substr(0, bytes.size() - 2), false},
  };
  for (const Damage &d : damages)
    for (bool buffered : {true, false}) {
      SCOPED_TRACE(std::string(d.what) + (buffered ? " buffered" : ""));
      // With no window to fill, the cells still have to be read and checked.
      EXPECT_EQ(loaded(d.file, nullptr, buffered), 1);
      EXPECT_EQ(format_error, d.format ? 1 : 0);
      EXPECT_EQ(read_error, d.format ? 0 : 1);
    }
  // Leaves no sticky error behind for a test that runs after this one.
  clear_state_read_errors();
}

}  // namespace
