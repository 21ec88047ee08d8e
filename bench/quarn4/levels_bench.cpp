// Building levels in a loop, each freeing the one before, on curses over a
// null terminal.
#include <benchmark/benchmark.h>
#include <levels.h>
#include <messages.h>
#include <unistd.h>
#include <world.h>

#include "null_screen.h"

namespace {

void BuildLevel(benchmark::State &state) {
  q4bench::NullScreen &screen = q4bench::null_screen();
  hero.c.letter = '@';
  for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
  seed = 1;
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    depth = max_depth = level;
    hero.c.flags = 0;  // a gaze on arrival may have confused him
    message_position = 0;
    lseek(fileno(screen.in), 0, SEEK_SET);
    build_level();
    benchmark::DoNotOptimize(map_chars);
  }
  free_level_records();
}
BENCHMARK(BuildLevel)->Arg(1)->Arg(10)->Arg(26);

}  // namespace
