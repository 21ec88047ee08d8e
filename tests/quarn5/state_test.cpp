/*
 * Checks that the game's state survives being saved and restored, from single scrambled bytes up
 * to records that point at each other. The first tests drive the scrambler and the int and string
 * fields on temporary files; the SavedGameTest ones build a mid-game in the globals, turn it into
 * a string with saved_state, and hand that string, whole or damaged, to load_state. Equipment and
 * goals are saved as list positions, so tests translate between pointers and positions.
 * stream_error is shared by the stream calls and stays set after a failure, so the tests that
 * cause one clear it themselves.
 */
#include <files.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <messages.h>
#include <options.h>
#include <scrambler.h>
#include <squares.h>
#include <state_records.h>
#include <timers.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "save_fixture.h"

namespace {

using q5test::file_bytes;
using q5test::file_with;
using q5test::load_state;
using q5test::saved_state;
using q5test::scrambled_int;

// Gives the position of rec in the list, counted from 0 and compared by address. The result is -1
// when rec is null or not in the list, which is also how a save file marks an empty equipment
// slot.
int index_of(const EntityRec *head, const EntityRec *rec) {
  for (int i = 0; head != nullptr; head = head->next, i++)
    if (head == rec) return i;
  return -1;
}

// Where two files first differ (npos when they are the same): a whole save
// file is too long to print.
size_t first_difference(const std::string &a, const std::string &b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++)
    if (a[i] != b[i]) return i;
  // When one string is the beginning of the other, they differ where the shorter one ends: "abc"
  // and "abcd" give 3.
  return a.size() == b.size() ? std::string::npos : n;
}

// The reverse of index_of; a list with too few records gives null. A negative i gives the head, so
// a -1 from index_of must be ruled out before it is passed here.
EntityRec *nth(EntityRec *head, int i) {
  while (head != nullptr && i-- > 0) head = head->next;
  return head;
}

// The pad starts afresh on each call, so the bytes depend on how the data is divided: eight bytes
// at once and four plus four agree only in the first four. A reader has to use the same division
// as the writer.
TEST(Scrambler, RestartsOnEveryCall) {
  const char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  FILE *whole = tmpfile();
  FILE *halves = tmpfile();
  stream_error = 0;
  EXPECT_EQ(write_scrambled_bytes(data, 8, whole), 8u);
  write_scrambled_bytes(data, 4, halves);
  write_scrambled_bytes(data + 4, 4, halves);
  std::string a = file_bytes(whole), b = file_bytes(halves);
  EXPECT_EQ(a.size(), 8u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(0, 4), b.substr(0, 4));
  EXPECT_NE(std::string(data, 8), a);

  // There is no rewind here: these reads rely on file_bytes leaving the stream at its start.
  char back[8];
  EXPECT_EQ(read_scrambled_bytes(back, 8, whole), 8u);
  EXPECT_EQ(memcmp(back, data, 8), 0);
  read_scrambled_bytes(back, 4, halves);
  read_scrambled_bytes(back + 4, 4, halves);
  EXPECT_EQ(memcmp(back, data, 8), 0);
  // Read with another division the second half comes back wrong.
  rewind(halves);
  read_scrambled_bytes(back, 8, halves);
  EXPECT_NE(memcmp(back, data, 8), 0);
  EXPECT_EQ(stream_error, 0);
  fclose(whole);
  fclose(halves);
}

TEST(Scrambler, AShortReadIsAnErrorAndStopsLaterCalls) {
  FILE *file = file_with("abc");
  stream_error = 0;
  char buffer[8];
  EXPECT_EQ(read_scrambled_bytes(buffer, 8, file), 3u);
  EXPECT_NE(stream_error, 0);
  rewind(file);
  // The bytes are there after the rewind, but while stream_error is set both calls move nothing,
  // return 0 and put the stored error in errno. A caller can thus run through many fields and
  // check for an error once at the end.
  EXPECT_EQ(read_scrambled_bytes(buffer, 2, file), 0u);
  EXPECT_EQ(write_scrambled_bytes(buffer, 2, file), 0u);
  EXPECT_EQ(errno, stream_error);
  stream_error = 0;
  fclose(file);
}

