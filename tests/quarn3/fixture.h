// Fresh game state on a null terminal for in-process tests.
#pragma once

#include <chance.h>
#include <curses.h>
#include <gtest/gtest.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <startup.h>
#include <status.h>
#include <turn_state.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/null_curses.h"

namespace q3test {

// Set while a test runs: the game ending the process then (a key read past
// the pushed keys ends it as a lost terminal) fails the run.
inline bool test_running = false;
inline void fail_on_exit_during_test() {
  if (test_running) {
    fprintf(stderr, "the game ended the process during a test\n");
    _exit(3);
  }
}

// Clears the game state the tests touch: a hero in the middle of rock.
inline void reset_game_state() {
  free_monster_list(&level_monsters);  // what an earlier test's level left
  free_item_list(&level_items);
  hero = CreatureRec{};
  hero.pos = GridPos{40, 10};
  hero.stats = StatBlock{16, 0, 0, 1, 10, 12, "1d4"};
  max_hp = 12;
  cur_weapon = cur_armour = cur_ring[0] = cur_ring[1] = nullptr;
  purse = 0;
  amulet_carried = false;
  depth = 1;
  hunger_state = 0;
  trap_count = 0;
  for (RoomRec &room : rooms) room = RoomRec{};
  for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
  after = count_typed = hero_running = door_stop = firstmove = in_shell = false;
  count = no_command = 0;
  count_char = run_char = fight_char = take = 0;
  message_buffer[0] = '\0';
  message_end = message_column = 0;
  last_message[0] = '\0';
  push_back_top = -1;
  terse = jump = wizard_mode = false;
  seed = 7;
  reset_status_line();
}

// Curses on a null terminal with the game's windows and a fresh game.
class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = atexit(fail_on_exit_during_test) == 0;
    (void)registered;
    test_running = true;
    nonl();
    create_game_windows();
    reset_game_state();
    drain_keys();  // the null terminal's resize event
  }
  void TearDown() override {
    test_running = false;
    delwin(hero_view);
    delwin(monster_window);
    delwin(help_window);
    hero_view = monster_window = help_window = nullptr;
  }
  static void keys(const std::string &k) { testsupport::NullCurses::push_keys(k); }
  // Line `y` of a window (the hero's view by default), trailing blanks removed.
  static std::string row(int y, WINDOW *win = nullptr) {
    std::string text = testsupport::NullCurses::line(y, win != nullptr ? win : hero_view);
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
  static void drain_keys() {
    nodelay(stdscr, TRUE);
    while (wgetch(stdscr) != ERR) {
    }
    nodelay(stdscr, FALSE);
  }
  testsupport::NullCurses curses{24, 80};
};

// A fresh game whose pack and floor start empty and are freed afterwards.
class PackGame : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    free_item_list(&hero.pack);
    free_item_list(&level_items);
    inpack = 0;
  }
  void TearDown() override {
    free_item_list(&hero.pack);
    free_item_list(&level_items);
    Game::TearDown();
  }
  // A new item node on no list.
  static ListNode *new_item(int cls, int kind, int count = 1, int group = 0) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    auto *rec = static_cast<ItemRec *>(node->data);
    rec->cls = cls;
    rec->kind = kind;
    rec->count = count;
    rec->group = group;
    return node;
  }
};

}  // namespace q3test

namespace q3test {

// Curses of a given size with the game's windows, for tests that build levels.
class Screen {
 public:
  Screen(int lines, int cols) : curses_(lines, cols) {
    create_game_windows();
    reset_game_state();
  }
  ~Screen() {
    delwin(hero_view);
    delwin(monster_window);
    delwin(help_window);
    hero_view = monster_window = help_window = nullptr;
  }
  // The level map (the standard screen), one text line per screen line.
  static std::string level_text() {
    std::string text;
    for (int y = 0; y < LINES; y++) {
      std::string line = testsupport::NullCurses::line(y);
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }

 private:
  testsupport::NullCurses curses_;
};

}  // namespace q3test
