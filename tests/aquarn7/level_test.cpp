// Level building: invariants of ordinary levels over many seeds, the room
// lookups, stocking, followers, freeing, and exact layouts for fixed seeds.
#include <advanced/outdoors.h>
#include <chance.h>
#include <command.h>
#include <curses.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <passages.h>
#include <records.h>
#include <rooms.h>
#include <squares.h>
#include <startup.h>
#include <throwing.h>
#include <traps.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "item_fixture.h"
#include "support/null_curses.h"
#include "support/terminal.h"

namespace {

// The terminal is wide enough for the widest screen the game uses; levels are
// built on the 24 by 80 screen unless a test picks another size.
constexpr int kLines = 24;
constexpr int kCols = 85;

class LevelTest : public ::testing::Test {
 protected:
  testsupport::NullCurses curses{kLines, kCols};

  void SetUp() override {
    screen_lines = 24;
    screen_cols = 80;
    view_window = newwin(kLines, kCols, 0, 0);
    monster_window = newwin(kLines, kCols, 0, 0);
    message_window = newwin(4, kCols, 0, 0);
    // A gaze met on arrival waits at "--More--": answer every such wait.
    testsupport::NullCurses::push_keys(std::string(4096, ' '));
    prepare_item_kinds();
    levels_without_food = 0;
    food_this_level = 0;
    next_group = 1;
    msg_col = 0;
    msg_len = 0;
    depth = 1;
    level_type = 0;
    bottom_level = -1;
    max_depth = 0;
    stocked_depth = 0;
    turn_counter = 0;
    followers = nullptr;
    trap_count = 0;
    free_discard_list();  // an earlier test's, freed with the first level change
    hero = CreatureRec{};
    hero.class_index = kFighter;
    for (RoomRec &room : rooms) room = RoomRec{};
  }

  void TearDown() override {
    release_level();
    delwin(message_window);
    delwin(monster_window);
    delwin(view_window);
  }

  // Builds an ordinary level at a depth reached for the first time.
  void build_fresh(uint32_t seed, int32_t at_depth) {
    seed_random(seed);
    depth = at_depth;
    stocked_depth = at_depth - 1;
    build_level(0);
  }
};

char map_at(int32_t y, int32_t x) { return static_cast<char>(mvinch(y, x) & A_CHARTEXT); }

bool walkable(int32_t y, int32_t x) {
  if (y < 1 || y > screen_lines - 3 || x < 0 || x >= screen_cols) return false;
  const char c = map_at(y, x);
  return c != ' ' && c != '-' && c != '|';
}

// The squares the hero can reach from `from`, with the game's diagonal rule:
// a diagonal step is allowed when both corner squares or neither can be entered.
std::set<std::pair<int, int>> reachable_from(GridPos from) {
  std::set<std::pair<int, int>> seen{{from.y, from.x}};
  std::deque<std::pair<int, int>> queue{{from.y, from.x}};
  while (!queue.empty()) {
    auto [y, x] = queue.front();
    queue.pop_front();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int ny = y + dy, nx = x + dx;
        if ((dy == 0 && dx == 0) || !walkable(ny, nx) || seen.count({ny, nx})) continue;
        if (dy != 0 && dx != 0 && walkable(y, nx) != walkable(ny, x)) continue;
        seen.insert({ny, nx});
        queue.push_back({ny, nx});
      }
  }
  return seen;
}

bool inside_room(const RoomRec &room, GridPos p) {
  return p.x > room.x && p.x < room.x + room.width - 1 && p.y > room.y &&
         p.y < room.y + room.height - 1;
}

bool on_room_floor(GridPos p) {
  for (const RoomRec &room : rooms)
    if (!room_is_absent(room) && inside_room(room, p)) return true;
  return false;
}

std::set<std::pair<int, int>> door_squares() {
  std::set<std::pair<int, int>> doors;
  for (const RoomRec &room : rooms)
    for (ListNode *n = room.exits; n != nullptr; n = n->next) {
      const GridPos *p = static_cast<const GridPos *>(n->data);
      doors.insert({p->y, p->x});
    }
  return doors;
}

