/*
 * Builds levels from fixed seeds and checks them in two ways: against stored map texts, and by
 * rules that must hold whatever map comes out. check_level() applies the rules to one seed and
 * level with the help of the reachable squares, and check_many_seeds() repeats that under three
 * screen fixtures. The other tests look at a deep level's amulet and darkness, at the release of
 * old records and at a tiny treasure room. The map, rooms, lists and depth are globals, so a level
 * must be built or laid out before anything is read from them.
 */
#include <chance.h>
#include <gtest/gtest.h>
#include <lists.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

using Level = q4test::Game;

// One stored map: the seed and level to build, and the text that map_text() must give for them,
// with the hero drawn as @ and a newline after each line.
struct Golden {
  int32_t seed;
  int level;
  const char *map;
};

TEST_F(Level, GoldenLevels) {
  const Golden goldens[] = {
#include "level_goldens.inc"
  };
  // The variable counts as set even when its value is empty. Dumping only adds the printed maps;
  // the comparison below still runs.
  bool dump = getenv("QUARN4_DUMP_GOLDENS") != nullptr;
  for (const Golden &g : goldens) {
    q4test::build_seeded_level(g.seed, g.level);
    std::string text = q4test::map_text();
    if (dump) printf("GOLDEN %d %d\n%s", g.seed, g.level, text.c_str());
    EXPECT_EQ(text, g.map) << "seed " << g.seed << " level " << g.level;
  }
}

// A line of the map, trailing blanks removed.
std::string map_row(int y) {
  std::string line;
  for (int x = 0; x < kMapWidth; x++) line += static_cast<char>(map_chars[square_index(x, y)]);
  // On a blank row the search gives npos, and npos + 1 wraps round to 0, so the whole line is
  // erased and the result is empty.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The checks every level must pass, on any screen size.
void check_level(int32_t start, int level) {
  // Adds the seed and level to each failure below, which would otherwise name only a line in this
  // shared helper.
  SCOPED_TRACE("seed " + std::to_string(start) + " level " + std::to_string(level));
  q4test::build_seeded_level(start, level);
  // Messages use the top row and the status line the bottom one, so the map has to leave both
  // blank.
  EXPECT_EQ(map_row(0), "");
  EXPECT_EQ(map_row(game_lines - 1), "");
  std::vector<bool> reached = q4test::reachable_squares();
  int stairs = 0, traps = 0;
  for (int x = 0; x < kMapWidth; x++)
    for (int y = 0; y < kMapHeight; y++) {
      int square = square_index(x, y);
      uint8_t shown = map_chars[square];
      uint8_t flags = map_flags[square];
      if (shown == '%') {
        stairs++;
        EXPECT_TRUE(reached[square]) << "stairs at " << x << "," << y;
      }
      // A floor character without SQ_REAL is a hidden trap: the map shows plain floor and only the
      // flag tells them apart.
      if (shown == '.' && (flags & SQ_REAL) == 0) {
        traps++;
        RoomRec *room = find_room_at(GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)});
        // A fatal assertion leaves check_level() at once, so the range test below never sees a
        // null pointer. That test rules out records outside the rooms array, such as passages.
        ASSERT_NE(room, nullptr);
        EXPECT_TRUE(room >= rooms && room < rooms + kRoomCount) << "trap outside a room";
      }
      if ((flags & SQ_PASSAGE) != 0) {
        // The low bits of the flags hold the passage number, which also indexes the passages
        // array; numbering starts at 1.
        int number = flags & SQ_PASSAGE_NUMBER;
        EXPECT_GE(number, 1);
        EXPECT_LE(number, kMaxPassageNumber);
      }
      // A wall character without SQ_REAL hides a door. Level 1 may have none, while deeper levels
      // are not held to this.
      if (level == 1 && (shown == '-' || shown == '|')) {
        EXPECT_NE(flags & SQ_REAL, 0) << "secret door";
      }
    }
  EXPECT_EQ(stairs, 1);
  if (level == 1) {
    EXPECT_LE(traps, 1);
  }
  for (const RoomRec &room : rooms) {
    // A gone room has no floor to test. Its pos must still be a square the hero can reach, and the
    // checks for real rooms are skipped.
    if (has_flag(room.flags, ROOM_GONE)) {
      EXPECT_TRUE(reached[square_index(room.pos.x, room.pos.y)]) << "gone room crossing";
      continue;
    }
    if (level == 1) {
      EXPECT_FALSE(has_flag(room.flags, ROOM_DARK));
    }
    // pos is the corner of the walls, so one step inwards on both axes gives the first floor
    // square.
    EXPECT_TRUE(reached[square_index(room.pos.x + 1, room.pos.y + 1)])
        << "room at " << int(room.pos.x);
    for (int i = 0; i < room.exit_count; i++) {
      const GridPos &door = room.exits[i];
      // The link between door and passage has to hold both ways: the door's flags name a passage,
      // and that passage must list the door among its own exits.
      int number = map_flags[square_index(door.x, door.y)] & SQ_PASSAGE_NUMBER;
      ASSERT_GE(number, 1);
      const RoomRec &passage = passages[number];
      bool listed = false;
      for (int j = 0; j < passage.exit_count; j++)
        listed = listed || same_pos(passage.exits[j], door);
      EXPECT_TRUE(listed) << "door not an exit of passage " << number;
    }
  }
}

