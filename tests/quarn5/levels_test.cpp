#include <lists.h>
#include <squares.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "level_fixture.h"

namespace {

using q5test::build_seeded_level;
using q5test::map_text;

class Level : public q5test::LevelGame {};

// Every square someone could walk (floor, doors, passages, stairs, things
// lying about, hidden ones included) is reachable from where the hero starts.
void expect_connected(uint32_t s, int level) {
  auto seen = q5test::reachable_squares();
  for (int x = 0; x < kMapWidth; x++)
    for (int y = 0; y < kMapHeight; y++)
      if (q5test::walkable(level_map[x][y]) && !seen[x][y]) {
        ADD_FAILURE() << "seed " << s << " level " << level << ": (" << x << ", " << y
                      << ") cannot be reached\n"
                      << map_text();
        return;
      }
}

// Whether the square lies inside the walls of an ordinary room.
bool inside_ordinary_room(GridPos at) {
  for (const RoomRec &room : room_table) {
    if (room.flags & (ROOM_GONE | ROOM_MAZE)) continue;
    if (at.x > room.pos.x && at.x < room.pos.x + room.size.x - 1 && at.y > room.pos.y &&
        at.y < room.pos.y + room.size.y - 1)
      return true;
  }
  return false;
}

void expect_level_sound(uint32_t s, int level) {
  SCOPED_TRACE("seed " + std::to_string(s) + " level " + std::to_string(level));
  expect_connected(s, level);
  // The stairs lie on the floor of a room or a maze.
  ASSERT_EQ(cell_at(stairs).glyph, '%');
  bool in_room = false;
  for (const RoomRec &room : room_table)
    if (!(room.flags & ROOM_GONE) && stairs.x > room.pos.x &&
        stairs.x < room.pos.x + room.size.x - 1 && stairs.y > room.pos.y &&
        stairs.y < room.pos.y + room.size.y - 1)
      in_room = true;
  EXPECT_TRUE(in_room) << map_text();
  EXPECT_TRUE(can_step_onto(cell_at(hero.c.pos).glyph));
  for (int x = 0; x < kMapWidth; x++) {
    for (int y = 0; y < kMapHeight; y++) {
      const MapCellRec &cell = level_map[x][y];
      if (y < kTopMapRow || y > kBottomMapRow) {
        // Nothing but rock off the dungeon's lines.
        ASSERT_EQ(cell.glyph, ' ') << x << "," << y;
        ASSERT_EQ(cell.flags, CELL_REAL) << x << "," << y;
        continue;
      }
      // Hidden traps only on the floor of ordinary rooms.
      if (cell.glyph == '.' && !has_flag(cell.flags, CELL_REAL)) {
        EXPECT_FALSE(has_flag(cell.flags, CELL_PASSAGE));
        EXPECT_TRUE(inside_ordinary_room(GridPos{x, y})) << x << "," << y;
      }
      if (level == 1 && cell.glyph != '.') {
        // No secret doors or hidden passages on the first level.
        EXPECT_TRUE(has_flag(cell.flags, CELL_REAL)) << x << "," << y << "\n" << map_text();
      }
    }
  }
  for (const RoomRec &room : room_table) {
    EXPECT_LE(room.exit_count, kMaxExits);
    if (level == 1) {
      EXPECT_FALSE(room.flags & (ROOM_DARK | ROOM_MAZE));
    }
  }
  EXPECT_LE(passage_number, kPassageCount - 1);
}

TEST_F(Level, ManySeedsGiveSoundLevels) {
  for (uint32_t s = 1; s <= 300; s++) {
    for (int level : {1, 2, 5, 9, 14, 20, 27}) {
      build_seeded_level(s, level);
      expect_level_sound(s, level);
      if (HasFailure()) return;
    }
  }
}

TEST_F(Level, EveryDoorBelongsToAPassage) {
  for (uint32_t s = 1; s <= 200; s++) {
    build_seeded_level(s, 8);
    for (const RoomRec &room : room_table) {
      for (int e = 0; e < room.exit_count; e++) {
        const MapCellRec &door = cell_at(room.exits[e]);
        int number = static_cast<int>(door.flags & CELL_PASSAGE_NUMBER);
        ASSERT_GE(number, 1) << "seed " << s;
        if (room.flags & ROOM_MAZE) continue;  // a maze's exits are passage squares
        const RoomRec &passage = passage_table[number];
        bool listed = false;
        for (int k = 0; k < passage.exit_count; k++)
          listed = listed || same_pos(passage.exits[k], room.exits[e]);
        EXPECT_TRUE(listed) << "seed " << s;
      }
    }
  }
}

TEST_F(Level, TrapsAreOneBelowLevelEightAndMoreDeeper) {
  int with_traps = 0;
  for (uint32_t s = 1; s <= 200; s++) {
    for (int level : {1, 7, 30}) {
      build_seeded_level(s, level);
      int hidden = 0;
      for (auto &column : level_map)
        for (const MapCellRec &cell : column)
          if (cell.glyph == '.' && !has_flag(cell.flags, CELL_REAL)) hidden++;
      // The stairs may hide a trap, so a level may show fewer than it has.
      if (level < 8) {
        EXPECT_LE(hidden, 1);
      }
      if (level == 30) {
        EXPECT_LE(hidden, 7);
      }
      if (level == 1 && hidden > 0) with_traps++;
    }
  }
  EXPECT_GT(with_traps, 0);  // one level in ten has its trap
  EXPECT_LT(with_traps, 50);
}

TEST_F(Level, DeeperLevelsHaveDarkRoomsMazesAndSecrets) {
  int dark = 0, mazes = 0, secret_doors = 0, hidden_passages = 0;
  for (uint32_t s = 1; s <= 300; s++) {
    build_seeded_level(s, 15);
    for (const RoomRec &room : room_table) {
      dark += (room.flags & ROOM_DARK) != 0;
      mazes += (room.flags & ROOM_MAZE) != 0;
    }
    for (auto &column : level_map)
      for (const MapCellRec &cell : column) {
        if (has_flag(cell.flags, CELL_REAL)) continue;
        secret_doors += cell.glyph == '-' || cell.glyph == '|';
        hidden_passages += cell.glyph == ' ' && has_flag(cell.flags, CELL_PASSAGE);
      }
  }
  EXPECT_GT(dark, 0);
  EXPECT_GT(mazes, 0);
  EXPECT_GT(secret_doors, 0);
  EXPECT_GT(hidden_passages, 0);
}

TEST_F(Level, SameSeedSameLevel) {
  build_seeded_level(1234, 6);
  std::string first = map_text();
  build_seeded_level(1234, 6);
  EXPECT_EQ(map_text(), first);
  build_seeded_level(1235, 6);
  EXPECT_NE(map_text(), first);
}

// Exact first levels: a change in the order of random draws shows up here.
// (Monster and item creation do not draw yet; their arrival changes these.)
struct Golden {
  uint32_t seed;
  int level;
  const char *map;
};

TEST_F(Level, GoldenLevels) {
  const Golden goldens[] = {
#include "level_goldens.inc"
  };
  for (const Golden &g : goldens) {
    build_seeded_level(g.seed, g.level);
    EXPECT_EQ(map_text(), g.map) << "seed " << g.seed << " level " << g.level;
  }
}

TEST_F(Level, BuildingFreesTheLevelBefore) {
  build_seeded_level(5, 3);
  // A monster carrying an item, and a labelled object on the floor; the
  // sanitizer build reports them if they leak.
  EntityRec *monster = alloc_counted();
  EntityRec *loot = alloc_counted();
  loot->o.label = strdup("mine");
  push_front_node(&monster->c.pack, loot);
  push_front_node(&monster_list, monster);
  EntityRec *obj = alloc_counted();
  obj->o.label = strdup("a rock");
  push_front_node(&level_objects, obj);
  depth++;
  build_level();
  // Only the new level's records remain, each where the map has it.
  for (EntityRec *m = monster_list; m != nullptr; m = m->next) {
    EXPECT_EQ(cell_at(m->c.pos).monster, m);
  }
  for (EntityRec *o = level_objects; o != nullptr; o = o->next) {
    EXPECT_NE(o->o.item_class, 0);
  }
}

TEST_F(Level, GoldLiesWhereTheRoomSays) {
  for (uint32_t s = 1; s <= 50; s++) {
    build_seeded_level(s, 4);
    for (const RoomRec &room : room_table) {
      if (room.gold_value == 0) continue;
      EXPECT_EQ(cell_at(room.gold_spot).glyph, '*');
      bool listed = false;
      for (EntityRec *o = level_objects; o != nullptr; o = o->next)
        listed = listed || (o->o.item_class == '*' && same_pos(o->o.pos, room.gold_spot) &&
                            o->o.armour == room.gold_value);
      EXPECT_TRUE(listed);
      EXPECT_GE(room.gold_value, 2);
      EXPECT_LT(room.gold_value, 2 + 50 + 10 * 4);
    }
  }
}

TEST_F(Level, AmuletFromLevelTwentySixUntilCarried) {
  for (int level : {25, 26, 30}) {
    build_seeded_level(77, level);
    int amulets = 0;
    for (EntityRec *o = level_objects; o != nullptr; o = o->next)
      if (o->o.item_class == ',') {
        amulets++;
        EXPECT_EQ(cell_at(o->o.pos).glyph, ',');
        EXPECT_EQ(o->o.armour, 11);
      }
    EXPECT_EQ(amulets, level >= 26 ? 1 : 0);
  }
  build_seeded_level(77, 30);
  amulet = 1;
  depth = 29;  // going up with it: no objects, no gold
  build_level();
  EXPECT_EQ(level_objects, nullptr);
}

// Lays out all nine rooms as mazes, as the builder would, and joins them.
void build_all_mazes() {
  for (auto &column : level_map)
    for (MapCellRec &cell : column) cell = MapCellRec{' ', CELL_REAL, nullptr};
  for (int i = 0; i < kRoomCount; i++) {
    RoomRec &room = room_table[i];
    room = RoomRec{};
    room.flags = ROOM_MAZE;
    room.size = GridPos{25, 7};
    room.pos = GridPos{i % 3 == 0 ? 0 : (i % 3) * 26 + 1, (i / 3) * 8};
    if (i / 3 == 0) {
      room.pos.y = 1;
      room.size.y = 6;
    }
    paint_room_walls(&room);
  }
  connect_rooms();
}

TEST_F(Level, LevelOfMazesIsWholeAndEnds) {
  for (uint32_t s = 1; s <= 200; s++) {
    q5test::reset_game_state();
    depth = max_depth = 1;
    seed = s;
    build_all_mazes();
    ASSERT_TRUE(find_free_floor_spot(nullptr, &hero.c.pos, 0, 1));
    EXPECT_EQ(cell_at(hero.c.pos).glyph, '#');
    // Without room floor a search finds a maze's passage.
    GridPos spot;
    EXPECT_TRUE(find_free_floor_spot(nullptr, &spot, 0, 0));
    EXPECT_EQ(cell_at(spot).glyph, '#');
    expect_connected(s, 1);
    for (int x = 0; x < kMapWidth; x++) {
      EXPECT_EQ(level_map[x][0].glyph, ' ');
      EXPECT_EQ(level_map[x][23].glyph, ' ');
    }
    if (HasFailure()) return;
  }
}

TEST_F(Level, MazeWithoutAnOpeningOnItsBottomWallStillGetsItsPassage) {
  // A top-row maze whose line of odd squares above its last line has no
  // passage between its corners: the passage down must still be dug.
  room_table[0] = RoomRec{{0, 1}, {25, 6}, {0, 0}, 0, ROOM_MAZE, 0, {}};
  for (int x = 0; x <= 24; x++) {
    level_map[x][1].glyph = '#';
    level_map[x][1].flags |= CELL_PASSAGE;
    level_map[x][7].glyph = '#';
    level_map[x][7].flags |= CELL_PASSAGE;
  }
  for (int y = 1; y <= 7; y++) {
    level_map[0][y].glyph = '#';
    level_map[0][y].flags |= CELL_PASSAGE;
  }
  room_table[3] = RoomRec{{5, 10}, {10, 5}, {0, 0}, 0, 0, 0, {}};
  paint_room_walls(&room_table[3]);
  dig_passage(0, 3);
  EXPECT_EQ(room_table[0].exit_count, 1);
  GridPos start = room_table[0].exits[0];
  EXPECT_EQ(start.y, 6);
  EXPECT_TRUE(has_flag(cell_at(start).flags, CELL_PASSAGE));
  hero.c.pos = GridPos{6, 11};
  auto seen = q5test::reachable_squares();
  EXPECT_TRUE(seen[12][1]) << map_text();
}

TEST_F(Level, FreeSpotSearchWithTriesKeepsTheLastSquare) {
  // A room full of monsters: the search gives up and reports the last square.
  room_table[4] = RoomRec{{30, 8}, {5, 5}, {0, 0}, 0, 0, 0, {}};
  paint_room_walls(&room_table[4]);
  EntityRec guard{};
  for (int x = 31; x <= 33; x++)
    for (int y = 9; y <= 11; y++) level_map[x][y].monster = &guard;
  GridPos spot{-1, -1};
  EXPECT_EQ(find_free_floor_spot(&room_table[4], &spot, 10, 1), 0);
  EXPECT_GE(spot.x, 31);
  EXPECT_LE(spot.x, 33);
  EXPECT_EQ(find_free_floor_spot(&room_table[4], &spot, 0, 1), 0);  // unlimited still ends
  EXPECT_EQ(find_free_floor_spot(&room_table[4], &spot, 0, 0), 1);  // floor test ignores them
  for (int x = 31; x <= 33; x++)
    for (int y = 9; y <= 11; y++) level_map[x][y].monster = nullptr;
}

TEST_F(Level, PassageNumbersStayInsideTheTable) {
  // Thirty separate stubs, each with a door of its own room: the numbers
  // stop at the last passage record and no exit list overflows.
  passage_number = 0;
  for (RoomRec &p : passage_table) p.exit_count = 0;
  for (int i = 0; i < 30; i++) {
    int x = 2 + 2 * i;
    level_map[x][3].glyph = '+';
    level_map[x][4].glyph = '#';
    level_map[x][4].flags |= CELL_PASSAGE;
    new_passage = 1;
    label_passage_squares(3, x);
  }
  EXPECT_EQ(passage_number, kPassageCount - 1);
  for (const RoomRec &p : passage_table) EXPECT_LE(p.exit_count, kMaxExits);
  EXPECT_EQ(passage_table[kPassageCount - 1].exit_count, kMaxExits);
}

TEST_F(Level, HeroArrivesInALitRoomThatIsDrawn) {
  build_seeded_level(3, 1);
  ASSERT_NE(hero.c.room, nullptr);
  const RoomRec &room = *hero.c.room;
  EXPECT_FALSE(room.flags & ROOM_GONE);
  for (int y = room.pos.y; y < room.pos.y + room.size.y; y++) {
    std::string line = testsupport::NullCurses::line(y);
    for (int x = room.pos.x; x < room.pos.x + room.size.x; x++) {
      const MapCellRec &cell = level_map[x][y];
      char expected = same_pos(hero.c.pos, GridPos{x, y}) ? '@'
                      : cell.monster != nullptr           ? cell.monster->c.disguise
                                                          : cell.glyph;
      EXPECT_EQ(line[x], expected) << x << "," << y;
    }
  }
}

}  // namespace