// Live blocks the level's lists hold: two per monster, item and exit (and per
// item inside a monster's pack), one per light-list link.
int32_t blocks_held_by_level() {
  int32_t blocks = 0;
  for (ListNode *n = monster_list; n != nullptr; n = n->next) {
    blocks += 2;
    for (ListNode *p = static_cast<CreatureRec *>(n->data)->pack; p; p = p->next) blocks += 2;
  }
  for (ListNode *n = level_items; n != nullptr; n = n->next) blocks += 2;
  for (const RoomRec &room : rooms) {
    for (ListNode *n = room.exits; n != nullptr; n = n->next) blocks += 2;
    for (ListNode *n = room.lights; n != nullptr; n = n->next) blocks += 1;
  }
  return blocks;
}

// The level as creatures meet it (monster letters over the map), with the hero.
std::string map_text() {
  std::string text;
  for (int y = 1; y <= kLines - 3; ++y) {
    std::string line;
    for (int x = 0; x < kCols; ++x)
      line += hero.pos == GridPos{x, y} ? '@' : static_cast<char>(char_at(y, x));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

TEST_F(LevelTest, OrdinaryLevelsHoldTheirInvariantsOverManySeeds) {
  struct Size {
    int32_t lines, cols;
  };
  for (const Size size : {Size{24, 80}, Size{23, 75}, Size{24, 85}})
    for (int32_t at_depth : {1, 6, 14, 40, 120}) {
      for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("size " + std::to_string(size.lines) + "x" + std::to_string(size.cols) +
                     " depth " + std::to_string(at_depth) + " seed " + std::to_string(seed));
        screen_lines = size.lines;
        screen_cols = size.cols;
        build_fresh(seed, at_depth);
        ASSERT_EQ(level_type, 0);

        int absent = 0;
        for (int i = 0; i < kRoomCount; ++i) {
          const RoomRec &room = rooms[i];
          if (room_is_absent(room)) {
            ++absent;
            // The junction lies inside its cell and passages pass through it.
            EXPECT_EQ(map_at(room.y, room.x), '#');
            EXPECT_EQ(room.x / (screen_cols / 3), i % 3);
            continue;
          }
          EXPECT_GE(room.x, 0);
          EXPECT_LE(room.x + room.width - 1, screen_cols - 1);
          EXPECT_GE(room.y, 1);
          EXPECT_LE(room.y + room.height - 1, screen_lines - 3);
          EXPECT_GE(room.width, 4);
          EXPECT_GE(room.height, 4);
          for (int j = i + 1; j < kRoomCount; ++j) {
            const RoomRec &other = rooms[j];
            if (room_is_absent(other)) continue;
            const bool apart = room.x + room.width <= other.x || other.x + other.width <= room.x ||
                               room.y + room.height <= other.y || other.y + other.height <= room.y;
            EXPECT_TRUE(apart) << "rooms " << i << " and " << j << " overlap";
          }
        }
        EXPECT_LE(absent, 3);

        // Nothing is drawn outside the playing area.
        for (int y = 0; y < kLines; ++y)
          for (int x = 0; x < kCols; ++x) {
            const bool inside = y >= 1 && y <= screen_lines - 3 && x < screen_cols;
            if (!inside) {
              ASSERT_EQ(map_at(y, x), ' ') << "at " << y << "," << x;
            }
          }

        // Every present room is reachable from the hero.
        ASSERT_TRUE(on_room_floor(hero.pos));
        EXPECT_EQ(hero_room, find_room_at(&hero.pos));
        const auto reach = reachable_from(hero.pos);
        for (int i = 0; i < kRoomCount; ++i) {
          const RoomRec &room = rooms[i];
          if (room_is_absent(room)) continue;
          EXPECT_TRUE(reach.count({room.y + 1, room.x + 1})) << "room " << i << " unreachable";
        }

        // One staircase, on floor inside a room.
        int stairs = 0;
        for (int y = 1; y <= screen_lines - 3; ++y)
          for (int x = 0; x < screen_cols; ++x)
            if (map_at(y, x) == '%') {
              ++stairs;
              EXPECT_TRUE(on_room_floor(GridPos{x, y}));
            }
        EXPECT_EQ(stairs, 1);

        // Traps: at most 25, inside rooms, drawn with their kind, never on a door.
        const auto doors = door_squares();
        EXPECT_LE(trap_count, kMaxTraps);
        for (int32_t t = 0; t < trap_count; ++t) {
          EXPECT_TRUE(on_room_floor(traps[t].pos));
          EXPECT_FALSE(doors.count({traps[t].pos.y, traps[t].pos.x}));
          EXPECT_EQ(map_at(traps[t].pos.y, traps[t].pos.x), traps[t].kind);
          EXPECT_EQ(traps[t].shown, '.');
        }
        // Every door is drawn on its room's wall, never on a corner.
        for (const RoomRec &room : rooms)
          for (ListNode *n = room.exits; n != nullptr; n = n->next) {
            const GridPos *p = static_cast<const GridPos *>(n->data);
            const char c = map_at(p->y, p->x);
            EXPECT_TRUE(c == '+' || c == '&') << c;
            const bool side = p->x == room.x || p->x == room.x + room.width - 1;
            const bool end = p->y == room.y || p->y == room.y + room.height - 1;
            EXPECT_NE(side, end) << "door on a corner or off the wall";
          }
      }
    }
}

TEST_F(LevelTest, DarknessAndSecretDoorsGrowWithDepth) {
  // No dark room and no secret door on level 1; from level 11 on every room is
  // dark and each door is secret with chance 1 in 5.
  struct Case {
    int32_t depth;
    bool dark;
    double min_secret, max_secret;
  };
  for (const Case &c : {Case{1, false, 0.0, 0.0}, Case{11, true, 0.14, 0.26}}) {
    int doors = 0, secret = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      build_fresh(seed, c.depth);
      for (const RoomRec &room : rooms) {
        if (room_is_absent(room)) continue;
        EXPECT_EQ((room.flags & ROOM_DARK) != 0, c.dark) << "seed " << seed;
        if (room.flags & ROOM_TREASURE) continue;  // its doors are all made secret
        for (ListNode *n = room.exits; n != nullptr; n = n->next) {
          const GridPos *p = static_cast<const GridPos *>(n->data);
          ++doors;
          if (map_at(p->y, p->x) == '&') ++secret;
        }
      }
    }
    const double ratio = static_cast<double>(secret) / doors;
    EXPECT_GE(ratio, c.min_secret) << "depth " << c.depth;
    EXPECT_LE(ratio, c.max_secret) << "depth " << c.depth;
  }
}

