// A game screen on a null terminal: the four windows and a fresh hero, for
// tests of code that draws and reads keys.
#pragma once

#include <command.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <startup.h>
#include <timers.h>

#include <memory>
#include <string>

#include "support/null_curses.h"

class GameScreen {
 public:
  explicit GameScreen(int lines = 24, int cols = 80) : curses_(lines, cols) {
    fit_screen_size(lines, cols);
    view_window = newwin(screen_lines, screen_cols, 0, 0);
    monster_window = newwin(screen_lines, screen_cols, 0, 0);
    overlay_window = newwin(screen_lines, screen_cols, 0, 0);
    message_window = newwin(4, screen_cols, 0, 0);
    keypad(view_window, TRUE);
    keypad(message_window, TRUE);
    msg_len = 0;
    msg_col = 0;
    msg_buffer[0] = '\0';
    last_message[0] = '\0';
    clear_timers();
    make_hero();
    hero.pos = GridPos{40, 10};
    level_type = LEVEL_NORMAL;
    depth = 1;
    turn_counter = 0;
    running = run_mode = fight_mode = false;
    repeat_count = 0;
    opt_jump = false;
  }
  ~GameScreen() {
    delwin(view_window);
    delwin(monster_window);
    delwin(overlay_window);
    delwin(message_window);
    view_window = monster_window = overlay_window = message_window = nullptr;
    clear_timers();
  }
  // Line `y` of a window, trailing blanks removed.
  static std::string text(int y, WINDOW *win) {
    std::string line = testsupport::NullCurses::line(y, win);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  static void keys(const std::string &k) { testsupport::NullCurses::push_keys(k); }

  // A plain fighter with middling abilities.
  static void make_hero() {
    hero = CreatureRec{};
    hero.class_index = kFighter;
    StatBlock &s = hero.stats;
    s.str = s.intel = s.wis = s.dex = s.con = s.cha = 12;
    s.level = 1;
    s.ac = 10;
    s.hp = 12;
    hero.max_stats = s;
    hero.move_ticks = 6;
    hero.action = kActionNone;
  }

 private:
  testsupport::NullCurses curses_;
};
