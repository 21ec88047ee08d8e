// Levels of every type over many seeds and two screen sizes, a few fixed
// layouts, the hero's steps and runs on a small drawn map, the outdoor border,
// and the traps and pools on the hero and on monsters.
#include <chance.h>
#include <command.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <mazes.h>
#include <monster_kinds.h>
#include <movement.h>
#include <rooms.h>
#include <traps.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "game_screen.h"
#include "kind_tables.h"
#include "safe_hero.h"

namespace {

int map_at(int y, int x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

// Empties the level and the tables a build reads, as a new game has them,
// with a hero no monster of the new level can harm.
void fresh_level_state() {
  while (followers != nullptr) {
    ListNode *node = followers;
    unlink_node(followers, node);
    link_node_front(monster_list, node);
  }
  release_level();
  for (RoomRec &room : rooms) room = RoomRec{};
  trap_count = 0;
  stocked_depth = 0;
  max_depth = kStartDepth;
  levels_without_food = food_this_level = 0;
  bottom_level = -1;
  hero_room = nullptr;
  trap_moved_hero = false;
  last_message[0] = '\0';
  reset_monster_kinds();
  set_up_kind_tables();
  keep_hero_from_harm();
  erase();
  werase(monster_window);
}

// Builds a level with spaces ready for the "-- More --" prompts of the
// monsters that notice the hero as the first room is drawn.
void build_quietly(int32_t type) {
  constexpr size_t kSpaces = 100;
  GameScreen::keys(std::string(kSpaces, ' '));
  build_level(type);
  flushinp();
}

struct Level : ::testing::Test {
  void SetUp() override { reset_monster_kinds(); }
  void TearDown() override { fresh_level_state(); }
};

// Squares a creature can walk over: everything but rock and walls.
bool walkable(int ch) { return ch != ' ' && ch != '-' && ch != '|'; }

// The squares reachable from the hero in steps along lines and columns.
std::vector<bool> reachable_from_hero() {
  std::vector<bool> seen(static_cast<size_t>(screen_lines * screen_cols), false);
  std::deque<GridPos> todo{hero.pos};
  seen[static_cast<size_t>(hero.pos.y * screen_cols + hero.pos.x)] = true;
  while (!todo.empty()) {
    const GridPos p = todo.front();
    todo.pop_front();
    const GridPos next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const GridPos &n : next) {
      if (n.x < 0 || n.x >= screen_cols || n.y < 1 || n.y > screen_lines - 3) continue;
      const size_t at = static_cast<size_t>(n.y * screen_cols + n.x);
      if (seen[at] || !walkable(map_at(n.y, n.x))) continue;
      seen[at] = true;
      todo.push_back(n);
    }
  }
  return seen;
}

bool inside_room(const RoomRec &room, GridPos p) {
  return p.x > room.x && p.x < room.x + room.width - 1 && p.y > room.y &&
         p.y < room.y + room.height - 1;
}

bool in_some_room(GridPos p) {
  for (const RoomRec &room : rooms)
    if (!room_is_absent(room) && inside_room(room, p)) return true;
  return false;
}

struct Size {
  int lines;
  int cols;
};
constexpr Size kSizes[] = {{24, 80}, {40, 120}};

TEST_F(Level, OrdinaryLevelsHoldTheirRulesOverManySeeds) {
  for (const Size size : kSizes) {
    GameScreen screen(size.lines, size.cols);
    for (const int32_t level : {1, 5, 11, 20}) {
      for (uint32_t seed = 1; seed <= 60; ++seed) {
        fresh_level_state();
        seed_random(seed);
        depth = level;
        build_quietly(kLevelRooms);
        const std::string where = std::to_string(size.lines) + "x" + std::to_string(size.cols) +
                                  " depth " + std::to_string(level) + " seed " +
                                  std::to_string(seed);
        for (int y : {0, screen_lines - 2, screen_lines - 1})
          for (int x = 0; x < screen_cols; ++x) ASSERT_EQ(map_at(y, x), ' ') << where;
        int present = 0;
        for (int i = 0; i < kRoomCount; ++i) {
          const RoomRec &a = rooms[i];
          if (room_is_absent(a)) continue;
          ++present;
          EXPECT_GE(a.y, 1) << where;
          EXPECT_LE(a.y + a.height - 1, screen_lines - 3) << where;
          EXPECT_LE(a.x + a.width, screen_cols) << where;
          if (level == 1) {
            EXPECT_EQ(a.flags & ROOM_DARK, 0u) << where;
          } else if (level >= 11) {
            EXPECT_NE(a.flags & ROOM_DARK, 0u) << where;
          }
          for (int k = i + 1; k < kRoomCount; ++k) {
            const RoomRec &b = rooms[k];
            if (room_is_absent(b)) continue;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << where << " rooms " << i << " and " << k;
          }
        }
        EXPECT_GE(present, 6) << where;
        ASSERT_LE(trap_count, kMaxTraps) << where;
        for (int t = 0; t < trap_count; ++t)
          EXPECT_EQ(map_at(traps[t].pos.y, traps[t].pos.x), traps[t].kind) << where;
        int stairs = 0;
        for (int y = 1; y <= screen_lines - 3; ++y)
          for (int x = 0; x < screen_cols; ++x)
            if (map_at(y, x) == '%') {
              ++stairs;
              EXPECT_TRUE(in_some_room(GridPos{x, y})) << where;
            }
        EXPECT_EQ(stairs, 1) << where;
        EXPECT_TRUE(in_some_room(hero.pos)) << where;
        EXPECT_EQ(static_cast<int>(mvwinch(view_window, hero.pos.y, hero.pos.x) & A_CHARTEXT), '@')
            << where;
        // A passage whose doors face each other with no room to turn is left
        // undug, as the warning says; every other level joins all its rooms.
        if (strstr(last_message, "connectivity") != nullptr) continue;
        const std::vector<bool> seen = reachable_from_hero();
        for (const RoomRec &room : rooms) {
          if (room_is_absent(room)) continue;
          for (int y = room.y + 1; y < room.y + room.height - 1; ++y)
            for (int x = room.x + 1; x < room.x + room.width - 1; ++x)
              EXPECT_TRUE(seen[static_cast<size_t>(y * screen_cols + x)])
                  << where << " square " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(Level, LevelsOtherThanOrdinaryGetNoTraps) {
  GameScreen screen;
  for (const int32_t type : {kLevelMaze, kLevelOutdoor, kLevelTradingPost}) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      fresh_level_state();
      seed_random(seed);
      depth = type == kLevelOutdoor ? -1 : 30;
      build_quietly(type);
      EXPECT_EQ(trap_count, 0) << type << " " << seed;
      EXPECT_EQ(level_type, type);
    }
  }
}

TEST_F(Level, AFreshLevelFreesEverythingOfTheOldOne) {
  GameScreen screen;
  keep_hero_from_harm();
  const int32_t before = alloc_count;
  seed_random(3);
  build_quietly(kLevelRooms);
  // A light carrier with a pack, and a discarded monster with one.
  for (ListNode **list : {&monster_list, &discard_list}) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    link_node_front(monster->pack, new_list_node(sizeof(ItemRec)));
    set_flag(*monster, CF_SHINES);
    link_node_front(*list, node);
    add_room_light(&rooms[pick_random_room()], monster);
  }
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    seed_random(seed);
    depth = 1 + static_cast<int32_t>(seed % 25);
    build_quietly(seed % 3 == 0 ? kLevelMaze : kLevelRooms);
  }
  release_level();
  EXPECT_EQ(alloc_count, before);
}

// Counts the open squares of the maze frame and checks every cell is open.
void expect_perfect_maze(int lines, int cols) {
  const int rows = (lines - 3) / 2;
  const int cells_across = (cols - 1) / 2;
  int open = 0;
  for (int r = 0; r < lines - 3; ++r)
    for (int c = 0; c < cols - 1; ++c) {
      const int ch = map_at(r + 1, c);
      if (ch != '-' && ch != '|') ++open;
    }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cells_across; ++j) EXPECT_NE(map_at(2 * i + 2, 2 * j + 1), '-');
  for (int c = 0; c < cols - 1; ++c) {
    EXPECT_EQ(map_at(1, c), '-');
    EXPECT_EQ(map_at(lines - 3, c), '-');
  }
  // A perfect maze of n cells opens exactly n - 1 walls between them.
  EXPECT_EQ(open, 2 * rows * cells_across - 1);
}

TEST_F(Level, AMazeHas10By39CellsAt24By80AndJoinsThemWithoutLoops) {
  for (const Size size : kSizes) {
    GameScreen screen(size.lines, size.cols);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      fresh_level_state();
      seed_random(seed);
      depth = 4;
      build_quietly(kLevelMaze);
      expect_perfect_maze(size.lines, size.cols);
      EXPECT_EQ(rooms[0].width, size.cols - 1);
      const std::vector<bool> seen = reachable_from_hero();
      for (int i = 0; i < (size.lines - 3) / 2; ++i)
        for (int j = 0; j < (size.cols - 1) / 2; ++j)
          EXPECT_TRUE(seen[static_cast<size_t>((2 * i + 2) * size.cols + 2 * j + 1)]);
    }
  }
  GameScreen screen;
  EXPECT_EQ((screen_lines - 3) / 2, 10);
  EXPECT_EQ((screen_cols - 1) / 2, 39);
}

// FNV-1a over the map lines of the playing area.
uint32_t map_hash() {
  uint32_t h = 2166136261u;
  for (int y = 1; y <= screen_lines - 3; ++y)
    for (int x = 0; x < screen_cols; ++x) {
      h ^= static_cast<uint32_t>(map_at(y, x));
      h *= 16777619u;
    }
  return h;
}

TEST_F(Level, FixedSeedsGiveTheSameLayouts) {
  struct Golden {
    int32_t type;
    uint32_t seed;
    uint32_t hash;
  };
  const Golden golden[] = {
      {kLevelRooms, 7, 812956476u},    {kLevelRooms, 1234, 1757873734u},
      {kLevelMaze, 7, 370480782u},     {kLevelMaze, 99, 198536580u},
      {kLevelOutdoor, 7, 1209315703u}, {kLevelOutdoor, 99, 3046889899u},
  };
  GameScreen screen;
  for (const Golden &g : golden) {
    fresh_level_state();
    seed_random(g.seed);
    depth = g.type == kLevelOutdoor ? -1 : 3;
    build_quietly(g.type);
    EXPECT_EQ(map_hash(), g.hash) << g.type << " seed " << g.seed;
  }
}

}  // namespace