TEST_F(LevelTest, ADepthStockedBeforeGetsNoGoldOrItems) {
  build_fresh(5, 3);
  EXPECT_EQ(stocked_depth, 3);
  EXPECT_EQ(max_depth, 3);
  bool any_items = false;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    build_fresh(seed, 3);
    any_items = any_items || level_items != nullptr;
  }
  EXPECT_TRUE(any_items);
  // Back up at depth 3 after reaching depth 4: nothing is made again.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    seed_random(seed);
    depth = 3;
    stocked_depth = 4;
    build_level(0);
    EXPECT_EQ(level_items, nullptr) << "seed " << seed;
    EXPECT_EQ(stocked_depth, 4);
  }
}

TEST_F(LevelTest, BottomLevelIsDrawnOnceAndHasNoTrapdoorsBelowIt) {
  build_fresh(3, 1);
  const int8_t bottom = bottom_level;
  EXPECT_GE(bottom, 45);
  EXPECT_LE(bottom, 55);
  int traps_seen = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    build_fresh(seed, bottom);
    EXPECT_EQ(bottom_level, bottom);
    for (int32_t t = 0; t < trap_count; ++t) {
      ++traps_seen;
      EXPECT_NE(traps[t].kind, '>');
      if (traps[t].kind == '"') {
        EXPECT_TRUE(traps[t].flags & TRAP_FOUND);
      }
    }
  }
  EXPECT_GT(traps_seen, 0);
}

TEST_F(LevelTest, LevelChangesFreeEverythingTheOldLevelHeld) {
  const int32_t before = alloc_count;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    build_fresh(seed, 1 + static_cast<int32_t>(seed % 30));
    // Give the first monster a pack, as monsters carrying loot have.
    if (monster_list != nullptr) {
      CreatureRec *m = static_cast<CreatureRec *>(monster_list->data);
      link_node_front(m->pack, new_list_node(sizeof(ItemRec)));
    }
    EXPECT_EQ(alloc_count - before, blocks_held_by_level()) << "seed " << seed;
  }
  release_level();
  EXPECT_EQ(alloc_count, before);
}

