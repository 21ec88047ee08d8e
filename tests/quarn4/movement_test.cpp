/*
 * Moves the hero by single steps and by runs over a hand-made map and checks where the hero ends
 * up, what traps do and what stops a run. Single steps call move_hero() with the change in line
 * first and the change in column second. Runs go through queued keys and run_command_turn(), so
 * the command loop takes part. The outcome is read from globals such as the position,
 * last_message, take, and after, which a blocked step clears.
 */
#include <command.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <movement.h>
#include <traps.h>

#include <string>

#include "fixture.h"

namespace {

using Movement = q4test::Game;

// Stores the kind without SQ_REAL. That missing bit is what hides the trap, since the square
// itself shows plain floor.
void hide_trap(int x, int y, int kind) {
  map_chars[square_index(x, y)] = '.';
  map_flags[square_index(x, y)] = static_cast<uint8_t>(kind);
}

TEST_F(Movement, StepsOnFloorAndStopsAtWalls) {
  move_hero(0, 1);
  EXPECT_EQ(hero.c.pos.x, 21);
  hero.c.pos = GridPos{11, 10};
  // Set first, so that the check below proves the blocked step cleared it.
  after = 1;
  move_hero(0, -1);  // the wall
  EXPECT_EQ(hero.c.pos.x, 11);
  EXPECT_FALSE(after);
}

TEST_F(Movement, BearTrapHoldsForItsTurns) {
  hide_trap(21, 10, kBearTrap);
  move_hero(0, 1);
  EXPECT_EQ(hero.c.pos.x, 21);
  EXPECT_EQ(map_chars[square_index(21, 10)], '^');
  EXPECT_EQ(std::string(last_message), "you are caught in a bear trap");
  // Each of the three moves in the loop uses up one of these turns and goes nowhere; the fourth
  // move takes the hero from 21 to 22.
  EXPECT_EQ(stuck_turns, 3);
  for (int i = 0; i < 3; i++) {
    // Frees the message line, as the next message would otherwise wait for a key.
    message_position = 0;
    move_hero(0, 1);
    EXPECT_EQ(hero.c.pos.x, 21);
    EXPECT_EQ(std::string(last_message), "you are still stuck in the bear trap");
  }
  move_hero(0, 1);
  EXPECT_EQ(hero.c.pos.x, 22);
}

TEST_F(Movement, HiddenTrapIsRevealedWhenSprung) {
  hide_trap(20, 11, kSleepTrap);
  move_hero(1, 0);
  int square = square_index(20, 11);
  EXPECT_EQ(map_chars[square], '^');
  // Springing the trap sets SQ_REAL as well as the ^ on the map, so the square no longer counts as
  // hidden.
  EXPECT_NE(map_flags[square] & SQ_REAL, 0);
  EXPECT_EQ(no_command, 5);
  EXPECT_EQ(std::string(last_message), "a strange white mist envelops you and you fall asleep");
}

TEST_F(Movement, TrapdoorBuildsTheNextLevel) {
  hide_trap(20, 9, kTrapDoor);
  for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
  move_hero(-1, 0);
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(std::string(last_message), "you fell into a trap!");
  // The map stores what lies under the hero, so the landing square has to read as floor.
  EXPECT_EQ(map_chars[square_index(hero.c.pos.x, hero.c.pos.y)], '.');
  free_level_records();
}

TEST_F(Movement, TrapNamesFollowTerse) {
  EXPECT_STREQ(name_trap_kind(kDartTrap), "you found a poison dart trap");
  terse = 1;
  EXPECT_STREQ(name_trap_kind(kBearTrap), "a beartrap");
  // An unknown kind gives an empty string, not null, and the complaint goes to the message line
  // instead.
  EXPECT_STREQ(name_trap_kind(9), "");
  EXPECT_EQ(std::string(last_message), "wierd trap: 9");
}

TEST_F(Movement, ObjectsAreTakenButStairsAreNot) {
  map_chars[square_index(21, 10)] = '!';
  map_chars[square_index(22, 10)] = '%';
  move_hero(0, 1);
  EXPECT_EQ(take, '!');
  // Cleared by hand, so that a value other than 0 after the next step could only come from the
  // stairs.
  take = 0;
  move_hero(0, 1);
  EXPECT_EQ(take, 0);
  EXPECT_EQ(hero.c.pos.x, 22);
}

TEST_F(Movement, DiagonalStepNeverCutsAWallCorner) {
  // The step would lead from (11, 6) to (10, 5). It must leave the hero in place and clear after,
  // like a step into a wall.
  hero.c.pos = GridPos{11, 6};
  after = 1;
  move_hero(-1, -1);
  EXPECT_EQ(hero.c.pos.x, 11);
  EXPECT_FALSE(after);
}

// Passages drawn on rock: a corridor along line 10 from column 40 to 60,
// with passage number 1; the hero in it.
class Passage : public q4test::Game {
 protected:
  void SetUp() override {
    q4test::Game::SetUp();
    lay_corridor();
  }
  // Kept apart from SetUp() because a test that resets the game between its cases has to lay the
  // corridor again. Placing the hero by hand skips the bookkeeping of a move, so the old position
  // and room are set to match.
  static void lay_corridor() {
    for (int x = 40; x <= 60; x++) dig(x, 10);
    hero.c.pos = GridPos{58, 10};
    old_position = hero.c.pos;
    hero.c.room = &passages[1];
    old_room = hero.c.room;
  }
  static void dig(int x, int y) {
    map_chars[square_index(x, y)] = '#';
    // The 1 in the low bits is the passage number and has to agree with passages[1], the hero's
    // room here.
    map_flags[square_index(x, y)] = SQ_REAL | SQ_PASSAGE | 1;
  }
  // Runs turn after turn until the run ends (a rest key ends the turn
  // after it).
  static void run_until_stopped(const std::string &start) {
    keys(start + ".");
    // The rest key stays queued while the run lasts, so an empty queue means that the run is over.
    // The limit of 100 turns ends the loop if it never stops.
    for (int turn = 0; turn < 100 && !keys_used_up(); turn++) run_command_turn();
  }
};

TEST_F(Passage, RunsAtTheWestEndOfTheCorridor) {
  // A branch up (and down, for a fork) at column 40, the corridor's west end.
  struct Case {
    const char *what;
    bool passgo;
    int branch_bottom;
    int end_y;
  } cases[] = {
      {"without passgo the run stops at the end", false, 9, 10},
      {"passgo follows a single bend", true, 9, 5},
      {"passgo stops at a fork", true, 15, 10},
  };
  for (const Case &c : cases) {
    q4test::reset_game_state();
    lay_corridor();
    passgo = c.passgo;
    for (int y = 5; y <= c.branch_bottom; y++)
      if (y != 10) dig(40, y);
    run_until_stopped("H");
    EXPECT_EQ(hero.c.pos.x, 40) << c.what;
    EXPECT_EQ(hero.c.pos.y, c.end_y) << c.what;
  }
}

TEST_F(Passage, ForwardRunStopsAtAJunction) {
  // The branch meets the corridor at column 50, and the forward run from 58 has to stop there,
  // short of the west end at 40.
  for (int y = 5; y < 10; y++) dig(50, y);
  run_until_stopped("fh");
  EXPECT_EQ(hero.c.pos.x, 50);
}

TEST_F(Passage, ForwardRunStopsBeforeADoor) {
  map_chars[square_index(39, 10)] = '+';
  // The door carries passage number 1 but not SQ_PASSAGE, so it belongs to the corridor without
  // being a corridor square itself.
  map_flags[square_index(39, 10)] = SQ_REAL | 1;
  run_until_stopped("fh");
  EXPECT_EQ(hero.c.pos.x, 40);
  passgo = 0;
  run_until_stopped("H");  // a plain run goes onto the door
  EXPECT_EQ(hero.c.pos.x, 39);
}

}  // namespace