TEST(StreamPrimitives, IntsAreLittleEndianUnderTheScrambler) {
  // The scrambled bytes of an int are its little-endian bytes under a pad
  // that is the same for every int.
  std::string zero = scrambled_int(0), value = scrambled_int(0x04030201);
  ASSERT_EQ(zero.size(), 4u);
  // The int 0 shows the bare pad, so XOR with it takes the pad off the other value. What is left
  // is 1, 2, 3, 4, the bytes of 0x04030201 from the lowest up.
  for (int i = 0; i < 4; i++) EXPECT_EQ(zero[i] ^ value[i], i + 1);
}

TEST(StreamPrimitives, ARunOfIntsIsWrittenAndReadAsSeparateFields) {
  // More ints than one chunk holds, so the run crosses a chunk's end.
  std::vector<int32_t> values(700);
  // The odd multiplier, cut to 32 bits, gives 700 different values of both signs, so a chunk that
  // is lost, repeated or out of place shows up.
  for (size_t i = 0; i < values.size(); i++) values[i] = static_cast<int32_t>(i * 2654435761u);
  std::string one_by_one;
  for (int32_t v : values) one_by_one += scrambled_int(static_cast<uint32_t>(v));
  FILE *file = tmpfile();
  stream_error = 0;
  store_int_fields(file, values.data(), values.size());
  // The pad must restart for each int even when many are written in one go; otherwise a run could
  // not be read field by field, nor single fields as a run.
  EXPECT_EQ(file_bytes(file), one_by_one);
  std::vector<int32_t> back(values.size());
  load_int_fields(file, back.data(), back.size());
  EXPECT_EQ(stream_error, 0);
  EXPECT_EQ(back, values);
  // Cut short, the run is an error.
  rewind(file);
  // One int more than the file holds, 701 against 700, so only the last one is missing.
  std::vector<int32_t> more(values.size() + 1);
  load_int_fields(file, more.data(), more.size());
  EXPECT_NE(stream_error, 0);
  stream_error = 0;
  fclose(file);
}

TEST(StreamPrimitives, StringsAndNullTexts) {
  FILE *file = tmpfile();
  stream_error = 0;
  store_string_field(file, nullptr);
  store_string_field(file, "abc");
  std::string bytes = file_bytes(file);
  // A null text is two sizes of 0 and nothing else. "abc" is its size twice, 4 with the
  // terminator, and then the four bytes, which makes 8 + 8 + 4 = 20 in all.
  EXPECT_EQ(bytes.substr(0, 8), scrambled_int(0) + scrambled_int(0));
  EXPECT_EQ(bytes.substr(8, 8), scrambled_int(4) + scrambled_int(4));
  EXPECT_EQ(bytes.size(), 20u);
  // A pointer that is not null to begin with shows that loading a null text really stores nullptr.
  // It is never followed.
  char *text = reinterpret_cast<char *>(1);
  load_string_field(file, &text);
  EXPECT_EQ(text, nullptr);
  load_string_field(file, &text);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "abc");
  // The loaded text belongs to the caller, who releases it with free.
  free(text);
  EXPECT_EQ(stream_error, 0);
  fclose(file);
}

TEST(StreamPrimitives, BadTextsAreRefused) {
  struct Case {
    const char *what;
    int32_t first, second;
    std::string bytes;
  } cases[] = {
      {"sizes differ", 3, 4, "ab"},
      {"no terminator", 3, 3, "abc"},
      {"too long", 5000, 5000, "x"},
      {"negative", -2, -2, ""},
  };
  for (const Case &c : cases) {
    FILE *file = tmpfile();
    stream_error = 0;
    store_int_field(file, c.first);
    store_int_field(file, c.second);
    // The sizes and the bytes go out in the same calls as a good text would need, so they
    // unscramble properly and only their meaning is wrong. In the "no terminator" case the size 3
    // is used up by "abc", and the last byte is not zero.
    write_scrambled_bytes(c.bytes.data(), c.bytes.size(), file);
    rewind(file);
    char *text = nullptr;
    load_string_field(file, &text);
    EXPECT_EQ(text, nullptr) << c.what;
    EXPECT_EQ(stream_error, kStreamBadData) << c.what;
    stream_error = 0;
    fclose(file);
  }
}

