// The look around the hero: the stops of a careful run and what a dark room
// leaves in view.
#include <gtest/gtest.h>
#include <surroundings.h>

#include "game_screen.h"

namespace {

struct Surroundings : ::testing::Test {
  GameScreen screen;
};

struct RunCase {
  const char *line9;   // the map above the hero's line, columns 38 to 42
  const char *line10;  // the hero's line
  bool runs_on;
};

TEST_F(Surroundings, ARunEastStopsAtADoorAheadOrASecondPassage) {
  const RunCase cases[] = {
      {"     ", "#####", true},   // a plain passage
      {"  #  ", "#####", false},  // a passage leaves above the hero
      {"   # ", "#####", true},   // a diagonal square is not in his line
      {"     ", "###+#", false},  // a door ahead
      {"     ", "+####", true},   // a door behind
      {"   ! ", "#####", false},  // something to look at
  };
  for (const RunCase &c : cases) {
    GameScreen fresh;
    mvaddstr(9, 38, c.line9);
    mvaddstr(10, 38, c.line10);
    hero.pos = hero.prev_pos = GridPos{40, 10};
    run_dir = 'l';
    running = door_stop = true;
    first_move = false;
    look_around(false, false);
    EXPECT_EQ(running, c.runs_on) << c.line9 << "/" << c.line10;
    EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 40)), '@');
  }
  running = door_stop = false;
}

// A dark room at (30, 5), 20 wide and 10 high, whose floor the hero has seen.
void lay_dark_room() {
  for (RoomRec &room : rooms) room = RoomRec{0, 0, 0, 0, ROOM_ABSENT, nullptr, nullptr};
  rooms[0] = RoomRec{30, 5, 20, 10, ROOM_DARK, nullptr, nullptr};
  for (int32_t y = 5; y < 15; y++)
    for (int32_t x = 30; x < 50; x++) {
      const char c = y == 5 || y == 14 ? '-' : (x == 30 || x == 49 ? '|' : '.');
      mvaddch(y, x, c);
      mvwaddch(view_window, y, x, c);
    }
  mvaddch(10, 30, '+');
  mvwaddch(view_window, 10, 30, '+');
  mvaddch(10, 29, '#');
}

TEST(LookAround, LeavingADarkRoomErasesItsFloorButKeepsWallsAndDoors) {
  GameScreen screen;
  lay_dark_room();
  hero.prev_pos = GridPos{30, 10};  // on the door
  hero.pos = GridPos{29, 10};       // out into the passage
  hero_room = &rooms[0];
  mvwaddch(view_window, 10, 30, '@');
  look_around(false, false);
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 31)), ' ');  // floor forgotten
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 11, 31)), ' ');
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 9, 30)), '|');   // wall kept
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 30)), '+');  // door kept
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 29)), '@');
  EXPECT_EQ(hero_room, nullptr);
  EXPECT_EQ(hero.prev_pos, hero.pos);
  rooms[0] = RoomRec{};
}

}  // namespace
