// Writing and reading a mid-game state, as a save and a restore do it but
// in memory (no file, no fsync), on curses over a null terminal.
#include <benchmark/benchmark.h>
#include <daemons.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <levels.h>
#include <scrambler.h>
#include <state.h>
#include <timers.h>
#include <world.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "null_screen.h"

namespace {

constexpr size_t kBufferSize = 1 << 18;

// A game on level 5 with the hero's pack, the standing timers and the
// disguises of a new game.
void set_up_mid_game() {
  q4bench::null_screen();
  hero.c.letter = '@';
  for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
  seed = 5;
  prepare_item_kinds();
  set_up_hero();
  depth = max_depth = 5;
  build_level();
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, 70, PHASE_AFTER);
}

std::vector<char> stored_state() {
  std::vector<char> buffer(kBufferSize);
  FILE *file = fmemopen(buffer.data(), buffer.size(), "wb");
  reset_stream();
  if (!store_game_state(file)) abort();
  buffer.resize(static_cast<size_t>(ftell(file)));
  fclose(file);
  return buffer;
}

void SaveState(benchmark::State &state) {
  set_up_mid_game();
  std::vector<char> buffer(kBufferSize);
  FILE *file = fmemopen(buffer.data(), buffer.size(), "wb");
  for (auto _ : state) {
    rewind(file);
    reset_stream();
    if (!store_game_state(file)) abort();
    fflush(file);
  }
  state.counters["bytes"] = static_cast<double>(ftell(file));
  fclose(file);
}
BENCHMARK(SaveState);

void RestoreState(benchmark::State &state) {
  set_up_mid_game();
  std::vector<char> bytes = stored_state();
  for (auto _ : state) {
    FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!load_game_state(file)) abort();
    fclose(file);
  }
}
BENCHMARK(RestoreState);

}  // namespace