// Puts a mid-game into the globals before each test and takes it down again afterwards. The kind
// tables have to be kept before build_mid_game runs, since the state it builds and a later restore
// both write into them.
class SavedGameTest : public q5test::Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    tables_.keep();
    // The saved text blocks are written whole, so what an earlier test left
    // after a text's end would be saved too.
    memset(save_path, 0, sizeof save_path);
    memset(last_message, 0, sizeof last_message);
    memset(player_name, 0, sizeof player_name);
    memset(fruit, 0, sizeof fruit);
    // This comes after the clearing above, which would otherwise wipe the texts of the state that
    // the tests expect.
    q5test::build_mid_game();
  }
  void TearDown() override {
    // A successful load_state replaces these lists, so they are freed through the globals, which
    // hold whichever set is current. They are set to null before the base class tears down, so
    // that nothing keeps pointing at freed records.
    free_creature_records(monster_list);
    free_object_records(level_objects);
    free_object_records(hero.c.pack);
    monster_list = level_objects = hero.c.pack = nullptr;
    tables_.put_back();  // the mid game's and a restore's kinds stay here
    Game::TearDown();
  }
  q5test::KindTables tables_;
};

TEST_F(SavedGameTest, ReadingBackAndSavingAgainGivesTheSameFile) {
  std::string first = saved_state();
  int old_purse = purse;
  // Purse and depth are changed after the save, so that the right values can only have come out of
  // the file. Comparing a second save byte for byte then covers the saved fields that the test
  // does not name.
  purse = 0;
  depth = 9;
  EXPECT_EQ(load_state(first), 0);
  EXPECT_EQ(purse, old_purse);
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(saved_state(), first);
}

// Texts a save file brings back go through the printable rule, as a name
// typed on the command line does.
TEST_F(SavedGameTest, RestoredTextsArePrintable) {
  snprintf(player_name, sizeof player_name, "Bru\x1b[2Jsko");
  snprintf(fruit, sizeof fruit, "kiwi\x07");
  std::string saved = saved_state();
  // Emptied first, so that the texts checked below must come from the file.
  player_name[0] = fruit[0] = '\0';
  EXPECT_EQ(load_state(saved), 0);
  // Only the escape byte goes; the "[2J" after it is printable and stays, but no longer works as a
  // terminal command.
  EXPECT_STREQ(player_name, "Bru[2Jsko");
  EXPECT_STREQ(fruit, "kiwi");
}

// mid_game.sav is the state of build_mid_game as an earlier build wrote it:
// such a file restores, and saving it again gives the same bytes.
TEST_F(SavedGameTest, AFileOfAnEarlierBuildIsWrittenAndReadTheSame) {
  FILE *fixture = fopen(FIXTURE_FOLDER "/mid_game.sav", "rb");
  ASSERT_NE(fixture, nullptr);
  std::string earlier = file_bytes(fixture);
  fclose(fixture);
  purse = 0;
  EXPECT_EQ(load_state(earlier), 0);
  EXPECT_EQ(purse, 321);
  // The state in memory is now the one read from the fixture, so this checks reader and writer
  // together. On a mismatch only the offset is printed.
  EXPECT_EQ(first_difference(saved_state(), earlier), std::string::npos);
}

