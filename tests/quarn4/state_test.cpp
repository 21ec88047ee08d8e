// The save file's state: a game read back stores the same bytes again, and
// damaged files made from a good save are refused with the game untouched.
#include <chance.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <monsters.h>
#include <scrambler.h>
#include <squares.h>
#include <state.h>
#include <state_records.h>
#include <timers.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

using State = q4test::Game;

// Offset of the first scroll title in a save. Several damage cases and potion_colour_offset count
// from here, so it must follow any change to the fields stored ahead of the titles.
constexpr size_t kScrollTitlesStart = 16 + 1 + kPromptSize + 1;

// Saves the current game into memory. The reset clears any error left by an earlier refused load,
// and the buffer is copied only after fclose, when open_memstream has made pointer and length
// final. The buffer is then ours to free.
std::string stored_state() {
  char *buffer = nullptr;
  size_t length = 0;
  FILE *file = open_memstream(&buffer, &length);
  reset_stream();
  EXPECT_TRUE(store_game_state(file));
  fclose(file);
  std::string bytes(buffer, length);
  free(buffer);
  return bytes;
}

// Loads from a private copy of the bytes; a shortened string simply looks like an early end of
// file. The stream is not reset here, so callers run stored_state first, and they can still
// inspect stream_good and stream_message afterwards.
bool load_state(std::string bytes) {
  FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
  bool good = load_game_state(file);
  fclose(file);
  return good;
}

// The scrambled bytes of an int field.
std::string scrambled_int(int32_t value) {
  // Lowest byte first: 27 becomes 1b 00 00 00 before scrambling. The unsigned cast keeps the
  // shifts well defined for markers with the top bit set.
  uint8_t bytes[4];
  for (int i = 0; i < 4; i++)
    bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  // A field is scrambled by itself, so the result is the same wherever it lies in the file. That
  // is what lets the tests search for markers and overwrite single fields.
  scramble_field(bytes, sizeof bytes);
  return std::string(reinterpret_cast<char *>(bytes), sizeof bytes);
}

// Where the first potion's colour index lies: behind the scroll titles.
size_t potion_colour_offset() {
  // Walks the scroll records using the game in memory, so it must be called while that is still
  // the game that was saved. A 10-letter title without a called name takes 4 + 10 + 1 + 1 + 4 = 20
  // bytes; calling it "ab" adds 3.
  size_t offset = kScrollTitlesStart;
  for (const KindKnowledge &k : scroll_knowledge)
    offset += 4 + strlen(k.disguise) + 1 + 1 + 4 + (k.called != nullptr ? strlen(k.called) + 1 : 0);
  return offset;
}

// Where cell `n` of the saved screen starts in the bytes of a save.
size_t screen_cell_offset(const std::string &bytes, size_t n) {
  size_t at = bytes.find(scrambled_int(static_cast<int32_t>(kBlockScreen)));
  EXPECT_NE(at, std::string::npos);
  // Three 4-byte ints, the marker included, come before the cells. Cell 100 therefore starts 12 +
  // 400 = 412 bytes after the marker's start.
  return at + 3 * 4 + n * 4;
}

// The first floor squares of the hero's room but his own.
std::vector<GridPos> floor_near_hero() {
  // The scan goes row by row inside the walls, so the same level and hero position give the same
  // order; a later call can find the first monster's square again at index 0. The hero must stand
  // in a room or passage, as the lookup result is dereferenced.
  std::vector<GridPos> squares;
  const RoomRec &room = *find_room_at(hero.c.pos);
  for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
    for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
      if (map_chars[square_index(x, y)] == '.' &&
          !same_pos(GridPos{int8_t(x), int8_t(y)}, hero.c.pos))
        squares.push_back(GridPos{int8_t(x), int8_t(y)});
  return squares;
}

// fill_monster_record also puts the monster at the front of level_monsters, so the one added last
// heads the list.
EntityRec *add_monster(int letter, GridPos pos) {
  EntityRec *monster = alloc_counted();
  fill_monster_record(monster, letter, pos);
  return monster;
}

