/*
 * Builds dungeon levels from chosen seeds and checks the result on the map that curses holds in
 * memory. Each test first makes a Screen, then the helpers set the seed, deal out a new game and
 * call build_level. The checks compare maps with stored ones, walk the level with a flood fill,
 * count live records across two builds and look for the amulet by depth.
 */
#include <hero_setup.h>
#include <item_kinds.h>
#include <levels.h>
#include <passages.h>
#include <squares.h>
#include <traps.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

#include "level_goldens.inc"

using q3test::Screen;

// The hero, the kinds' odds and looks and the food count, as a new game
// deals them out.
void set_up_new_game() {
  set_up_hero();
  deal_out_kinds();
  no_food = 0;
}

// Builds the level of `seed` at `level_depth` as a new game would.
void build_seeded_level(int32_t start, int32_t level_depth) {
  // The seed goes in before the set-up, so that anything random in the hero or the kinds repeats
  // along with the level.
  seed = start;
  set_up_new_game();
  depth = level_depth;
  max_depth = 0;
  // At column 0 no earlier message is pending, so one shown during the build need not wait for a
  // key.
  message_column = 0;
  build_level();
}

// Only blank rock and the two wall signs are refused; traps, items, stairs and '&' all pass.
bool passable(int ch) { return ch != ' ' && ch != '-' && ch != '|'; }

// Every square reachable from the hero by straight steps over anything but
// rock and walls (secret doors count as doors).
std::vector<std::vector<bool>> reachable() {
  std::vector<std::vector<bool>> seen(LINES, std::vector<bool>(COLS, false));
  std::vector<GridPos> todo{hero.pos};
  seen[hero.pos.y][hero.pos.x] = true;
  while (!todo.empty()) {
    GridPos at = todo.back();
    todo.pop_back();
    const GridPos steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (GridPos step : steps) {
      int x = at.x + step.x, y = at.y + step.y;
      // The range tests come first because seen[y][x] may only be indexed inside the screen.
      if (x < 0 || y < 0 || x >= COLS || y >= LINES || seen[y][x]) continue;
      if (!passable(static_cast<int>(mvinch(y, x) & A_CHARTEXT))) continue;
      // Marked when pushed rather than when popped, so no square enters the stack twice and the
      // loop ends.
      seen[y][x] = true;
      todo.push_back(GridPos{x, y});
    }
  }
  return seen;
}

// The maps depend on the order of the random draws, so a change in how the set-up or the build
// draws numbers can show up here even when the levels are still sound.
TEST(Levels, FixedSeedsBuildTheSameFirstLevels) {
  Screen screen(24, 80);
  for (const LevelGolden &golden : kLevelGoldens) {
    seed = golden.seed;
    set_up_new_game();
    depth = 1;
    max_depth = 0;
    build_level();
    EXPECT_EQ(Screen::level_text(), golden.map) << "seed " << golden.seed;
  }
}

