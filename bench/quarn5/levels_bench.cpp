// Building levels in a loop, on curses over a null terminal.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <levels.h>
#include <unistd.h>
#include <world.h>

#include <cstdio>

#include "kind_odds.h"

namespace {

// Curses writing to /dev/null for the length of the program. Its input is a
// file of spaces, so a "--More--" (a medusa's gaze on arrival) goes on.
struct NullScreen {
  NullScreen() {
    out = fopen("/dev/null", "w");
    in = tmpfile();
    for (int i = 0; i < 4096; i++) fputc(' ', in);
    fflush(in);
    rewind(in);
    screen = newterm("xterm", out, in);
    set_term(screen);
    resizeterm(24, 80);
  }
  ~NullScreen() {
    endwin();
    delscreen(screen);
    fclose(out);
    fclose(in);
  }
  FILE *out;
  FILE *in;
  SCREEN *screen;
};

void BuildLevel(benchmark::State &state) {
  static NullScreen screen;
  accumulate_kind_odds_once();
  hero.c.type = '@';
  seed = 1;
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    depth = max_depth = level;
    hero.c.flags = 0;  // a gaze on arrival may have confused him
    lseek(fileno(screen.in), 0, SEEK_SET);
    build_level();
    benchmark::DoNotOptimize(level_map);
  }
}
BENCHMARK(BuildLevel)->Arg(1)->Arg(10)->Arg(26);

}  // namespace