// A level of a real game, with a pack, timers, two monsters (one chasing
// the other, one carrying an item), a called potion kind and no armour worn.
void set_up_game() {
  q4test::build_seeded_level(11, 3);
  set_up_hero();
  current_armour = nullptr;
  // Registration order decides the slots: the confusion fuse lands in slot 1, where a later test
  // looks for it.
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(end_confusion, 0, 9, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  free_creature_list(level_monsters);
  level_monsters = nullptr;
  // The map's monster pointers would dangle once the list is freed, so they are cleared as well.
  memset(map_monsters, 0, sizeof map_monsters);
  std::vector<GridPos> floor = floor_near_hero();
  ASSERT_GE(floor.size(), 2u);
  EntityRec *a = add_monster('K', floor[0]);
  EntityRec *b = add_monster('O', floor[1]);
  // The goal points into another record. A file cannot hold such a pointer, so loading has to
  // rebuild it.
  b->c.goal = &a->c.pos;
  a->c.pack = make_random_item();
  potion_knowledge[2].called = strdup("fizzy");
}

TEST_F(State, ReadBackStoresTheSameBytes) {
  set_up_game();
  std::string first = stored_state();
  int records = live_records;
  ASSERT_TRUE(load_state(first));
  // Comparing whole saves covers every stored field at once, without naming them.
  EXPECT_EQ(stored_state(), first);
  // An equal count means the load freed the old game's records and made just as many new ones.
  EXPECT_EQ(live_records, records);
  // The links a file cannot hold come back.
  ASSERT_NE(level_monsters, nullptr);
  EXPECT_EQ(level_monsters->c.goal, &level_monsters->next->c.pos);
  const GridPos square = floor_near_hero()[0];
  // The 'K' was placed on the first floor square and comes second in the list, behind the 'O' that
  // chases it.
  EXPECT_EQ(map_monsters[square_index(square.x, square.y)], level_monsters->next);
  EXPECT_EQ(current_armour, nullptr);
  EXPECT_NE(current_weapon, nullptr);
  EXPECT_STREQ(potion_knowledge[2].called, "fizzy");
  EXPECT_EQ(hero.c.room, find_room_at(hero.c.pos));
}

TEST_F(State, GameGoesOnWithTheSavedDraws) {
  set_up_game();
  std::string bytes = stored_state();
  int32_t saved_seed = seed;
  // This draw moves the seed on, and the next line spoils it further, so only the load can bring
  // back the saved sequence.
  int straight = random_below(1000);
  seed = 5;
  ASSERT_TRUE(load_state(bytes));
  EXPECT_EQ(seed, saved_seed);
  EXPECT_EQ(random_below(1000), straight);
}

TEST_F(State, FreeSlotsAndLevelsWithoutMonstersComeBack) {
  set_up_game();
  free_creature_list(level_monsters);
  level_monsters = nullptr;
  memset(map_monsters, 0, sizeof map_monsters);
  // A routine without a save code is stored as code 0 and comes back free.
  timer_slots[5] = TimerSlot{PHASE_AFTER, [](int) {}, 0, 3};
  ASSERT_TRUE(load_state(stored_state()));
  EXPECT_EQ(level_monsters, nullptr);
  EXPECT_EQ(timer_slots[5].phase, PHASE_FREE);
  EXPECT_EQ(timer_slots[1].routine, end_confusion);
  // The fuse in slot 1 keeps its remaining turns although slot 5 came back free.
  EXPECT_EQ(timer_slots[1].turns_left, 9);
}

// One way to spoil a save. With edit_game the file is well formed but holds a bad value; with
// edit_file the bytes of a good save are changed. An editor that is not needed stays empty.
struct Damage {
  const char *what;
  std::function<void(std::string &)> edit_file;  // on the bytes of a good save
  std::function<void()> edit_game;               // on the game before it is saved
  const char *message;                           // the reader's message, or none
};

TEST_F(State, DamagedFilesAreRefusedAndTheGameKept) {
  const Damage cases[] = {
      {"cut in the flags", [](std::string &b) { b.resize(10); }, nullptr, nullptr},
      {"cut in the titles", [](std::string &b) { b.resize(kScrollTitlesStart + 3); }, nullptr,
       nullptr},
      {"cut in the map", [](std::string &b) { b.resize(3000); }, nullptr, nullptr},
      {"cut in the middle", [](std::string &b) { b.resize(b.size() / 2); }, nullptr, nullptr},
      {"cut before the end", [](std::string &b) { b.resize(b.size() - 1); }, nullptr, nullptr},
      {"wrong monster-list marker",
       [](std::string &b) {
         // The marker is swapped for another valid one of equal length, so nothing after it shifts
         // and only the id check can object.
         size_t at = b.find(scrambled_int(static_cast<int32_t>(kBlockMonsterList)));
         ASSERT_NE(at, std::string::npos);
         b.replace(at, 4, scrambled_int(static_cast<int32_t>(kBlockMonsterKinds)));
       },
       nullptr,
       "Invalid id. abcd000b != abcd0009(TBID_MONSTERLIST)\nSorry, invalid save game format\n"},
      {"a screen cell not drawn",
       [](std::string &b) { b.replace(screen_cell_offset(b, 100), 4, scrambled_int(0x01)); },
       nullptr, nullptr},
      {"cut in the screen", [](std::string &b) { b.resize(screen_cell_offset(b, 500) + 2); },
       nullptr, nullptr},
      {"text length past the end",
       [](std::string &b) { b.replace(kScrollTitlesStart, 4, scrambled_int(0x7fffffff)); }, nullptr,
       "Text of 2147483647 bytes is longer than 41.\n"},
      {"potion colour 27",
       [](std::string &b) { b.replace(potion_colour_offset(), 4, scrambled_int(27)); }, nullptr,
       "String index is out of range. 27 > 26\nSorry, invalid save game format\n"},
      {"potion without a colour", nullptr, [] { potion_knowledge[0].disguise = "no such colour"; },
       nullptr},
      {"exit count 13", nullptr, [] { rooms[0].exit_count = 13; }, nullptr},
      {"passage number 14", nullptr, [] { map_flags[square_index(40, 3)] = SQ_PASSAGE | 14; },
       nullptr},
      {"two monsters on one square", nullptr,
       [] { level_monsters->c.pos = level_monsters->next->c.pos; }, nullptr},
      {"monster on the hero", nullptr, [] { level_monsters->c.pos = hero.c.pos; }, nullptr},
      {"monster off the map", nullptr,
       [] {
         level_monsters->c.pos = GridPos{90, 7};
       },
       nullptr},
      {"hunger past fainting", nullptr, [] { hunger_state = 4; }, nullptr},
      {"strength 40", nullptr, [] { hero.c.stats.strength = 40; }, nullptr},
      {"run key not a move", nullptr,
       [] {
         hero_running = 1;
         run_key = 'x';
       },
       nullptr},
      {"a weapon worn as armour", nullptr, [] { current_armour = current_weapon; }, nullptr},
      {"one ring on both hands", nullptr,
       [] {
         // The ring is a real pack item, so what is wrong is only that both hands wear the same
         // record.
         EntityRec *ring = alloc_counted();
         ring->o.item_class = '=';
         link_at_front(hero.c.pack, ring);
         current_rings[0] = current_rings[1] = ring;
       },
       nullptr},
      {"potion kind 14", nullptr,
       [] {
         // The second monster in the list is the 'K', the one set_up_game gave an item to.
         ObjectView &carried = level_monsters->next->c.pack->o;
         carried.item_class = '!';
         carried.kind = 14;
       },
       nullptr},
      {"letter list unterminated", nullptr, [] { depth_monster_letters[26] = 'A'; }, nullptr},
      {"genocide blanks with a digit", nullptr, [] { wanderer_monster_letters[3] = '7'; }, nullptr},
  };
  for (const Damage &c : cases) {
    SCOPED_TRACE(c.what);
    // Built afresh for each case, so that one case's damage does not reach the next.
    set_up_game();
    // The test matters because calling an empty std::function throws.
    if (c.edit_game) c.edit_game();
    std::string bytes = stored_state();
    if (c.edit_file) c.edit_file(bytes);
    // Taken after the game was edited and saved, so these are the values a refused load must leave
    // alone.
    EntityRec *monsters = level_monsters;
    int32_t records = live_records;
    int32_t saved_depth = depth;
    EXPECT_FALSE(load_state(bytes));
    EXPECT_FALSE(stream_good());
    if (c.message != nullptr) {
      EXPECT_STREQ(stream_message, c.message);
    }
    // The same pointer, not merely an equal list: the old monsters were never replaced.
    EXPECT_EQ(level_monsters, monsters);
    // Records made while reading, before the damage was noticed, must have been freed again.
    EXPECT_EQ(live_records, records);
    EXPECT_EQ(depth, saved_depth);
    // Two cases edit the letter lists, so both are repaired by hand for the next round. Index 26
    // is the terminator after 26 letters, and the wanderer list is likewise 26 characters long,
    // blanks included.
    depth_monster_letters[26] = '\0';
    strcpy(wanderer_monster_letters, "KJBSH AOZG CRQ YTW IXU VP ");
  }
}

}  // namespace
