// Building levels in a loop, each freeing the one before, on curses over a
// null terminal.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <game_windows.h>
#include <levels.h>
#include <messages.h>
#include <unistd.h>
#include <world.h>

#include <cstdio>

namespace {

// Curses writing to /dev/null for the length of the program. Its input is a
// file of spaces, so a "--More--" (a gaze on arrival) goes on.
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
    game_lines = 24;
    game_cols = 80;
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
