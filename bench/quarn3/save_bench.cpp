// Saving and restoring a mid-game state, to and from memory.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <state.h>
#include <timers.h>
#include <weapons.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Curses on /dev/null with the game's windows, unless already started.
void start_null_screen() {
  // Curses leaves stdscr null until a terminal is set up, so it serves as the started flag.
  if (stdscr != nullptr) return;
  // Static because curses goes on using both streams after this function returns.
  static FILE *out = fopen("/dev/null", "w");
  static FILE *in = fopen("/dev/null", "r");
  set_term(newterm("xterm", out, in));
  // /dev/null reports no window size, so it is fixed here before the game's windows are made.
  resizeterm(24, 80);
  create_game_windows();
}

void pack_item(int cls, int kind) {
  ListNode *node = new_item_node(cls, kind);
  if (cls == kWeapon) set_weapon_stats(static_cast<ItemRec *>(node->data), kind);
  add_item_to_pack(node, true);
}

// A game on level 5: a pack of eight items, the level's monsters and items
// with six more monsters chasing the hero, the timers of a new game.
void set_up_mid_game() {
  // The library may call a benchmark several times while settling its iteration count; the flag
  // keeps one game for all of them.
  static bool done = false;
  if (done) return;
  done = true;
  start_null_screen();
  seed = 99;
  set_up_hero();
  deal_out_kinds();
  depth = max_depth = 5;
  message_column = 0;
  build_level();
  message_column = 0;  // nothing waits behind a "--More--"
  for (int cls : {kWeapon, kWeapon, kWeapon, kArmour, kFood, kPotion, kScroll, kRing})
    pack_item(cls, 1);
  for (int i = 0; i < 6; i++) {
    // With no free square left, the game simply has fewer than six extra monsters.
    GridPos at{};
    if (!find_floor_square(&at)) break;
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, 'A' + i, at);
    // Points at the hero's own position, not a copy, so the goal follows him.
    static_cast<CreatureRec *>(node->data)->goal = &hero.pos;
  }
  // Every slot is cleared first, so the table holds just the four timers registered below.
  for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, 70, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
}

void SaveGameState(benchmark::State &state) {
  set_up_mid_game();
  static char buffer[1 << 20];
  FILE *file = fmemopen(buffer, sizeof buffer, "wb");
  for (auto _ : state) {
    rewind(file);
    if (store_game_state(file) != 0) state.SkipWithError("the state was not written");
  }
  // Each pass starts from the beginning, so the final offset is the length of one state, not of
  // all passes together.
  state.counters["bytes"] = static_cast<double>(ftell(file));
  fclose(file);
}
BENCHMARK(SaveGameState)->Unit(benchmark::kMicrosecond);

void RestoreGameState(benchmark::State &state) {
  set_up_mid_game();
  static char buffer[1 << 20];
  FILE *saved = fmemopen(buffer, sizeof buffer, "wb");
  store_game_state(saved);
  // The offset must be read before the stream is closed; it limits later reads to the bytes really
  // written.
  size_t size = static_cast<size_t>(ftell(saved));
  fclose(saved);
  for (auto _ : state) {
    // A new stream each pass starts at the first byte; opening and closing it are part of the
    // measured time.
    FILE *file = fmemopen(buffer, size, "rb");
    int error = load_game_state(file);
    fclose(file);
    if (error != 0) state.SkipWithError("the saved state did not read back");
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(RestoreGameState)->Unit(benchmark::kMicrosecond);

}  // namespace