TEST_F(LevelTest, FollowersArriveOnTheNextLevel) {
  build_fresh(11, 4);
  ListNode *node = new_list_node(sizeof(CreatureRec));
  CreatureRec *m = static_cast<CreatureRec *>(node->data);
  m->letter = 'K';
  set_flag(*m, CF_LEFT_LEVEL);
  link_node_front(followers, node);

  build_fresh(12, 5);
  EXPECT_EQ(followers, nullptr);
  bool found = false;
  for (ListNode *n = monster_list; n != nullptr; n = n->next) found = found || n == node;
  EXPECT_TRUE(found);
  EXPECT_FALSE(has_flag(*m, CF_LEFT_LEVEL));
  EXPECT_TRUE(on_room_floor(m->pos));
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, m->pos.y, m->pos.x) & A_CHARTEXT), 'K');
  EXPECT_NE(m->pos, hero.pos);
}

TEST_F(LevelTest, ItemsFindNoFloorAndAreSkippedInsteadOfLooping) {
  build_fresh(2, 1);
  for (const RoomRec &room : rooms) {
    if (room_is_absent(room)) continue;
    for (int32_t y = room.y + 1; y < room.y + room.height - 1; ++y)
      for (int32_t x = room.x + 1; x < room.x + room.width - 1; ++x) mvaddch(y, x, 'x');
  }
  const int32_t blocks = alloc_count;
  ListNode *items = level_items;
  depth = 2;
  stocked_depth = 1;
  place_level_items(2);  // a maze level's nine items, each sure to be made
  EXPECT_EQ(level_items, items);
  EXPECT_EQ(alloc_count, blocks);
}

TEST_F(LevelTest, FindRoomAtCountsWallsAndNeverAnAbsentRoom) {
  rooms[0] = RoomRec{2, 3, 6, 5, 0, nullptr, nullptr};
  rooms[1] = RoomRec{30, 3, 10, 5, ROOM_ABSENT, nullptr, nullptr};  // a stale size
  struct Case {
    GridPos pos;
    RoomRec *room;
  };
  for (const Case &c : {Case{{2, 3}, &rooms[0]}, Case{{7, 7}, &rooms[0]}, Case{{4, 5}, &rooms[0]},
                        Case{{8, 5}, nullptr}, Case{{4, 8}, nullptr}, Case{{32, 5}, nullptr}}) {
    EXPECT_EQ(find_room_at(&c.pos), c.room) << c.pos.x << "," << c.pos.y;
  }
}

TEST_F(LevelTest, FindDoorInnerSquareStepsIntoTheRoom) {
  const RoomRec room{10, 4, 8, 6, 0, nullptr, nullptr};  // walls at x 10 and 17, y 4 and 9
  struct Case {
    GridPos door;
    bool found;
    GridPos inner;
  };
  for (const Case &c :
       {Case{{10, 6}, true, {11, 6}}, Case{{17, 6}, true, {16, 6}}, Case{{13, 4}, true, {13, 5}},
        Case{{13, 9}, true, {13, 8}}, Case{{17, 9}, true, {16, 8}}, Case{{13, 6}, false, {}}}) {
    const GridPos *inner = find_door_inner_square(&room, &c.door);
    ASSERT_EQ(inner != nullptr, c.found) << c.door.x << "," << c.door.y;
    if (c.found) {
      EXPECT_EQ(*inner, c.inner);
    }
  }
  const GridPos door{10, 6};
  EXPECT_EQ(find_door_inner_square(nullptr, &door), nullptr);
  EXPECT_EQ(find_door_inner_square(&room, nullptr), nullptr);
}

TEST_F(LevelTest, PickRandomRoomSkipsAbsentRoomsAndIsZeroOffTheGrid) {
  for (RoomRec &room : rooms) room.flags = ROOM_ABSENT;
  rooms[4].flags = 0;
  rooms[7].flags = 0;
  seed_random(9);
  std::set<int32_t> picked;
  for (int i = 0; i < 200; ++i) picked.insert(pick_random_room());
  EXPECT_EQ(picked, (std::set<int32_t>{4, 7}));
  level_type = 2;
  EXPECT_EQ(pick_random_room(), 0);
}

