// The rooms, the hero's steps, the look around him and the monsters together:
// random commands through the turn loop on every level type at many depths
// must neither crash nor hang, and leave the level's lists sound.
#include <chance.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <rooms.h>
#include <sys/wait.h>
#include <timers.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_screen.h"

namespace {

// How a game played in a child process ended.
constexpr int kPlayedToTheEnd = 0;
constexpr int kLeftThroughAnEnding = 3;  // a death screen, a quit or a save
constexpr int kChecksFailed = 4;
constexpr int kNoChild = -1;  // fork failed
constexpr unsigned kHangSeconds = 60;
constexpr int kTurnsPerGame = 400;
constexpr int16_t kLevelsToDrain = 10;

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

// The keys behind the one pushed for each command, over and over: a space for
// "-- More --" and the questions a turn may ask, a rest that ends a turn a
// refused command left open, and a control-C, whose quit prompt (answered no
// by the next space) leaves any question that waits for one of its own keys,
// and a return for the lines an ending asks for. The game empties its typeahead after a trap or a blow, and an ending reads
// its answers outside any turn, so a feeder process keeps the pipe full; it
// ends once the game's end of the pipe is closed.
class EndlessKeys {
 public:
  EndlessKeys() {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    feeder_ = fork();
    if (feeder_ < 0) std::abort();
    if (feeder_ == 0) {
      close(ends[0]);
      signal(SIGPIPE, SIG_DFL);
      static const char kStream[] = " .\x03\r";
      while (write(ends[1], kStream, sizeof kStream - 1) > 0) {
      }
      _exit(0);
    }
    close(ends[1]);
    input_ = fdopen(ends[0], "r");
  }
  ~EndlessKeys() {
    fclose(input_);
    while (waitpid(feeder_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  EndlessKeys(const EndlessKeys &) = delete;
  EndlessKeys &operator=(const EndlessKeys &) = delete;

  FILE *input() const { return input_; }

 private:
  FILE *input_ = nullptr;
  pid_t feeder_ = -1;
};

struct Start {
  int32_t type;
  int32_t depth;
};

std::string describe(const Start &start, uint32_t seed) {
  return "type " + std::to_string(start.type) + " depth " + std::to_string(start.depth) + " seed " +
         std::to_string(seed);
}

// One game of random commands from a new level; checked after every turn.
void play_random_game(const Start &start, uint32_t seed) {
  const std::string commands = "hjklyubnhjklyubnHJKLYUBN.s><D^";
  EndlessKeys keys;
  GameScreen screen(24, 80, keys.input());
  reset_monster_kinds();
  bottom_level = 50;
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  register_daemon(run_monster_turns, nullptr, kPhaseAfter);
  register_daemon(try_spawn_wanderer, nullptr, kPhaseBefore);
  const int32_t before = alloc_count;
  seed_random(seed * 7919 + static_cast<uint32_t>(start.depth));
  depth = start.depth;
  build_level(start.type);
  const std::string where = describe(start, seed);
  for (int turn = 0; turn < kTurnsPerGame; ++turn) {
    // The blows of monsters and traps are not what is tried here.
    hero.stats.hp = hero.max_stats.hp = 500;
    if (hero.stats.level < kLevelsToDrain) hero.stats.level = kLevelsToDrain;
    food_left = 1000;
    no_command = 0;
    flushinp();
    GameScreen::keys(std::string(1, commands[next_random() % commands.size()]));
    run_command_turn();
    running = false;
    if (depth < 1 && level_type != kLevelOutdoor && level_type != kLevelTradingPost) {
      depth = 1;  // climbed out: start again below
      build_level(kLevelRooms);
    }
    ASSERT_NO_FATAL_FAILURE(expect_monsters_sound(where + " turn " + std::to_string(turn)));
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
  EXPECT_EQ(alloc_count, before) << where;
}

// The game's endings leave through exit(): the child says so in its status.
void leave_through_an_ending() {
  fflush(stdout);
  _exit(kLeftThroughAnEnding);
}

// Plays one game in a child process, so that an ending the game reaches on
// its own ends only that game; a crash, a sanitizer's report or a hang shows
// in the child's status. Returns that status, or kNoChild.
int play_in_child(const Start &start, uint32_t seed) {
  fflush(stdout);
  fflush(stderr);
  const pid_t child = fork();
  if (child < 0) return kNoChild;
  if (child == 0) {
    alarm(kHangSeconds);
    std::atexit(leave_through_an_ending);
    play_random_game(start, seed);
    fflush(stdout);
    _exit(::testing::Test::HasFailure() ? kChecksFailed : kPlayedToTheEnd);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(Soak, RandomCommandsOnEveryLevelTypeNeitherCrashNorHang) {
  const Start starts[] = {{kLevelRooms, 1},    {kLevelRooms, 12},     {kLevelRooms, 30},
                          {kLevelRooms, 45},   {kLevelMaze, 6},       {kLevelMaze, 35},
                          {kLevelOutdoor, -1}, {kLevelTradingPost, 3}};
  int games = 0, whole = 0;
  for (const Start &start : starts) {
    for (const uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 64u}) {
      const int status = play_in_child(start, seed);
      const std::string where = describe(start, seed);
      ASSERT_NE(status, kNoChild) << where << ": no child process";
      ASSERT_TRUE(WIFEXITED(status))
          << where << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
          << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? " (hung)" : "");
      const int code = WEXITSTATUS(status);
      EXPECT_TRUE(code == kPlayedToTheEnd || code == kLeftThroughAnEnding)
          << where << ": exit status " << code;
      games++;
      whole += code == kPlayedToTheEnd;
    }
  }
  // An ending now and then is the game's own; most games must be played out,
  // or the soak tries little.
  EXPECT_GE(whole * 4, games * 3) << whole << " of " << games << " games played to the end";
}

}  // namespace
