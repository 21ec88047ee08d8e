// The rooms, the hero's steps, the look around him and the monsters together:
// random commands through the turn loop on every level type at many depths
// must neither crash nor hang, and leave the level's lists sound.
#include <curses.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <random.h>
#include <rooms.h>
#include <timed_effects.h>
#include <timers.h>
#include <turns.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_screen.h"

namespace {

// After the keys, spaces for the "-- More --" prompts and the questions a
// turn may ask, each followed by a rest that ends a turn a refused command
// left open.
void with_spaces_ready(const std::string &keys) {
  std::string ready = keys;
  for (int i = 0; i < 40; ++i) ready += " .";
  GameScreen::keys(ready);
}

// Every monster stands on the map, once on the monster window, and no two
// share a square.
void expect_monsters_sound(const std::string &where) {
  for (const ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    ASSERT_GE(monster->pos.x, 0) << where;
    ASSERT_LT(monster->pos.x, screen_cols) << where;
    ASSERT_GE(monster->pos.y, 1) << where;
    ASSERT_LE(monster->pos.y, screen_lines - 3) << where;
    EXPECT_FALSE(monster->pos == hero.pos) << where;
    for (const ListNode *other = node->next; other != nullptr; other = other->next)
      EXPECT_FALSE(static_cast<const CreatureRec *>(other->data)->pos == monster->pos) << where;
  }
}

// The endings still leave the program at once: a game that ends during the
// soak must not pass for a soak that ran to its end.
bool soak_running = false;
void fail_if_the_game_ended() {
  if (!soak_running) return;
  fputs("the game ended during the soak\n", stderr);
  _exit(1);
}

TEST(Soak, RandomCommandsOnEveryLevelTypeNeitherCrashNorHang) {
  std::atexit(fail_if_the_game_ended);
  soak_running = true;
  struct Start {
    int32_t type;
    int32_t depth;
  };
  const Start starts[] = {{kLevelRooms, 1},    {kLevelRooms, 12},     {kLevelRooms, 30},
                          {kLevelRooms, 45},   {kLevelMaze, 6},       {kLevelMaze, 35},
                          {kLevelOutdoor, -1}, {kLevelTradingPost, 3}};
  const std::string commands = "hjklyubnhjklyubnHJKLYUBN.s><D^";
  GameScreen screen;
  reset_monster_kinds();
  bottom_level = 50;
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  register_daemon(run_monster_turns, nullptr, kPhaseAfter);
  register_daemon(try_spawn_wanderer, nullptr, kPhaseBefore);
  const int32_t before = alloc_count;
  for (const Start &start : starts) {
    for (const uint32_t seed : {1u, 2u, 3u, 64u}) {
      seed_random(seed * 7919 + static_cast<uint32_t>(start.depth));
      depth = start.depth;
      with_spaces_ready("");
      build_level(start.type);
      flushinp();
      const std::string where = "type " + std::to_string(start.type) + " depth " +
                                std::to_string(start.depth) + " seed " + std::to_string(seed);
      for (int turn = 0; turn < 300; ++turn) {
        // The blows of monsters and traps are not what is tried here.
        hero.stats.hp = hero.max_stats.hp = 500;
        food_left = 1000;
        no_command = 0;
        msg_col = 0;
        with_spaces_ready(std::string(1, commands[next_random() % commands.size()]));
        run_command_turn();
        flushinp();
        running = false;
        if (depth < 1 && level_type != kLevelOutdoor && level_type != kLevelTradingPost) {
          depth = 1;  // climbed out: start again below
          with_spaces_ready("");
          build_level(kLevelRooms);
          flushinp();
        }
        ASSERT_NO_FATAL_FAILURE(expect_monsters_sound(where + " turn " + std::to_string(turn)));
      }
    }
  }
  while (followers != nullptr) {
    ListNode *node = followers;
    unlink_node(followers, node);
    link_node_front(monster_list, node);
  }
  release_level();
  while (hero.pack != nullptr) {
    ListNode *node = hero.pack;
    unlink_node(hero.pack, node);
    free_item_node(node);
  }
  EXPECT_EQ(alloc_count, before);
  for (TimerSlot &slot : daemon_table) slot = TimerSlot{};
  for (TimerSlot &slot : fuse_table) slot = TimerSlot{};
  soak_running = false;
}

}  // namespace