TEST_F(LevelTest, PaintRoomWallsAndDoors) {
  const RoomRec room{1, 2, 5, 4, 0, nullptr, nullptr};
  paint_room_walls(&room);
  EXPECT_EQ(testsupport::NullCurses::line(2).substr(0, 7), " ----- ");
  EXPECT_EQ(testsupport::NullCurses::line(3).substr(0, 7), " |...| ");
  EXPECT_EQ(testsupport::NullCurses::line(4).substr(0, 7), " |...| ");
  EXPECT_EQ(testsupport::NullCurses::line(5).substr(0, 7), " ----- ");

  RoomRec door_room = room;
  const int32_t blocks = alloc_count;
  depth = 1;  // no secret doors on the first level
  const GridPos door{3, 2};
  place_room_door(&door_room, &door);
  EXPECT_EQ(map_at(2, 3), '+');
  ASSERT_NE(door_room.exits, nullptr);
  EXPECT_EQ(*static_cast<GridPos *>(door_room.exits->data), door);
  EXPECT_EQ(alloc_count, blocks + 2);
  ListNode *exit = door_room.exits;
  unlink_node(door_room.exits, exit);
  free(exit->data);
  free(exit);
  alloc_count -= 2;
}

// Exact layouts for fixed seeds: a change to the order of random draws shows here.
TEST_F(LevelTest, FixedSeedsGiveTheirKnownLayouts) {
  struct Case {
    uint32_t seed;
    int32_t depth;
    const char *map;
  };
  const Case cases[] = {
      {7, 1,
       "                            -------\n"
       "----------                  |.=..K|\n"
       "|...*....|                  |.....+#####################\n"
       "|G.......|                  |.....|                     #\n"
       "|......./|                  |.*...|                      ###\n"
       "------+---                  ---+---                         #\n"
       "       #                       #                             #\n"
       "        ##                     #                              #\n"
       "     ----+-                     ###############               #\n"
       "     |..K.+                                   #        ########\n"
       "     |....|#################                  #       #      #\n"
       "     |*...|                 ##########################      #\n"
       "     ----+-                                              ###\n"
       "    #####                                               #\n"
       "----+-----------------         -----                 ---+----------\n"
       "|.....?..............+         |..*|                 |............|\n"
       "|)....R..........*...|#        |.K.|               ##+..@.........|\n"
       "---------------------- ########+%..|              #  |............|\n"
       "                               |...+##############   --------------\n"
       "                               -----\n"
       "\n"},
      {1234, 9,
       "                                -------------------\n"
       "    ########################    |.............%!..&####################\n"
       "     #                      ####+.................|                    #\n"
       "      #                         |.................|                     #\n"
       "      #####                     |.................|                      ###\n"
       "           #                    --+----------------                        #\n"
       "            #                      ##########            ##################\n"
       " -----------&-----------  ------------------+-----      -+--\n"
       " |.....*...............+##+......................+##    |*.|\n"
       " |.....................|  |.r..............*.....|  #   |.T|\n"
       " |.....................|  |.`....................|   ###&!@|\n"
       " |.....................|  ---------------+--------      ----\n"
       " ----------------+------              ###\n"
       "         ########                    #\n"
       "   ------+--------                  #                        -------\n"
       "   |..........~..|             -----&--------                |.....|\n"
       "   |;........T...+#############+............+##              |.....|\n"
       "   ---------------             |............|  #             |.....|\n"
       "                               |............|   #############+g....|\n"
       "                               --------------                -------\n"
       "\n"},
  };
  for (const Case &c : cases) {
    build_fresh(c.seed, c.depth);
    EXPECT_EQ(map_text(), c.map) << "seed " << c.seed;
  }
}

// The first levels hold kobolds and gnomes beside giant rats, and nothing
// harder than the first three kinds.
TEST_F(LevelTest, FirstLevelsHoldKoboldsAndGnomes) {
  std::set<char> letters;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    build_fresh(seed, 1);
    for (ListNode *n = monster_list; n != nullptr; n = n->next)
      letters.insert(static_cast<const CreatureRec *>(n->data)->letter);
  }
  EXPECT_EQ(letters, (std::set<char>{'R', 'K', 'G'}));
}

