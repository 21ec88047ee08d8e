// A new game of aquarn5 in which a quartermaster stands beside a fighter with
// a full purse, for playing the merchant's list in a terminal: the game's own
// start-up steps with a fixed seed, the merchant made before play begins.
#include <character.h>
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <kinds_setup.h>
#include <levels.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <options.h>
#include <random.h>
#include <signals.h>
#include <startup.h>
#include <timers.h>
#include <windows.h>

#include <cstdio>

int main() {
  snprintf(player_name, sizeof player_name, "%s", "tester");
  snprintf(fruit_name, sizeof fruit_name, "%s", "apple");
  no_record = true;
  seed_random(1);
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  initscr();
  screen_lines = LINES;
  screen_cols = COLS;
  install_signal_handlers();
  open_game_windows();
  class_choice = 0;
  make_scroll_titles();
  prepare_misc_magic_table();
  create_character();
  reset_monster_kinds();
  build_level(kLevelRooms);
  register_daemon(run_monster_turns, nullptr, kPhaseAfter);
  purse = 100000;
  create_monster_near(&hero, kQuartermasterKind, false);
  show_message("A quartermaster is near.");
  msg_col = 0;
  start_play();
}
