/*
 * Moves the hero about a small room and checks where he stops, what he is shown and which keys are
 * used up. Some tests call move_hero directly for a single step; others type keys and play whole
 * turns, because counts and runs carry over from turn to turn in globals. The map on the standard
 * screen holds what is really there, while hero_view holds only what the hero has seen, and the
 * two are read separately.
 */
#include <command.h>
#include <movement.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <traps.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

// A lit room from column 30 to 50 and line 5 to 15, walls included, as room 0.
class Walk : public q3test::Game {
 protected:
  void SetUp() override {
    q3test::Game::SetUp();
    RoomRec &room = rooms[0];
    room.pos = GridPos{30, 5};
    room.size = GridPos{21, 11};
    paint_room_walls(room);
    bear_trap_turns = 0;
    // These globals may still describe an earlier test, so they are made to agree with the hero
    // standing in this room.
    old_room = &room;
    old_position = hero.pos;
  }
  // Both readers take the column first, as GridPos does, while curses takes the line first.
  static char level_at(int x, int y) { return static_cast<char>(mvinch(y, x) & A_CHARTEXT); }
  static char view_at(int x, int y) {
    return static_cast<char>(mvwinch(hero_view, y, x) & A_CHARTEXT);
  }
  static void passage(int from_x, int to_x, int y) {
    for (int x = from_x; x <= to_x; x++) mvaddch(y, x, '#');
  }
  // Plays turns until the run ends; the first turn reads `typed`. A run
  // that ends on a refused step leaves the turn another action: a search.
  static void run_with(const std::string &typed) {
    keys(typed + "s");
    // The first turn is played outside the loop because hero_running is set only once the typed
    // key has been read. The limit of 40 turns makes a run that never stops fail instead of
    // hanging.
    run_command_turn();
    for (int turn = 0; turn < 40 && hero_running; turn++) run_command_turn();
    EXPECT_FALSE(hero_running);
  }
  static void place_trap(int x, int y, int kind) {
    // The map gets the trap sign at once; whether the hero sees it depends on TF_FOUND in the
    // record.
    mvaddch(y, x, '^');
    traps[0] = TrapRec{{x, y}, kind, 0};
    trap_count = 1;
  }
};

TEST_F(Walk, MovesIntoAWallAreUsedUpWithinTheTurn) {
  hero.pos = GridPos{31, 10};
  // The hero already stands beside the wall at column 30. None of the five refused moves takes up
  // the turn, so a single turn uses the whole count and goes on to read the 's'.
  keys("5hs");
  run_command_turn();
  EXPECT_EQ(hero.pos.x, 31);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Walk, RunningStopsAtTheWall) {
  run_with("H");
  EXPECT_EQ(hero.pos.x, 31);
  EXPECT_EQ(hero.pos.y, 10);
  EXPECT_EQ(view_at(31, 10), '@');
}

TEST_F(Walk, ACountedFightPrefixRunsAgainInTheSameDirection) {
  hero.pos = GridPos{34, 10};
  // The count applies to the prefix and its direction together. The first run covers columns 34 to
  // 31, and the two left over meet the wall at once.
  keys("3fhs");
  run_command_turn();
  EXPECT_EQ(count, 2);  // the first run goes on over the next turns
  EXPECT_TRUE(hero_running);
  for (int turn = 0; turn < 5 && !keys_used_up(); turn++) run_command_turn();
  EXPECT_EQ(hero.pos.x, 31);
  EXPECT_EQ(fight_char, 'H');
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Walk, ABearTrapHoldsForThreeMoves) {
  place_trap(41, 10, '}');
  // The arguments are the change in line and then in column, so this is one step to the right,
  // onto the trap.
  move_hero(0, 1);
  EXPECT_EQ(hero.pos.x, 41);
  EXPECT_STREQ(last_message, "You are caught in a bear trap");
  EXPECT_TRUE(traps[0].flags & TF_FOUND);
  for (int move = 0; move < 3; move++) {
    message_column = 0;
    // Emptied so that the text from the previous move cannot pass for a new message.
    last_message[0] = '\0';
    move_hero(0, 1);
    EXPECT_EQ(hero.pos.x, 41);
    EXPECT_STREQ(last_message, "You are still stuck in the bear trap");
  }
  move_hero(0, 1);
  EXPECT_EQ(hero.pos.x, 42);
  // Once the hero has stepped off, the trap he found stays visible behind him.
  EXPECT_EQ(view_at(41, 10), '^');
}

TEST_F(Walk, ATrapdoorLeadsToTheNextLevel) {
  place_trap(41, 10, '>');
  max_depth = 1;
  move_hero(0, 1);
  EXPECT_EQ(depth, 2);
  EXPECT_STREQ(last_message, "You fell into a trap!");
  EXPECT_EQ(level_at(hero.pos.x, hero.pos.y), '.');
  EXPECT_EQ(view_at(hero.pos.x, hero.pos.y), '@');
}

TEST_F(Walk, LeavingADarkRoomForgetsTheFloorBesideTheDoor) {
  rooms[0].flags |= RF_DARK;
  mvaddch(10, 50, '+');
  passage(51, 53, 10);
  hero.pos = GridPos{49, 10};
  look_around(0);
  EXPECT_EQ(view_at(48, 10), '.');
  // The first step puts the hero in the doorway at column 50 and the second in the passage at 51.
  // After that the floor at 48 and 49 is forgotten, but the wall and the door stay on view.
  for (int step = 0; step < 2; step++) {
    move_hero(0, 1);
    look_around(0);
  }
  EXPECT_EQ(hero.pos.x, 51);
  EXPECT_EQ(view_at(48, 10), ' ');
  EXPECT_EQ(view_at(49, 10), ' ');
  EXPECT_EQ(view_at(49, 9), ' ');
  EXPECT_EQ(view_at(50, 9), '|');
  EXPECT_EQ(view_at(50, 10), '+');
  EXPECT_EQ(view_at(52, 10), '#');
}

