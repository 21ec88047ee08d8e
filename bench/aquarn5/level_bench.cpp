// Building levels of each type, each replacing the one before, on a null
// terminal of 24 by 80.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <game_state.h>
#include <levels.h>
#include <monster_kinds.h>
#include <windows.h>

#include <cstdio>

#include "null_screen.h"

namespace {

// Every build reaches a fresh depth, so the level is stocked each time.
void build_at(benchmark::State &state, int32_t type, int32_t level) {
  start_null_screen();
  seed_random(7);
  for (auto _ : state) {
    depth = level;
    stocked_depth = level - 1;
    build_level(type);
    benchmark::DoNotOptimize(trap_count);
  }
  release_level();
}

void BM_OrdinaryLevelDepth1(benchmark::State &state) { build_at(state, kLevelRooms, 1); }
void BM_OrdinaryLevelDepth10(benchmark::State &state) { build_at(state, kLevelRooms, 10); }
void BM_MazeLevel(benchmark::State &state) { build_at(state, kLevelMaze, 10); }

// A first sector each time: the hero has just climbed out of level 1.
void BM_OutdoorSector(benchmark::State &state) {
  start_null_screen();
  seed_random(7);
  for (auto _ : state) {
    depth = -1;
    build_level(kLevelOutdoor);
    benchmark::DoNotOptimize(rooms[0].flags);
  }
  release_level();
}

BENCHMARK(BM_OrdinaryLevelDepth1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OrdinaryLevelDepth10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MazeLevel)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OutdoorSector)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
