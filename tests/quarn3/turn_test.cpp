/*
 * Plays turns of the command loop from queued keys and checks what they leave behind. A test
 * pushes a string of keys, calls run_command_turn and then looks at the globals, the screen and
 * whether keys are left over, which shows how many the turn read. Many strings end in "s", because
 * a search uses up the turn while free or refused commands ask for another key. Where chance
 * matters, a loop first looks for a seed with the wanted draw and then sets that seed again.
 */
#include <command.h>
#include <commands.h>

#include <climits>
#include <string>
#include <utility>

#include "fixture.h"

namespace {

using Turn = q3test::Game;

// The generator's state after `draws` draws from `start`.
int32_t seed_after(int32_t start, int draws) {
  // Moves the global generator, so the caller has to set its own start again afterwards.
  seed = start;
  for (int i = 0; i < draws; i++) random_below(100);
  int32_t result = seed;
  return result;
}

// A seed whose next `draws` draws of 100 all miss a secret door (20 or more).
int32_t seed_missing_doors(int draws) {
  // Tries the seeds 1, 2, 3 and so on. Five misses in a row have a chance of about one in three
  // (0.8 to the fifth), so the search is short.
  for (int32_t s = 1;; s++) {
    seed = s;
    bool all_miss = true;
    for (int i = 0; i < draws && all_miss; i++) all_miss = random_below(100) >= 20;
    if (all_miss) return s;
  }
}

TEST_F(Turn, CountedSearchRepeatsWithoutReadingKeys) {
  // With one secret door next to the hero a search makes one draw, so five searches make the five
  // draws worked out below.
  mvaddch(hero.pos.y, hero.pos.x + 1, '&');
  int32_t start = seed_missing_doors(5);
  int32_t expected = seed_after(start, 5);
  seed = start;
  keys("5s");
  for (int turn = 0; turn < 5; turn++) {
    run_command_turn();
    EXPECT_EQ(count, 4 - turn);
  }
  EXPECT_EQ(seed, expected);  // one draw for the secret door per search
  EXPECT_TRUE(keys_used_up());
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x + 1) & A_CHARTEXT, static_cast<chtype>('&'));
}

TEST_F(Turn, ACountBeforeAFreeCommandIsCancelled) {
  // Had the 5 survived the "i", the search would leave a count of 4.
  keys("5is");
  run_command_turn();
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, FreeCommandsGiveAnotherAction) {
  keys("iv/Gs");
  run_command_turn();
  EXPECT_TRUE(keys_used_up());
  EXPECT_STREQ(last_message, "'G' : gnome");
}

TEST_F(Turn, HastedHeroActsTwice) {
  hero.flags |= CF_HASTED;
  // The first "s" is one action, "?" takes "k" as its argument and is free, and the second "s" is
  // the other action.
  keys("s?ksx");
  run_command_turn();
  EXPECT_FALSE(keys_used_up());  // "x" waits for the next turn
  EXPECT_EQ(read_game_key(hero_view), 'x');
}

TEST_F(Turn, KeysWithoutACommand) {
  // The closing "s" in the strings ends the turn, because the key before it does not. It prints
  // nothing, so the message under test stays the last one.
  struct Case {
    std::string keys;
    const char *message;
  } cases[] = {
      {"~s", "Illegal command '~'."},
      {"\x01s", "Illegal command '^A'."},
      {">s", "I see no way down."},
      {"<s", "I see no way up."},
      {"/as", "'a' : unknown character"},
      {"/%s", "'%' : passage leading down"},
      {"vs", "Quarn version 3.6.4. (zelbik was here)"},
      {"?fs", "f<dir>\tforward until find something"},
      {"?xs", "Unknown character 'x'"},
  };
  for (const Case &c : cases) {
    keys(c.keys);
    run_command_turn();
    EXPECT_STREQ(last_message, c.message) << c.keys;
    EXPECT_TRUE(keys_used_up()) << c.keys;
  }
}

TEST_F(Turn, IllegalCommandCancelsACount) {
  // If the 3 were kept, the search would leave 2.
  keys("3Cs");
  run_command_turn();
  EXPECT_EQ(count, 0);
}

TEST_F(Turn, StairsDownBuildTheNextLevel) {
  mvaddch(hero.pos.y, hero.pos.x, '%');
  keys(">s");
  run_command_turn();
  EXPECT_EQ(depth, 2);
}

TEST_F(Turn, QuitAnsweredNoReturnsToTheGame) {
  keys("Qns");
  run_command_turn();
  EXPECT_TRUE(keys_used_up());
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(count, 0);
}

TEST_F(Turn, TypedCountIsHeldAtTheLargestInt) {
  // The typed number is far over the limit and is held at INT32_MAX; the one search made then
  // takes 1 off.
  keys("99999999999999s");
  run_command_turn();
  EXPECT_EQ(count, INT32_MAX - 1);
  count = 0;
}

TEST_F(Turn, HelplessHeroWaitsWithoutKeys) {
  no_command = 2;
  run_command_turn();
  EXPECT_EQ(no_command, 1);
  run_command_turn();
  EXPECT_EQ(no_command, 0);
  EXPECT_STREQ(last_message, "You can move again.");
}

TEST_F(Turn, SearchFindsASecretDoorAndStopsTheCount) {
  mvaddch(hero.pos.y - 1, hero.pos.x - 1, '&');
  // A seed whose first draw finds the door.
  int32_t s = 1;
  for (;; s++) {
    seed = s;
    if (random_below(100) < 20) break;
  }
  seed = s;
  keys("4s");
  run_command_turn();
  EXPECT_EQ(mvinch(hero.pos.y - 1, hero.pos.x - 1) & A_CHARTEXT, static_cast<chtype>('+'));
  EXPECT_EQ(count, 0);
}

TEST_F(Turn, SearchNamesAFoundTrap) {
  mvaddch(hero.pos.y + 1, hero.pos.x, '^');
  // The record must lie on the same square as the '^' above, since the name of the trap comes from
  // the record.
  traps[0] = TrapRec{{hero.pos.x, hero.pos.y + 1}, '}', 0};
  trap_count = 1;
  int32_t s = 1;
  for (;; s++) {
    seed = s;
    if (random_below(100) <= 50) break;
  }
  seed = s;
  keys("s");
  run_command_turn();
  EXPECT_STREQ(last_message, "You found a beartrap.");
  EXPECT_TRUE(traps[0].flags & TF_FOUND);
  EXPECT_EQ(mvwinch(hero_view, hero.pos.y + 1, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('^'));
}

TEST(HelpPages, AShortScreenShowsTheRestOnASecondPage) {
  for (auto [lines, spaces] : {std::pair{22, 2}, std::pair{24, 1}}) {
    testsupport::NullCurses curses(lines, 70);
    create_game_windows();
    q3test::reset_game_state();
    // For 22 lines this gives "*", two spaces and "q"; for 24 lines one space. Reading the "q"
    // afterwards proves that the help took exactly the keys its pages need.
    std::string typed(static_cast<size_t>(spaces) + 2, ' ');
    typed.front() = '*';
    typed.back() = 'q';
    testsupport::NullCurses::push_keys(typed);
    show_help();
    EXPECT_EQ(wgetch(hero_view), 'q') << lines;
    delwin(hero_view);
    delwin(monster_window);
    delwin(help_window);
  }
}

}  // namespace