TEST_F(Walk, EnteringALitRoomShowsItWhole) {
  mvaddch(10, 50, '+');
  passage(51, 53, 10);
  hero.pos = GridPos{51, 10};
  // The hero starts in the passage. If this still named room 0, stepping onto the door would not
  // look like entering it.
  old_room = nullptr;
  move_hero(0, -1);
  EXPECT_EQ(hero.pos.x, 50);
  EXPECT_EQ(view_at(31, 6), '.');
  EXPECT_EQ(view_at(30, 5), '-');
}

TEST_F(Walk, AWatchfulRunStopsAtJunctionsDoorsAndItems) {
  // A run halts level with a side passage, at 55, but one square before a door, at 58. The item at
  // column 56 stops it at 55, where it first lies diagonally next to the hero. The passage at
  // column 50 is behind the start and is never passed, so that run goes on to the end at 60.
  struct Case {
    const char *what;
    int x, y, ch;  // what is put beside the passage from column 51 to 60
    int stop;      // where the run from column 51 to the right stops
  } cases[] = {
      {"a side passage", 55, 9, '#', 55},
      {"a door in line", 59, 10, '+', 58},
      {"an item beside the way", 56, 11, ':', 55},
      {"a side passage behind", 50, 9, '#', 60},
  };
  for (const Case &c : cases) {
    // Wipes the whole map, the room included, so that nothing put there by the previous case can
    // stop this run.
    erase();
    passage(51, 60, 10);
    mvaddch(c.y, c.x, static_cast<chtype>(c.ch));
    hero.pos = GridPos{51, 10};
    run_with("fl");
    EXPECT_EQ(hero.pos.x, c.stop) << c.what;
    drain_keys();
  }
}

TEST_F(Walk, HiddenTrapsShowAsFloorAndSecretDoorsAsWalls) {
  place_trap(35, 7, '$');
  mvaddch(5, 40, '&');
  mvaddch(8, 30, '&');
  // The map has '^' here from the start, so the floor sign can only come from looking up the
  // trap's record.
  EXPECT_EQ(show(7, 35), '.');
  traps[0].flags |= TF_FOUND;
  EXPECT_EQ(show(7, 35), '^');
  EXPECT_EQ(choose_wall_char(5, 40), '-');
  EXPECT_EQ(choose_wall_char(8, 30), '|');
  reveal_room_at(hero.pos);
  EXPECT_EQ(view_at(40, 5), '-');
  EXPECT_EQ(view_at(30, 8), '|');
}

TEST_F(Walk, AConfusedStepStaysOnSteppableSquares) {
  hero.pos = GridPos{31, 6};  // the room's upper left corner square
  for (int i = 0; i < 200; i++) {
    GridPos to = pick_random_step(hero.pos);
    EXPECT_GE(to.x, 31);
    EXPECT_GE(to.y, 6);
    EXPECT_LE(to.x, 32);
    EXPECT_LE(to.y, 7);
  }
}

// Rows read whole give what square-by-square reading gives, at the edges of
// the windows and past them too.
TEST_F(Walk, RowsReadWholeMatchSquareBySquareReading) {
  // The marks sit on or next to the first and last columns, where a reading shifted by one would
  // show.
  mvaddch(3, 0, '#');
  mvaddch(3, COLS - 1, '+');
  mvwaddch(monster_window, 3, 1, 'K');
  mvwaddch(monster_window, 3, COLS - 2, 'B');
  mvaddch(3, COLS - 2, '%');
  struct Row {
    int y, x, count;
  };
  // The rows start before the left edge, run past the right one, lie above and below the screen,
  // and include an empty one. The last is longer than kRowPiece, so it cannot be read in one
  // piece.
  const Row rows[] = {{3, 0, 5},         {3, -2, 5},         {3, COLS - 3, 3},
                      {3, COLS - 2, 4},  {3, -3, COLS + 6},  {-1, 0, 4},
                      {LINES, 2, 3},     {10, 29, 23},       {3, 5, 0},
                      {3, -40, kRowPiece + 20}};
  for (const Row &row : rows) {
    // One slot more than asked for, holding -1, which no character gives. If it has changed at the
    // end, the reader wrote too far.
    std::vector<int> map(static_cast<size_t>(row.count) + 1, -1);
    std::vector<int> monsters(static_cast<size_t>(row.count) + 1, -1);
    read_map_row(row.y, row.x, row.count, map.data());
    read_window_row(monster_window, row.y, row.x, row.count, monsters.data());
    for (int i = 0; i < row.count; i++) {
      EXPECT_EQ(map[static_cast<size_t>(i)], char_at(row.y, row.x + i))
          << "line " << row.y << " column " << row.x + i;
      // Curses gives no character for a place outside the window, so the blank expected there is
      // supplied by hand.
      int letter = row.y >= 0 && row.y < LINES && row.x + i >= 0 && row.x + i < COLS
                       ? static_cast<int>(mvwinch(monster_window, row.y, row.x + i) & A_CHARTEXT)
                       : ' ';
      EXPECT_EQ(monsters[static_cast<size_t>(i)], letter)
          << "line " << row.y << " column " << row.x + i;
    }
    EXPECT_EQ(map.back(), -1) << "read past the row";
    EXPECT_EQ(monsters.back(), -1) << "read past the row";
  }
}

}  // namespace