// A new game starts on a level whose lit room holds the hero: walls or doors
// close the hero's line and column on both sides.
TEST(FirstLevel, NewGameShowsTheHeroInALitRoom) {
  testsupport::TerminalOptions options;
  options.env = {{"USER", "tester"}};
  testsupport::Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("What character class"));
  t.send("1");
  ASSERT_TRUE(t.wait_for("attribute points"));
  t.send("1212121212");
  ASSERT_TRUE(t.wait_for("Is this character okay?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("You have been quested to retrieve the"));
  t.wait_quiet();

  std::vector<std::string> rows;
  int hero_row = -1, hero_col = -1;
  for (int r = 0; r < 24; ++r) {
    rows.push_back(t.line(r));
    rows.back().resize(80, ' ');
    const size_t at = rows.back().find('@');
    if (r >= 1 && r <= 21 && at != std::string::npos) hero_row = r, hero_col = static_cast<int>(at);
  }
  ASSERT_GE(hero_row, 1) << t.screen();
  auto closed = [&](int dr, int dc, const std::string &walls) {
    for (int r = hero_row + dr, c = hero_col + dc; r >= 1 && r <= 21 && c >= 0 && c < 80;
         r += dr, c += dc) {
      const char ch = rows[r][c];
      if (walls.find(ch) != std::string::npos) return true;
      if (ch == ' ' || ch == '#') return false;  // left the room unseen
    }
    return false;
  };
  EXPECT_TRUE(closed(0, -1, "|+")) << t.screen();
  EXPECT_TRUE(closed(0, 1, "|+")) << t.screen();
  EXPECT_TRUE(closed(-1, 0, "-+")) << t.screen();
  EXPECT_TRUE(closed(1, 0, "-+")) << t.screen();
}

// Passages between two hand-made rooms whose doors can only be at one line or
// column: a straight one, and one whose sideways distance exceeds its length.
TEST_F(LevelTest, DigPassageJoinsTheTwoDoors) {
  struct Case {
    int32_t a, b;
    RoomRec from, to;
    GridPos start, end;
    bool straight;
  };
  const Case cases[] = {
      {0, 1, RoomRec{2, 3, 5, 3, 0, nullptr, nullptr}, RoomRec{30, 3, 5, 3, 0, nullptr, nullptr},
       GridPos{6, 4}, GridPos{30, 4}, true},
      {3, 0, RoomRec{2, 2, 3, 4, 0, nullptr, nullptr}, RoomRec{20, 8, 3, 4, 0, nullptr, nullptr},
       GridPos{3, 5}, GridPos{21, 8}, false},
  };
  for (const Case &c : cases) {
    erase();
    const int32_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    rooms[lo] = c.from;
    rooms[hi] = c.to;
    paint_room_walls(&rooms[lo]);
    paint_room_walls(&rooms[hi]);
    seed_random(5);
    dig_passage(c.a, c.b);
    EXPECT_EQ(map_at(c.start.y, c.start.x), '+');
    EXPECT_EQ(map_at(c.end.y, c.end.x), '+');
    EXPECT_TRUE(reachable_from(c.start).count({c.end.y, c.end.x})) << map_text();
    if (c.straight) {
      for (int32_t x = c.start.x + 1; x < c.end.x; ++x) EXPECT_EQ(map_at(c.start.y, x), '#');
    }
    EXPECT_EQ(testsupport::NullCurses::line(0, message_window).find("Warning"), std::string::npos);
    release_level();
  }
}

// Doors that face each other with no square between them but offset sideways
// cannot be joined: the level stays as dug and the player is told.
TEST_F(LevelTest, DoorsWithNoRoomBetweenThemGiveTheConnectivityWarning) {
  rooms[0] = RoomRec{2, 3, 5, 3, 0, nullptr, nullptr};  // right wall at column 6, door line 4
  rooms[1] = RoomRec{7, 5, 5, 3, 0, nullptr, nullptr};  // left wall at column 7, door line 6
  seed_random(1);
  dig_passage(0, 1);
  EXPECT_NE(testsupport::NullCurses::line(0, message_window)
                .find("Warning, connectivity problem (4, 7) to (6, 7)."),
            std::string::npos);
  release_level();
}

// Who is set on the hero when a level is built: with a ring of aggravate
// monster worn, every monster but a petrified one; when the hero comes back up
// above the deepest stocked level, the mean ones that are not unique.
TEST_F(LevelTest, NewLevelsRouseTheMonstersThatWouldNotice) {
  struct Case {
    bool ring;
    int32_t stocked;
    uint32_t flags[2];
    bool roused[2];
  };
  const Case cases[] = {
      {true, 3, {CF_PETRIFIED, 0}, {false, true}},
      {false, 6, {CF_AGGRESSIVE, CF_AGGRESSIVE | CF_UNIQUE}, {true, false}},
      {false, 3, {CF_AGGRESSIVE, 0}, {false, false}},
  };
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = 6;
  for (const Case &c : cases) {
    CreatureRec *made[2];
    for (int i = 0; i < 2; ++i) {
      ListNode *node = new_list_node(sizeof(CreatureRec));
      made[i] = static_cast<CreatureRec *>(node->data);
      made[i]->letter = 'K';
      if (c.flags[i] & CF_PETRIFIED) set_flag(*made[i], CF_PETRIFIED);
      if (c.flags[i] & CF_AGGRESSIVE) set_flag(*made[i], CF_AGGRESSIVE);
      if (c.flags[i] & CF_UNIQUE) set_flag(*made[i], CF_UNIQUE);
      link_node_front(followers, node);
    }
    worn_rings[0] = c.ring ? &ring : nullptr;
    seed_random(21);
    depth = 4;
    stocked_depth = c.stocked;
    build_level(0);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(has_flag(*made[i], CF_AWAKE), c.roused[i]) << i;
      EXPECT_EQ(made[i]->destination == &hero.pos, c.roused[i]) << i;
    }
  }
  worn_rings[0] = nullptr;
}

}  // namespace

