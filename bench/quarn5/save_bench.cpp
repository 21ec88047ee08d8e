// Saving and restoring a mid-game state, to and from memory.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <monsters.h>
#include <rooms.h>
#include <state.h>
#include <timers.h>
#include <world.h>

#include <cstdio>
#include <string>

#include "kind_odds.h"

namespace {

// Curses on /dev/null unless another benchmark has started it already. Its
// input is a file of spaces, so a "--More--" while the level is made goes on.
void start_null_screen() {
  if (stdscr != nullptr) return;
  static FILE *out = fopen("/dev/null", "w");
  static FILE *in = tmpfile();
  for (int i = 0; i < 4096; i++) fputc(' ', in);
  fflush(in);
  rewind(in);
  SCREEN *screen = newterm("xterm", out, in);
  set_term(screen);
  resizeterm(24, 80);
}

// A game on level 5: the hero's starting pack, the level's monsters and
// objects with a few more monsters chasing, the four timers of a new game.
void set_up_mid_game() {
  start_null_screen();
  accumulate_kind_odds_once();
  seed = 99;
  set_up_hero();
  make_scroll_titles();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  depth = max_depth = 5;
  build_level();
  for (int i = 0; i < 6; i++) {
    GridPos at{};
    if (!find_free_floor_spot(nullptr, &at, 0, 1)) break;
    EntityRec *monster = alloc_counted();
    fill_monster_record(monster, 'A' + i, &at);
    monster->c.goal = &hero.c.pos;
  }
  for (TimerSlot &slot : timer_table) slot = TimerSlot{};
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, 70, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
}

std::string file_bytes(FILE *file) {
  std::string bytes;
  rewind(file);
  char buffer[8192];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  return bytes;
}

void SaveGameState(benchmark::State &state) {
  set_up_mid_game();
  static char buffer[1 << 20];
  FILE *file = fmemopen(buffer, sizeof buffer, "wb");
  for (auto _ : state) {
    rewind(file);
    if (store_game_state(file) != 0) state.SkipWithError("the state was not written");
  }
  state.counters["bytes"] = static_cast<double>(ftell(file));
  fclose(file);
}
BENCHMARK(SaveGameState)->Unit(benchmark::kMicrosecond);

void RestoreGameState(benchmark::State &state) {
  set_up_mid_game();
  FILE *saved = tmpfile();
  store_game_state(saved);
  std::string bytes = file_bytes(saved);
  fclose(saved);
  for (auto _ : state) {
    FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
    int error = load_game_state(file);
    fclose(file);
    if (error != 0) state.SkipWithError("the saved state did not read back");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(RestoreGameState)->Unit(benchmark::kMicrosecond);

}  // namespace
