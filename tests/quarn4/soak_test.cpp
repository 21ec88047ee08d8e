#include <chance.h>
#include <command.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <lists.h>

#include <random>
#include <string>

#include "level_fixture.h"
#include "support/save_soak.h"
#include "support/temp_folder.h"

namespace {

using Soak = q4test::Game;

// Random walking, running and stair use over many levels: no crash, no
// endless turn, and the records stay counted.
TEST_F(Soak, RandomPlayKeepsTheGameWhole) {
  const std::string keys_used = "hjklyubnHJKLYUBNs.>";
  for (int32_t start = 1; start <= 20; start++) {
    q4test::build_seeded_level(start, 1);
    for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
    hero.c.stats.max_hit_points = 127;
    passgo = start % 2;
    uint32_t choose = static_cast<uint32_t>(start);
    for (int turn = 0; turn < 400; turn++) {
      hero.c.stats.hit_points = 127;
      food_left = 1000;
      no_command = 0;
      choose = choose * 1103515245u + 12345u;
      int pick = static_cast<int>((choose >> 16) % (keys_used.size() + 1));
      std::string k = pick < static_cast<int>(keys_used.size()) ? std::string(1, keys_used[pick])
                                                                : std::string("fh");
      message_position = 0;
      keys(k + std::string(20, ' ') + ".");
      run_command_turn();
      while (!keys_used_up()) {
        message_position = 0;
        hero_running = 0;
        repeat_count = 0;
        run_command_turn();
      }
      ASSERT_TRUE(on_map(hero.c.pos.x, hero.c.pos.y));
      ASSERT_GE(hero.c.pos.y, 1);
      ASSERT_LT(hero.c.pos.y, game_lines - 1);
    }
  }
  free_level_records();
  q4test::empty_pack();
  EXPECT_EQ(live_records, 0);
}

// From the first level down: the stairs are always reachable, and ">" on
// them builds the next level.
TEST_F(Soak, StairsLeadDownThroughForty) {
  q4test::build_seeded_level(77, 1);
  for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
  for (int level = 1; level <= 40; level++) {
    std::vector<bool> reached = q4test::reachable_squares();
    int stairs = -1;
    for (int square = 0; square < kMapSquares; square++)
      if (map_chars[square] == '%') stairs = square;
    ASSERT_GE(stairs, 0);
    ASSERT_TRUE(reached[stairs]) << level;
    hero.c.pos =
        GridPos{static_cast<int8_t>(stairs / kMapHeight), static_cast<int8_t>(stairs % kMapHeight)};
    message_position = 0;
    keys(">.");
    run_command_turn();
    EXPECT_EQ(depth, level + 1);
  }
  free_level_records();
}

// Random bursts of the real program with a save and a restore between them.
TEST(PlaySoak, SavesAndRestoresBetweenRandomBurstsGiveBackTheSavedGame) {
  testsupport::TempFolder folder;
  testsupport::SaveSoak soak;
  soak.program = GAME_PROGRAM;
  soak.options.folder = folder.path();
  soak.options.env = {{"HOME", folder.path()}, {"LOGNAME", "tester"}, {"SEED", "13"}};
  soak.save_file = "quarn4.save";
  soak.more_text = "--More--";
  soak.status_start = "Level:";
  // Every command but quitting, saving, the shell and the option screen.
  soak.random_command = [](std::mt19937 &rng) {
    return testsupport::random_command(rng, "tz^s.><?/iIqrewWTPRdcD\x12\x0c v");
  };
  testsupport::run_save_soak(soak);
}

}  // namespace