namespace {

bool maze_open(int32_t y, int32_t x) {
  if (y < 1 || y > 21 || x < 0 || x > 78) return false;
  const char c = map_at(y, x);
  return c != '-' && c != '|';
}

}  // namespace

// Every maze is a tree of one-square corridors framed by its border, holding
// one gold pile, the food and the nine items of a maze.
TEST_F(LevelTest, MazesAreJoinedWithoutLoopsAndHoldTheirGoods) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    seed_random(seed);
    depth = 3;
    stocked_depth = 2;
    build_level(LEVEL_MAZE);
    ASSERT_EQ(level_type, LEVEL_MAZE);
    int32_t open = 0, joins = 0;
    for (int32_t y = 1; y <= 21; ++y)
      for (int32_t x = 0; x <= 78; ++x) {
        if (y == 1 || y == 21) {
          ASSERT_EQ(map_at(y, x), '-') << seed;
        } else if (x == 0 || x == 78) {
          ASSERT_EQ(map_at(y, x), '|') << seed;
        } else if (y % 2 == 0 && x % 2 == 1) {
          ASSERT_TRUE(maze_open(y, x)) << seed << " " << y << "," << x;
        }
        if (!maze_open(y, x)) continue;
        ++open;
        joins += maze_open(y + 1, x) + maze_open(y, x + 1);
      }
    EXPECT_EQ(joins, open - 1) << "a loop or a break, seed " << seed;
    EXPECT_EQ(reachable_from(GridPos{1, 2}).size(), static_cast<size_t>(open)) << seed;
    int32_t gold = 0, items = 0;
    for (ListNode *n = level_items; n != nullptr; n = n->next) {
      const ItemRec *item = static_cast<const ItemRec *>(n->data);
      gold += item->class_char == GOLD;
      ++items;
    }
    EXPECT_EQ(gold, 1) << seed;
    EXPECT_EQ(items, 11) << seed;
  }
}

// Crossing the top border carries the three lines below it to the bottom of
// the new sector, under borders that stand everywhere.
TEST_F(LevelTest, OutdoorSectorsCarryTheCrossedStrip) {
  seed_random(7);
  depth = -1;
  build_level(LEVEL_OUTDOOR);
  ASSERT_EQ(level_type, LEVEL_OUTDOOR);
  EXPECT_EQ(depth, 0);
  std::vector<std::string> strip;
  for (int32_t y = 2; y <= 4; ++y) {
    std::string line;
    for (int32_t x = 1; x <= 78; ++x) line += map_at(y, x);
    strip.push_back(line);
  }
  hero.pos = GridPos{40, 1};
  build_level(LEVEL_OUTDOOR);
  // The new sector's stairs or items may lie on the strip.
  auto terrain = [](char c) { return c == '\\' || c == '.' || c == '"' || c == ' '; };
  for (int32_t y = 18; y <= 20; ++y)
    for (int32_t x = 1; x <= 78; ++x)
      if (terrain(map_at(y, x))) {
        EXPECT_EQ(map_at(y, x), strip[static_cast<size_t>(y - 18)][static_cast<size_t>(x - 1)])
            << y << "," << x;
      }
  for (int32_t x = 0; x < 80; ++x) {
    EXPECT_EQ(map_at(1, x), '-');
    EXPECT_EQ(map_at(21, x), '-');
  }
  for (int32_t y = 2; y <= 20; ++y) {
    EXPECT_EQ(map_at(y, 0), '|');
    EXPECT_EQ(map_at(y, 79), '|');
  }
  EXPECT_EQ(hero.pos, (GridPos{40, 18}));
}