TEST_F(SavedGameTest, EquipmentGoalsAndMapComeBack) {
  // Pointers taken before a restore do not lead into the restored pack, so the positions are noted
  // here and looked up again in the new list.
  int armour = index_of(hero.c.pack, cur_armor), weapon = index_of(hero.c.pack, cur_weapon);
  int left = index_of(hero.c.pack, cur_ring[0]), right = index_of(hero.c.pack, cur_ring[1]);
  ASSERT_GE(armour, 0);
  ASSERT_GE(weapon, 0);
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  // The draw is made first and the seed put back before saving, so the file holds the seed that
  // leads to first_draw. The same draw after the restore shows that the random sequence goes on
  // where it stopped.
  uint32_t old_seed = seed;
  int first_draw = random_below(1000);
  seed = old_seed;
  std::string bytes = saved_state();
  EXPECT_EQ(load_state(bytes), 0);

  EXPECT_EQ(cur_armor, nth(hero.c.pack, armour));
  EXPECT_EQ(cur_weapon, nth(hero.c.pack, weapon));
  EXPECT_EQ(cur_ring[0], nth(hero.c.pack, left));
  EXPECT_EQ(cur_ring[1], nth(hero.c.pack, right));
  EXPECT_EQ(cur_ring[0]->o.kind, kRingProtection);
  EXPECT_STREQ(hero.c.pack->next->o.label, "my own");
  EXPECT_STREQ(scroll_kinds[3].called, "maybe fire");
  EXPECT_EQ(potion_kinds[2].known, 1);

  // The monsters were pushed to the front: c, b, a.
  EntityRec *c = nth(monster_list, 0), *b = nth(monster_list, 1), *a = nth(monster_list, 2);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->c.type, 'B');
  // The three goals are a monster's position, the hero's position and a room's gold. Each is a
  // pointer into another record, so the restore must aim it at the new record; a kept old address
  // would fail here.
  EXPECT_EQ(a->c.goal, &b->c.pos);
  EXPECT_EQ(b->c.goal, &hero.c.pos);
  EXPECT_EQ(c->c.goal, &room_table[0].gold_spot);
  ASSERT_NE(a->c.pack, nullptr);
  EXPECT_EQ(a->c.pack->o.item_class, '!');
  // Map cells, goals and rooms refer to each other by pointer, and all of these must agree with
  // the restored records. goal_index is expected to be -1 again once the goal is a pointer.
  for (EntityRec *m = monster_list; m != nullptr; m = m->next) {
    EXPECT_EQ(cell_at(m->c.pos).monster, m);
    EXPECT_EQ(m->c.goal_index, -1);
    EXPECT_EQ(m->c.room, find_room_at(&m->c.pos));
  }
  EXPECT_EQ(hero.c.room, find_room_at(&hero.c.pos));
  EXPECT_EQ(random_below(1000), first_draw);
  EXPECT_STREQ(player_name, "Tester");
  EXPECT_STREQ(last_message, "you hit the bat");
  EXPECT_EQ(row(0).substr(0, 5), "abcde");
}

// Defined only in this test, so the save format can have no code for it; only its address matters.
void routine_without_code(int) {}

TEST_F(SavedGameTest, TimersKeepTheirCodesOthersComeBackFree) {
  register_fuse(routine_without_code, 0, 30, PHASE_AFTER);
  int uncoded_slot = -1;
  for (int i = 0; i < kTimerSlots; i++)
    if (timer_table[i].routine == routine_without_code) uncoded_slot = i;
  ASSERT_GE(uncoded_slot, 0);
  // load_state overwrites timer_table in place, so the comparison needs a copy.
  TimerSlot before[kTimerSlots];
  memcpy(before, timer_table, sizeof before);
  EXPECT_EQ(load_state(saved_state()), 0);
  for (int i = 0; i < kTimerSlots; i++) {
    // A timer whose routine cannot be named in the file must come back as a free slot, not as a
    // running one with nothing to call. The slots around it keep their places.
    if (i == uncoded_slot) {
      EXPECT_EQ(timer_table[i].phase, PHASE_FREE);
      EXPECT_EQ(timer_table[i].routine, nullptr);
      continue;
    }
    EXPECT_EQ(timer_table[i].phase, before[i].phase) << i;
    EXPECT_EQ(timer_table[i].routine, before[i].routine) << i;
    EXPECT_EQ(timer_table[i].turns, before[i].turns) << i;
  }
}

