// Fresh game state on a null terminal for in-process tests.
#pragma once

#include <chance.h>
#include <files.h>
#include <curses.h>
#include <gtest/gtest.h>
#include <keys.h>
#include <levels.h>
#include <messages.h>
#include <options.h>
#include <status.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <string>

#include "support/null_curses.h"

namespace q5test {

// Clears every piece of game state the tests touch and builds a plain level:
// rock, with one room of floor whose walls are real, and the hero inside it.
inline void reset_game_state() {
  hero = EntityRec{};
  hero.c.type = '@';
  max_stats = StatBlock{16, 0, 1, 10, 12, "1x4", 12};
  hero.c.stats = max_stats;
  free_level_records();
  cur_weapon = cur_armor = cur_ring[0] = cur_ring[1] = nullptr;
  purse = 0;
  depth = 1;
  amulet = 0;
  no_command = 0;
  hunger_state = 0;
  for (auto &column : level_map)
    for (MapCellRec &cell : column) cell = MapCellRec{' ', CELL_REAL, nullptr};
  for (int x = 10; x <= 30; x++)
    for (int y = 5; y <= 15; y++) {
      bool wall_row = y == 5 || y == 15;
      bool wall_col = x == 10 || x == 30;
      level_map[x][y].glyph = wall_row ? '-' : wall_col ? '|' : '.';
    }
  hero.c.pos = GridPos{20, 10};
  old_position = hero.c.pos;
  for (TimerSlot &slot : timer_table) slot = TimerSlot{};
  count = count_char = count_typed = run_char = max_hit = take = dir_char = 0;
  after = running = door_stop = firstmove = to_death = kamikaze = move_on = again = false;
  has_hit = quit_in_command = status_on_request = false;
  last_command = last_dir = prev_last_command = prev_last_dir = 0;
  last_pick = prev_last_pick = nullptr;
  save_path[0] = '\0';  // an ending with no save path saves nothing
  message_buffer[0] = '\0';
  message_length = 0;
  message_pos = 0;
  last_message[0] = '\0';
  save_message_flag = 1;
  no_capital = 0;
  escape_ends_more = 0;
  pending_top = -1;
  terse = 0;
  jump = 0;
  seed = 7;
  reset_status_line();
}

// Curses on a null terminal with the game's terminal modes and a fresh game.
class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    keypad(stdscr, TRUE);
    nonl();
    help_window = newwin(LINES, COLS, 0, 0);
    reset_game_state();
    keys_used_up();  // drops the resize event of the null terminal
  }
  void TearDown() override {
    delwin(help_window);
    help_window = nullptr;
  }
  static void keys(const std::string &k) { testsupport::NullCurses::push_keys(k); }
  // Line `y` of the screen with trailing blanks removed.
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
  testsupport::NullCurses curses{24, 80};
};

}  // namespace q5test
