// Building ordinary levels, each replacing the one before, on a null terminal.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <levels.h>
#include <records.h>
#include <startup.h>

#include "null_screen.h"

namespace {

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