TEST_F(SavedGameTest, AGoalOnAnObjectNoLongerOnTheFloorRunsToTheHero) {
  // This object is in no list, so the writer can find no position for the goal and the restored
  // monster goes for the hero. It is static so that the goal's address stays valid after this
  // function.
  static EntityRec picked_up{};
  monster_list->c.goal = &picked_up.o.pos;
  EXPECT_EQ(load_state(saved_state()), 0);
  EXPECT_EQ(monster_list->c.goal, &hero.c.pos);
}

TEST_F(SavedGameTest, AnEmptyLevelWritesEmptyLists) {
  free_creature_records(monster_list);
  monster_list = nullptr;
  // The cells still point at the monsters just freed, so they are cleared before the state is
  // saved.
  for (auto &column : level_map)
    for (MapCellRec &cell : column) cell.monster = nullptr;
  free_object_records(level_objects);
  level_objects = nullptr;
  std::string bytes = saved_state();
  // An empty list is not left out: its marker and a count of 0 are written, so the reader still
  // meets the blocks in their fixed order.
  std::string empty_objects = scrambled_int(kBlockObjectList) + scrambled_int(0);
  std::string empty_monsters = scrambled_int(kBlockMonsterList) + scrambled_int(0);
  EXPECT_NE(bytes.find(empty_objects), std::string::npos);
  EXPECT_NE(bytes.find(empty_monsters), std::string::npos);
  EXPECT_EQ(load_state(bytes), 0);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(level_objects, nullptr);
}

TEST_F(SavedGameTest, ADamagedStateChangesNothing) {
  std::string bytes = saved_state();
  EntityRec *old_monsters = monster_list;
  EntityRec *old_pack = hero.c.pack;
  // These differ from the saved values, so a reader that stored fields into the globals as it went
  // would be caught. A restore has to read and check everything before it changes anything.
  purse = 777;
  depth = 2;
  // The cuts run from an empty file, through one that ends inside the first int, to one that lacks
  // a single byte. The last is the hardest: nearly everything has been read well, and still
  // nothing may change.
  size_t cuts[] = {0, 3, 200, bytes.size() / 2, bytes.size() - 1};
  for (size_t cut : cuts) {
    EXPECT_NE(load_state(bytes.substr(0, cut)), 0) << cut;
    // The failure is reported by the return value alone; stream_error is clear again, so the next
    // round can start without a reset.
    EXPECT_EQ(stream_error, 0);
    EXPECT_EQ(purse, 777);
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(monster_list, old_monsters);
    EXPECT_EQ(hero.c.pack, old_pack);
  }
}