TEST(Levels, EveryLevelIsWholeAndWalkable) {
  struct Size {
    int lines, cols;
  } sizes[] = {{22, 70}, {24, 80}, {30, 120}};
  const int32_t depths[] = {1, 4, 12, 30};
  for (Size size : sizes) {
    Screen screen(size.lines, size.cols);
    for (int32_t level_depth : depths) {
      for (int32_t s = 1; s <= 60; s++) {
        // Three sizes, four depths and sixty seeds make 720 levels, with seeds from 7919 to
        // 475140.
        build_seeded_level(s * 7919, level_depth);
        std::string where = std::to_string(size.lines) + "x" + std::to_string(size.cols) +
                            " depth " + std::to_string(level_depth) + " seed " + std::to_string(s);
        EXPECT_GE(passages_dug, 8) << where;
        EXPECT_LE(passages_dug, 12) << where;
        for (int x = 0; x < COLS; x++) {
          EXPECT_EQ(mvinch(0, x) & A_CHARTEXT, static_cast<chtype>(' ')) << where;
          EXPECT_EQ(mvinch(LINES - 1, x) & A_CHARTEXT, static_cast<chtype>(' ')) << where;
        }
        auto seen = reachable();
        int stairs = 0, shown_traps = 0, secret_doors = 0;
        for (int y = 0; y < LINES; y++)
          for (int x = 0; x < COLS; x++) {
            int ch = static_cast<int>(mvinch(y, x) & A_CHARTEXT);
            // A floor or passage square that the fill did not reach is cut off from the hero.
            if (ch == '.' || ch == '#') {
              EXPECT_TRUE(seen[y][x]) << where << " at " << x << "," << y;
            }
            if (ch == '%') {
              stairs++;
              // The size of a room counts its walls: one at column 30 with width 21 has its right
              // wall at 50, so stairs may stand in columns 31 to 49.
              const RoomRec *room = find_room_at(GridPos{x, y});
              ASSERT_NE(room, nullptr) << where;
              EXPECT_GT(x, room->pos.x) << where;
              EXPECT_LT(x, room->pos.x + room->size.x - 1) << where;
              EXPECT_GT(y, room->pos.y) << where;
              EXPECT_LT(y, room->pos.y + room->size.y - 1) << where;
            }
            // The map marks a trap with '^' even before the hero has found it. The count is
            // compared with trap_count below, so a trap that was drawn over or shares a square
            // with another is noticed.
            if (ch == '^') {
              shown_traps++;
              const TrapRec *trap = find_trap_at(y, x);
              ASSERT_NE(trap, nullptr) << where;
              EXPECT_NE(strchr(">}${~`", trap->kind), nullptr) << where;
            }
            if (ch == '&') secret_doors++;
          }
        EXPECT_EQ(stairs, 1) << where;
        EXPECT_LE(trap_count, kTrapSlots) << where;
        EXPECT_EQ(shown_traps, trap_count) << where;
        for (const RoomRec &room : rooms) {
          // A gone room has no floor; its position is a single square where passages meet, and it
          // must be reachable and off the first and last lines.
          if (room.flags & RF_GONE) {
            EXPECT_TRUE(seen[room.pos.y][room.pos.x]) << where << " crossing";
            EXPECT_GT(room.pos.y, 0) << where;
            EXPECT_LT(room.pos.y, LINES - 1) << where;
          } else if (level_depth == 1) {
            // Depth 1 has no dark rooms, and depths 12 and 30 have no lit ones. At depth 4 either
            // may occur, so nothing is checked there.
            EXPECT_FALSE(room.flags & RF_DARK) << where;
          } else if (level_depth >= 11) {
            EXPECT_TRUE(room.flags & RF_DARK) << where;
          }
        }
        if (level_depth == 1) {
          EXPECT_EQ(secret_doors, 0) << where;
        }
        // The hero is drawn in hero_view only; the map underneath keeps the floor he stands on.
        EXPECT_EQ(mvwinch(hero_view, hero.pos.y, hero.pos.x) & A_CHARTEXT,
                  static_cast<chtype>('@'));
        EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('.')) << where;
      }
    }
  }
}

TEST(Levels, ANewLevelFreesTheMonstersWithTheirPacks) {
  Screen screen(24, 80);
  auto count_monsters = [] {
    int monsters = 0;
    for (ListNode *node = level_monsters; node != nullptr; node = node->next) monsters++;
    return monsters;
  };
  build_seeded_level(11, 3);
  // Without a monster the rest of the test would prove nothing.
  ASSERT_GT(count_monsters(), 0);
  // Each monster is a node and a record.
  int32_t others = live_records - 2 * count_monsters();
  // Gives every monster a pack of one item, which is two more records. A build that freed the
  // monsters but not their packs would leave live_records too high at the end.
  for (ListNode *node = level_monsters; node != nullptr; node = node->next)
    link_at_head(&static_cast<CreatureRec *>(node->data)->pack, new_list_node(sizeof(ItemRec)));
  build_seeded_level(12, 3);
  EXPECT_EQ(live_records, others + 2 * count_monsters());
}

TEST(Levels, DeepLevelsHoldTheAmulet) {
  Screen screen(24, 80);
  build_seeded_level(3, 26);
  ASSERT_NE(level_items, nullptr);
  // The amulet is expected at the head of the item list at depth 26, while at depth 25 the whole
  // list is searched to show that it is absent.
  const auto *amulet = static_cast<const ItemRec *>(level_items->data);
  EXPECT_EQ(amulet->cls, kAmulet);
  EXPECT_EQ(mvinch(amulet->pos.y, amulet->pos.x) & A_CHARTEXT, static_cast<chtype>(','));
  build_seeded_level(3, 25);
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    EXPECT_NE(static_cast<const ItemRec *>(node->data)->cls, kAmulet);
}

}  // namespace
