/*
 * Plays whole command turns from scripted keys and checks what each turn leaves in the game's
 * globals. A test queues input with keys(), calls run_command_turn() or a help or identify
 * routine, then reads counters, position, messages and the screen. Many key strings end in '.', a
 * plain action: keys_used_up() then shows whether the same turn went on to read it, which is how
 * commands that take no time are told from those that do.
 */
#include <chance.h>
#include <command.h>
#include <commands.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "fixture.h"

namespace {

using Turn = q4test::Game;

// A seed whose first `draws` draws of random_below(n) are all non-zero.
int32_t seed_without_zero(int n, int draws) {
  // Tries 1, 2, 3 and so on with no upper limit, so some seed must fit. The trials move the global
  // seed, so the caller has to set it again.
  for (int32_t candidate = 1;; candidate++) {
    seed = candidate;
    bool clean = true;
    for (int i = 0; i < draws && clean; i++) clean = random_below(n) != 0;
    if (clean) return candidate;
  }
}

TEST_F(Turn, CountedSearchRunsOncePerActionThenStops) {
  // One hidden wall beside the hero: every search draws once for it.
  int wall = square_index(21, 10);
  map_chars[wall] = '|';
  map_flags[wall] = 0;
  // With no zero among the draws the wall stays a '|', so each of the five searches still has it
  // to draw for.
  int32_t start = seed_without_zero(5, 5);
  seed = start;
  // Replays the five draws to learn the seed that the five searches must end on; one draw more or
  // less would give another value.
  for (int i = 0; i < 5; i++) random_below(5);
  int32_t after_five = seed;
  seed = start;
  keys("5s.");
  for (int turn = 1; turn <= 5; turn++) {
    run_command_turn();
    EXPECT_EQ(repeat_count, 5 - turn) << turn;
  }
  EXPECT_EQ(seed, after_five);
  EXPECT_EQ(map_chars[wall], '|');
  EXPECT_FALSE(keys_used_up());
  run_command_turn();  // the sixth action reads the next key
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, CountedIllegalCommandShowsOnceAndDropsTheCount) {
  // 'x' is no command, so it costs no action and the same turn goes on to the '.'.
  keys("5x.");
  run_command_turn();
  EXPECT_EQ(repeat_count, 0);
  EXPECT_TRUE(keys_used_up());
  EXPECT_STREQ(last_message, "");  // not kept for control-R
}

TEST_F(Turn, ForwardPrefixRunsWithDoorStop) {
  keys("fh");
  run_command_turn();
  // The prefix keeps the capital in fight_key while the run itself uses the small letter.
  EXPECT_EQ(fight_key, 'H');
  EXPECT_EQ(hero.c.pos.x, 19);
  EXPECT_TRUE(hero_running);
  EXPECT_EQ(run_key, 'h');
  EXPECT_TRUE(door_stop);
  EXPECT_FALSE(first_move);  // the step itself clears it
}

TEST_F(Turn, ForwardPrefixBeforeAnotherKeyDispatchesIt) {
  keys("fx.");
  run_command_turn();
  EXPECT_TRUE(keys_used_up());
  EXPECT_FALSE(hero_running);
}

TEST_F(Turn, FreeCommandsGiveAnotherAction) {
  struct Case {
    const char *what;
    std::string keys;
  } cases[] = {
      {"version", "v."},
      {"space", " ."},
      {"redraw", std::string(1, ctrl_key('L')) + "."},
      {"repeat message", std::string(1, ctrl_key('R')) + "."},
      {"no way down", ">."},
      {"no way up", "<."},
  };
  for (const Case &c : cases) {
    // Starts each case on an empty message line, so no wait for a key takes one of the queued
    // keys.
    message_position = 0;
    keys(c.keys);
    run_command_turn();
    EXPECT_TRUE(keys_used_up()) << c.what;
  }
}

TEST_F(Turn, HastedHeroActsTwice) {
  set_flag(hero.c.flags, CF_HASTED);
  keys("..");
  run_command_turn();
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, CountStopsAtTheLargestInt) {
  keys("99999999999999s");
  run_command_turn();
  // The typed number is too big for an int and stops at INT_MAX; the first search then uses up
  // one.
  EXPECT_EQ(repeat_count, INT_MAX - 1);
  EXPECT_EQ(count_key, 's');
}

TEST_F(Turn, FrozenHeroRestsUntilHeCanMoveAgain) {
  // No keys are queued, because a frozen turn reads none.
  no_command = 2;
  run_command_turn();
  EXPECT_EQ(no_command, 1);
  run_command_turn();
  EXPECT_EQ(no_command, 0);
  EXPECT_EQ(row(0), "You can move again");
}

TEST_F(Turn, StairsDownTakeNoTime) {
  // Puts the staircase under the hero, who stands at (20, 10).
  map_chars[square_index(20, 10)] = '%';
  keys(">.");
  run_command_turn();
  EXPECT_EQ(depth, 2);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, UpStairsNeedTheAmulet) {
  map_chars[square_index(20, 10)] = '%';
  keys("<.");
  run_command_turn();
  EXPECT_EQ(std::string(last_message), "your way is magically blocked");
  EXPECT_EQ(depth, 1);
}

TEST_F(Turn, IdentifyNamesMapCharacters) {
  struct Case {
    std::string key;
    const char *shown;
  } cases[] = {
      {"%", "'%': a staircase"},          {"|", "'|': wall of a room"},    {" ", "' ': solid rock"},
      {",", "',': the Amulet of Zalvek"}, {"~", "'~': unknown character"}, {"K", "'K': kobold"},
  };
  for (const Case &c : cases) {
    message_position = 0;
    keys(c.key);
    identify_map_char();
    EXPECT_EQ(row(0), c.shown) << c.key;
  }
}

TEST_F(Turn, HelpForOneKey) {
  keys("s");
  show_help();
  EXPECT_EQ(std::string(last_message), "s\tsearch for trap/secret door");
  message_position = 0;
  keys("~");
  show_help();
  EXPECT_EQ(std::string(last_message), "unknown character '~'");
}

TEST_F(Turn, FullHelpFitsOnePageOfTwentyFourLines) {
  // '*' asks for the whole list and the space leaves its only page.
  keys("* ");
  show_help();
  EXPECT_TRUE(keys_used_up());
  EXPECT_EQ(row(0, help_window).substr(0, 1), "?");
  EXPECT_EQ(row(22, help_window).substr(0, 1), "s");
  EXPECT_EQ(row(0, help_window).substr(40, 1), ">");
  EXPECT_EQ(row(23, help_window), "--Press space to continue--");
}

using ShortScreen = q4test::GameOn<22>;

TEST_F(ShortScreen, FullHelpTakesASecondPage) {
  // One space for each page; the prompt takes the bottom row, 21 on this screen.
  keys("*  ");
  show_help();
  EXPECT_TRUE(keys_used_up());
  // The second page holds the last four rows.
  EXPECT_EQ(row(0, help_window).substr(0, 2), "^[");
  EXPECT_EQ(row(3, help_window).substr(0, 1), "Q");
  EXPECT_EQ(row(21, help_window), "--Press space to continue--");
}

}  // namespace