// Each case damages one field of a good state; the reader refuses it.
TEST_F(SavedGameTest, DamagedFieldsAreRefused) {
  // A potion on the floor, first of the level's objects.
  EntityRec *potion = alloc_counted();
  potion->o.item_class = '!';
  potion->o.count = 1;
  potion->o.pos = hero.c.pos;
  push_front_node(&level_objects, potion);
  // The first-item cases below count on food at the front of the pack: one keeps ':' as the low
  // byte of a bad class, another puts food in a group.
  ASSERT_EQ(hero.c.pack->o.item_class, ':');
  std::string good = saved_state();
  // A marker can be searched for in scrambled form because the pad restarts at each int, which
  // gives a value the same four bytes wherever it stands.
  size_t hero_at = good.find(scrambled_int(kBlockCreature));
  ASSERT_NE(hero_at, std::string::npos);
  // The level's objects follow the hero's own list, which starts at 93.
  size_t floor_at = good.find(scrambled_int(kBlockObjectList), hero_at + 97);
  ASSERT_NE(floor_at, std::string::npos);
  // The 8 steps over a list's marker and its count, four bytes each, to the first record.
  size_t first_object = floor_at + 8;
  size_t monsters_at = good.find(scrambled_int(kBlockMonsterList));
  size_t kinds_at = good.find(scrambled_int(kBlockMonsterKinds));
  ASSERT_NE(monsters_at, std::string::npos);
  ASSERT_NE(kinds_at, std::string::npos);
  size_t screen_at = good.find(scrambled_int(kBlockScreen));
  ASSERT_NE(screen_at, std::string::npos);
  // Offsets within a creature record (its stats block at 44, its pack's first
  // object at 101) and an object record; the room arrays, the map before the
  // hero's maxima, the counters before the stairs, the timers before the
  // last two ints.
  constexpr size_t kDisguise = 24, kGlyphUnder = 28, kGoalKind = 32, kGoalIndex = 36;
  // The room index at 89 takes four bytes, so the pack's list starts at 93, and its marker and
  // count bring the first item to 101.
  constexpr size_t kLevel = 44 + 12, kHp = 44 + 20, kRoomIndex = 89, kFirstItem = 101;
  constexpr size_t kCount = 48, kHitBonus = 56, kArmour = 64, kGroup = 72;
  // The arrays are measured backwards from the next known marker. A count and 13 records of 33
  // ints take 4 * (1 + 429) = 1720 bytes; the nine rooms before them take 4 * (1 + 297) = 1192.
  size_t passages_at = kinds_at - 4 * (1 + 13 * 33);
  size_t rooms_at = passages_at - 4 * (1 + 9 * 33);
  // A map cell takes 12 bytes and its flags are the second int, which is why the cell case below
  // writes at map_at + 4.
  size_t map_at = rooms_at - 45 - 2560 * 12;
  size_t counters_at = hero_at - 8 - 15 * 4;
  // Two ints lead 20 slots of four ints, 4 * (2 + 80) = 328 bytes in all. The first slot thus
  // starts at timers_at + 8, and its turns are its fourth int, 12 bytes further on.
  size_t timers_at = screen_at - 8 - 4 * (2 + 20 * 4);
  size_t first_monster = monsters_at + 8;

  struct Case {
    const char *what;
    size_t offset;
    uint32_t value;
  } cases[] = {
      {"hero's room index 9", hero_at + kRoomIndex, 9},
      {"hero's room index -2", hero_at + kRoomIndex, static_cast<uint32_t>(-2)},
      {"goal past the monster list", hero_at + kGoalIndex, 99},
      {"goal kind 7", hero_at + kGoalKind, 7},
      {"monster goal past its list", first_monster + kGoalIndex, 99},
      {"creature marker", hero_at, kBlockObject},
      {"monster count past the end", monsters_at + 4, 5000},
      {"hero's x off the map", hero_at + 8, 80},
      {"monster on the status line", first_monster + 12, 23},
      {"exit count 13", rooms_at + 4 + 32, 13},
      {"room wider than the map", rooms_at + 4 + 8, 90},
      {"room as wide as an int", rooms_at + 4 + 8, 0x7fffffff},
      {"passage count", passages_at, 12},
      {"monster-kind count", kinds_at + 4, 25},
      {"map cell's passage number 13", map_at + 4, CELL_REAL | CELL_PASSAGE | 13},
      {"monster disguised as no character", first_monster + kDisguise, 0x10000},
      {"hero's glyph under past a byte", hero_at + kGlyphUnder, 300},
      {"hero's level at the int limit", hero_at + kLevel, 0x7fffffff},
      {"monster's hit points at the int limit", first_monster + kHp, 0x80000000},
      {"pack item's hit bonus at the int limit", hero_at + kFirstItem + kHitBonus, 0x7fffffff},
      {"pack item's class past a byte", hero_at + kFirstItem + 4, 0x800000 | ':'},
      {"food in a group", hero_at + kFirstItem + kGroup, 3},
      {"floor potion counted 1000", first_object + kCount, 1000},
      {"pack item's count below zero", hero_at + kFirstItem + kCount, static_cast<uint32_t>(-3)},
      {"pack item's armour past reason", hero_at + kFirstItem + kArmour, 0x80000000},
      {"deepest level past reason", counters_at + 4 * 6, 0x7fffffff},
      {"pack count not what the pack holds", counters_at + 4 * 3,
       static_cast<uint32_t>(pack_count + 1)},
      {"purse below zero", counters_at + 4 * 11, static_cast<uint32_t>(-5)},
      {"turns since a fight at the int limit", counters_at + 4 * 12, 0x7fffffff},
      {"timer's turns at the int limit", timers_at + 8 + 12, 0x7fffffff},
  };
  for (const Case &c : cases) {
    std::string bad = good;
    // Exactly one int is replaced, in its scrambled form, so the file keeps its length and the bad
    // value unscrambles as written. The refusal must therefore come from a check of the value, not
    // from a failed read.
    bad.replace(c.offset, 4, scrambled_int(c.value));
    EXPECT_EQ(load_state(bad), kStreamBadData) << c.what;
  }
  // The goal case only fails because of its index: kind 1 with index 0 is good.
  std::string fine = good;
  // Kind and index lie next to each other at 32 and 36, so one replacement of eight bytes sets
  // both.
  fine.replace(hero_at + kGoalKind, 8, scrambled_int(1) + scrambled_int(0));
  EXPECT_EQ(load_state(fine), 0);
  EXPECT_EQ(hero.c.goal, &monster_list->c.pos);
}

