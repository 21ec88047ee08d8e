// A new game of aquarn5 set up for one scene, to be played in a terminal: the
// game's own start-up steps with a fixed seed, then the scene before play
// begins. "merchant": a fighter with a full purse and a quartermaster at his
// side. "magic": a magician on a level with a magic item lying on it.
#include <chance.h>
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <hero_setup.h>
#include <item_creation.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <options.h>
#include <signals.h>
#include <startup.h>
#include <timers.h>
#include <windows.h>
#include <world_state.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kFighter = 0;
constexpr int32_t kMagician = 1;

// Lays a potion, which magic detection marks, on the map's first line.
void lay_magic_item() {
  ListNode *potion = make_item_of_kind(kPotionClass, 0, 0, 0);
  static_cast<ItemRec *>(potion->data)->pos = GridPos{1, 1};
  link_node_front(level_items, potion);
}

}  // namespace

int main(int argc, char **argv) {
  const bool merchant = argc > 1 && strcmp(argv[1], "merchant") == 0;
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
  class_choice = merchant ? kFighter : kMagician;
  make_scroll_titles();
  prepare_misc_magic_table();
  create_character();
  reset_monster_kinds();
  build_level(kLevelRooms);
  register_daemon(run_monster_turns, nullptr, kPhaseAfter);
  if (merchant) {
    purse = 100000;
    create_monster_near(&hero, kQuartermasterKind, false);
    show_message("A quartermaster is near.");
  } else {
    lay_magic_item();
    show_message("Magic lies on this level.");
  }
  msg_col = 0;
  start_play();
}
