// Building levels in a loop, on curses over a null terminal of 24 x 80.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <levels.h>
#include <messages.h>
#include <records.h>
#include <startup.h>
#include <windows.h>

#include <cstdio>

namespace {

// Curses writing to /dev/null for the length of the program, with the game's
// windows.
struct NullScreen {
  NullScreen() {
    out = fopen("/dev/null", "w");
    in = fopen("/dev/null", "r");
    screen = newterm("xterm", out, in);
    set_term(screen);
    resizeterm(24, 80);
    create_game_windows();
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
  seed = 1;
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    depth = max_depth = level;
    message_column = 0;  // a connectivity warning never waits for a key
    build_level();
    benchmark::DoNotOptimize(hero.pos);
  }
}
BENCHMARK(BuildLevel)->Arg(1)->Arg(10)->Arg(26);

}  // namespace