// 150 seeds at four depths make 600 levels for each fixture that calls this.
void check_many_seeds() {
  for (int32_t start = 1; start <= 150; start++)
    for (int level : {1, 4, 12, 30}) check_level(start, level);
}

using SmallScreen = q4test::GameOn<22, 70>;
using TallScreen = q4test::GameOn<32, 80>;

TEST_F(SmallScreen, EveryLevelIsWhole) { check_many_seeds(); }
TEST_F(Level, EveryLevelIsWhole) { check_many_seeds(); }
TEST_F(TallScreen, EveryLevelIsWhole) { check_many_seeds(); }

TEST_F(Level, DeepLevelsAreDarkAndHoldTheAmulet) {
  q4test::build_seeded_level(3, 26);
  bool amulet = false;
  for (EntityRec *item = level_items; item != nullptr; item = item->next)
    amulet = amulet || item->o.item_class == ',';
  EXPECT_TRUE(amulet);
  for (const RoomRec &room : rooms)
    if (!has_flag(room.flags, ROOM_GONE)) {
      EXPECT_TRUE(has_flag(room.flags, ROOM_DARK));
    }
}

TEST_F(Level, BuildingFreesTheOldLevel) {
  q4test::build_seeded_level(9, 5);
  int after_first = live_records;
  // Nothing is freed between these calls, so build_level() has to release the level before it. A
  // record left behind by one of them would raise the count compared below.
  for (int i = 0; i < 20; i++) build_level();
  q4test::build_seeded_level(9, 5);
  EXPECT_EQ(live_records, after_first);
  free_level_records();
  EXPECT_EQ(live_records, 0);
}

TEST_F(Level, TreasureRoomOfFourSquaresEnds) {
  // A room of 2 x 2 inner squares: the items and the monsters of a treasure
  // room are more than its floor can hold, and the filling still ends.
  for (RoomRec &room : rooms) room.flags = ROOM_GONE;
  // The walls stand at x 30 and 33 and at y 8 and 11, which leaves x 31 to 32 and y 9 to 10 as
  // floor, four squares in all.
  rooms[4] = RoomRec{{30, 8}, {4, 4}, {31, 9}, 5, 0, 0, {}};
  paint_room_walls(rooms[4]);
  const std::vector<std::string> walls = {map_row(8), map_row(11)};
  depth = 3;
  seed = 11;
  fill_treasure_room();
  EXPECT_EQ(depth, 3);  // the monsters are made one level deeper, then it is put back
  EXPECT_EQ(map_row(8), walls[0]);
  EXPECT_EQ(map_row(11), walls[1]);
  for (int y : {9, 10}) {
    EXPECT_EQ(map_chars[square_index(30, y)], '|');
    EXPECT_EQ(map_chars[square_index(33, y)], '|');
  }
  std::vector<bool> holds_item(kMapSquares, false);
  int items = 0;
  for (EntityRec *item = level_items; item != nullptr; item = item->next, items++) {
    const GridPos at = item->o.pos;
    ASSERT_TRUE(inside_walls(rooms[4], at)) << int(at.x) << "," << int(at.y);
    // The array remembers squares seen earlier in the list, so a second item on the same square is
    // caught when the loop comes to it.
    EXPECT_FALSE(holds_item[square_index(at.x, at.y)]) << "two items on one square";
    holds_item[square_index(at.x, at.y)] = true;
    EXPECT_EQ(map_chars[square_index(at.x, at.y)], item->o.item_class);
  }
  EXPECT_GE(items, 2);
  EXPECT_LE(items, 3);
  int monsters = 0;
  for (EntityRec *monster = level_monsters; monster != nullptr;
       monster = monster->next, monsters++) {
    const GridPos at = monster->c.pos;
    ASSERT_TRUE(inside_walls(rooms[4], at)) << int(at.x) << "," << int(at.y);
    EXPECT_EQ(map_monsters[square_index(at.x, at.y)], monster) << "two monsters on one square";
    EXPECT_TRUE(has_flag(monster->c.flags, CF_MEAN));
  }
  EXPECT_GE(monsters, 1);
  // With one monster to a square, the four floor squares set the upper bound.
  EXPECT_LE(monsters, 4);
}

}  // namespace
