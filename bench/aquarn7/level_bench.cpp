// Building ordinary levels, each replacing the one before, on a null terminal.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <levels.h>
#include <random.h>
#include <records.h>
#include <startup.h>

#include <cstdio>

namespace {

// Curses on /dev/null with the game's windows, for the life of the program.
void start_null_screen() {
  static bool started = false;
  if (started) return;
  started = true;
  FILE *out = fopen("/dev/null", "w");
  FILE *in = fopen("/dev/null", "r");
  set_term(newterm("xterm", out, in));
  resizeterm(24, 80);
  screen_lines = 24;
  screen_cols = 80;
  view_window = newwin(24, 80, 0, 0);
  monster_window = newwin(24, 80, 0, 0);
  overlay_window = newwin(24, 80, 0, 0);
  message_window = newwin(4, 80, 0, 0);
}

// A fresh depth each time, so every level is stocked with gold and items.
void BM_BuildOrdinaryLevel(benchmark::State &state) {
  start_null_screen();
  seed_random(7);
  int32_t n = 0;
  for (auto _ : state) {
    depth = 1 + n % 30;
    stocked_depth = depth - 1;
    build_level(0);
    benchmark::DoNotOptimize(trap_count);
    ++n;
  }
  release_level();
}
BENCHMARK(BM_BuildOrdinaryLevel)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