TEST(Terrain, NeighboursWeighTheDraw) {
  seed_random(3);
  int forest = 0, rock = 0;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    forest += choose_terrain_char('\\', '\\', '\\', '\\') == '\\';
    rock += choose_terrain_char(' ', ' ', ' ', ' ') == ' ';
  }
  EXPECT_GT(forest, kDraws * 4 / 6);
  EXPECT_GT(rock, kDraws * 3 / 4);
  for (int i = 0; i < 200; ++i) {
    const int c = choose_terrain_char(0, 'x', '#', 0);
    EXPECT_TRUE(c == '\\' || c == '.' || c == '"' || c == ' ');
  }
}

// The traps that take the hero to another level, and a used pool's groan
// from below, which marks the level it lifts him to as stocked.
TEST_F(LevelTest, TrapsThatMoveTheHeroBuildTheNextLevel) {
  build_fresh(11, 4);
  hero.stats.hp = hero.max_stats.hp = 1000;
  struct Case {
    char kind;
    uint32_t flags;
    int32_t type;
    const char *text;
  };
  for (const Case &c : {Case{'>', 0, LEVEL_NORMAL, "You fell into a trap!"},
                        Case{'\'', 0, LEVEL_MAZE, "You are surrounded by twisty passages!"}}) {
    const int32_t before = depth;
    traps[0] = TrapRec{c.kind, '.', hero.pos, c.flags};
    trap_count = 1;
    testsupport::NullCurses::push_keys(std::string(100, ' '));
    EXPECT_EQ(spring_trap(&hero, hero.pos), c.kind);
    EXPECT_EQ(depth, before + 1) << c.kind;
    EXPECT_EQ(level_type, c.type) << c.kind;
    EXPECT_EQ(std::string(last_message), c.text);
  }
  // A seed whose first roll sends the hero up.
  uint32_t seed = 1;
  for (;; ++seed) {
    seed_random(seed);
    const int32_t r = next_random() % 100;
    if (r >= 30 && r < 45) break;
  }
  build_fresh(12, 6);
  traps[0] = TrapRec{'"', '.', hero.pos, TRAP_FOUND | TRAP_USED};
  trap_count = 1;
  seed_random(seed);
  testsupport::NullCurses::push_keys(std::string(100, ' '));
  EXPECT_EQ(spring_trap(&hero, hero.pos), '"');
  EXPECT_LT(depth, 6);
  EXPECT_EQ(stocked_depth, depth);
  EXPECT_TRUE(trap_moved_hero);
  trap_moved_hero = false;
  EXPECT_EQ(std::string(last_message), "You here a faint groan from below.");
}

// A monster that fell through a trapdoor is met on the level below.
TEST_F(LevelTest, AFallenMonsterIsFoundBelow) {
  build_fresh(13, 3);
  ASSERT_NE(monster_list, nullptr);
  CreatureRec *faller = static_cast<CreatureRec *>(monster_list->data);
  faller->stats.hp = 1000;
  traps[0] = TrapRec{'>', '.', faller->pos, 0};
  trap_count = 1;
  EXPECT_EQ(spring_trap(faller, faller->pos), '>');
  ASSERT_EQ(followers != nullptr ? followers->data : nullptr, faller);
  depth = 4;
  stocked_depth = 3;
  build_level(LEVEL_NORMAL);
  bool found = false;
  for (ListNode *n = monster_list; n != nullptr; n = n->next) found |= n->data == faller;
  EXPECT_TRUE(found);
  EXPECT_FALSE(has_flag(*faller, CF_LEFT_LEVEL));
}
