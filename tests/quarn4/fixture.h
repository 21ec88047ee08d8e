// Fresh game state on a null terminal for in-process tests.
#pragma once

#include <curses.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <keys.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <status.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cstring>
#include <string>

#include "support/null_curses.h"

namespace q4test {

// Rock everywhere, one lit room of real floor and walls from (10, 5) to
// (30, 15), the hero at (20, 10), and every turn and message state cleared.
// Frees the hero's pack.
inline void empty_pack() {
  while (EntityRec *item = hero.c.pack) {
    unlink_node(hero.c.pack, item);
    free_counted(item);
  }
  pack_count = 0;
  current_armour = current_weapon = current_rings[0] = current_rings[1] = nullptr;
}

// The disguises and chances of a new game drawn from seed 1.
inline void draw_disguises() {
  seed = 1;
  prepare_item_kinds();
}

inline void reset_game_state() {
  empty_pack();
  draw_disguises();
  genocide_made = 0;
  next_group = 2;
  hero = EntityRec{};
  hero.c.letter = '@';
  max_stats = StatBlock{16, 0, 1, 10, 12, "1d4", 12};
  hero.c.stats = max_stats;
  purse = 0;
  depth = 1;
  has_amulet = 0;
  free_level_records();
  fungus_hold = 0;
  current_armour = current_weapon = current_rings[0] = current_rings[1] = nullptr;
  hunger_state = 0;
  memset(map_chars, ' ', sizeof map_chars);
  memset(map_flags, SQ_REAL, sizeof map_flags);
  memset(map_monsters, 0, sizeof map_monsters);
  for (RoomRec &room : rooms) room = RoomRec{};
  for (RoomRec &passage : passages) passage = RoomRec{{}, {}, {}, 0, ROOM_GONE | ROOM_DARK, 0, {}};
  for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
  hero.c.room = &rooms[0];
  old_room = &rooms[0];
  rooms[0].pos = GridPos{10, 5};
  rooms[0].size = GridPos{21, 11};
  for (int x = 10; x <= 30; x++)
    for (int y = 5; y <= 15; y++) {
      bool wall_row = y == 5 || y == 15;
      bool wall_col = x == 10 || x == 30;
      map_chars[square_index(x, y)] = wall_row ? '-' : wall_col ? '|' : '.';
    }
  hero.c.pos = GridPos{20, 10};
  old_position = hero.c.pos;
  stuck_turns = 0;
  passgo = 0;
  food_left = 1300;
  hero_running = run_key = door_stop = first_move = 0;
  repeat_count = 0;
  count_key = new_count = fight_key = 0;
  no_command = 0;
  after = take = 0;
  message_buffer[0] = '\0';
  message_length = 0;
  message_position = 0;
  last_message[0] = '\0';
  remember_messages = 1;
  pending_last = -1;
  terse = jump = 0;
  seed = 7;
  game_lines = LINES < kMaxLines ? LINES : kMaxLines;
  game_cols = COLS < kMaxCols ? COLS : kMaxCols;
  reset_status_line();
}

// Curses on a null terminal of `Lines` by `Cols` with the game's modes and a
// fresh game.
template <int Lines, int Cols = 80>
class GameOn : public ::testing::Test {
 protected:
  void SetUp() override {
    keypad(stdscr, TRUE);
    nonl();
    reset_game_state();
    help_window = newwin(game_lines, game_cols, 0, 0);
    keys_used_up();  // drops the resize event of the null terminal
  }
  void TearDown() override {
    delwin(help_window);
    help_window = nullptr;
  }
  static void keys(const std::string &k) { testsupport::NullCurses::push_keys(k); }
  // Line `y` with trailing blanks removed.
  static std::string row(int y, WINDOW *win = nullptr) {
    std::string text = testsupport::NullCurses::line(y, win);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Whether every pushed key has been read.
  static bool keys_used_up() {
    nodelay(stdscr, TRUE);
    int key = wgetch(stdscr);
    while (key == KEY_RESIZE) key = wgetch(stdscr);
    nodelay(stdscr, FALSE);
    if (key == ERR) return true;
    ungetch(key);
    return false;
  }
  testsupport::NullCurses curses{Lines, Cols};
};

using Game = GameOn<24>;

}  // namespace q4test