TEST_F(SavedGameTest, AMonsterMayCarryMoreThanThePackHolds) {
  // These come on top of anything the monster already carries, so its pack is certain to pass the
  // limit that holds for the hero's. The real number is counted below for that reason.
  for (int i = 0; i < kMaxSavedPack + 4; i++) {
    EntityRec *item = alloc_counted();
    item->o.item_class = ':';
    item->o.count = 1;
    push_front_node(&monster_list->c.pack, item);
  }
  int carried = 0;
  for (EntityRec *item = monster_list->c.pack; item != nullptr; item = item->next) carried++;
  EXPECT_EQ(load_state(saved_state()), 0);
  int back = 0;
  for (EntityRec *item = monster_list->c.pack; item != nullptr; item = item->next) back++;
  EXPECT_EQ(back, carried);
}

TEST_F(SavedGameTest, EquipmentReferencesAreChecked) {
  std::string good = saved_state();
  // The four references follow the hero's record; find them from the floor
  // object list that comes next.
  std::string refs = scrambled_int(static_cast<uint32_t>(index_of(hero.c.pack, cur_armor))) +
                     scrambled_int(static_cast<uint32_t>(index_of(hero.c.pack, cur_ring[0]))) +
                     scrambled_int(static_cast<uint32_t>(index_of(hero.c.pack, cur_ring[1]))) +
                     scrambled_int(static_cast<uint32_t>(index_of(hero.c.pack, cur_weapon))) +
                     scrambled_int(kBlockObjectList);
  // Five ints in a row are searched for, since a single small index could turn up in many other
  // places.
  size_t at = good.find(refs);
  ASSERT_NE(at, std::string::npos);
  int food = -1;
  for (EntityRec *item = hero.c.pack; item != nullptr && food < 0; item = item->next)
    if (item->o.item_class == ':') food = index_of(hero.c.pack, item);
  ASSERT_GE(food, 0);
  // The slots are armour, left ring, right ring and weapon. A reference must lie within the pack,
  // name an item that fits the slot and not be shared with another slot; -1 means nothing is worn,
  // and lower numbers are refused.
  struct Case {
    const char *what;
    size_t slot;
    int32_t value;
  } cases[] = {
      {"armour past the pack", 0, 40},
      {"armour is food", 0, food},
      {"left ring is the armour", 1, index_of(hero.c.pack, cur_armor)},
      {"both rings the same", 2, index_of(hero.c.pack, cur_ring[0])},
      {"weapon is the armour", 3, index_of(hero.c.pack, cur_armor)},
      {"reference below -1", 3, -5},
  };
  for (const Case &c : cases) {
    std::string bad = good;
    bad.replace(at + 4 * c.slot, 4, scrambled_int(static_cast<uint32_t>(c.value)));
    EXPECT_EQ(load_state(bad), kStreamBadData) << c.what;
  }
  // The same kind of replacement with a permitted value loads well, so the refusals above are due
  // to the values and not to the patching.
  std::string none = good;
  none.replace(at, 4, scrambled_int(static_cast<uint32_t>(-1)));
  EXPECT_EQ(load_state(none), 0);
  EXPECT_EQ(cur_armor, nullptr);
}

}  // namespace
