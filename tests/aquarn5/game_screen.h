// A game screen on a null terminal: the four windows and a fresh hero, for
// tests of code that draws and reads keys.
#pragma once

#include <game_state.h>
#include <lists.h>
#include <monster_kinds.h>
#include <options.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>

#include "support/null_curses.h"

class GameScreen {
 public:
  // Keys come from `input` when given, else only from those pushed.
  explicit GameScreen(int lines = 24, int cols = 80, FILE *input = nullptr)
      : curses_(lines, cols, input) {
    screen_lines = lines;
    screen_cols = cols;
    view_window = newwin(lines, cols, 0, 0);
    monster_window = newwin(lines, cols, 0, 0);
    overlay_window = newwin(lines, cols, 0, 0);
    message_window = newwin(kMessageLines, cols, 0, 0);
    msg_len = 0;
    msg_col = 0;
    msg_buffer[0] = '\0';
    last_message[0] = '\0';
    for (TimerSlot &slot : daemon_table) slot = TimerSlot{};
    for (TimerSlot &slot : fuse_table) slot = TimerSlot{};
    daemon_count = fuse_count = 0;
    hero = CreatureRec{};
    hero.turn_toggle = 1;
    hero.stats.level = 1;
    hero.stats.ac = 10;
    hero.stats.hp = hero.max_stats.hp = 12;
    hero.pos = GridPos{40, 10};
    level_type = kLevelRooms;
    depth = 1;
    turn_counter = 0;
    running = false;
    repeat_count = 0;
    no_command = 0;
    count_typed = false;
    last_command = last_fight_dir = 0;
    opt_jump = false;
    opt_pickup = true;
    reset_monster_kinds();  // as a new game has them: levels made in a test need monsters
  }
  ~GameScreen() {
    for (WINDOW *w : {view_window, monster_window, overlay_window, message_window}) delwin(w);
    view_window = monster_window = overlay_window = message_window = nullptr;
  }
  GameScreen(const GameScreen &) = delete;
  GameScreen &operator=(const GameScreen &) = delete;

  static void keys(const std::string &k) { testsupport::NullCurses::push_keys(k); }
  static std::string line(int y, WINDOW *win) { return testsupport::NullCurses::line(y, win); }

 private:
  testsupport::NullCurses curses_;
};
