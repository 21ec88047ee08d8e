// The redraw of the hero's surroundings after an action, where squares fade
// behind him: a step to and fro in a passage and in a dark room, and a look
// without a step (a search) in each, on a null terminal.
#include <benchmark/benchmark.h>
#include <command.h>
#include <curses.h>
#include <levels.h>
#include <movement.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <surroundings.h>

#include "null_screen.h"

namespace {

constexpr int32_t kLine = 10;
constexpr int32_t kLeft = 40;  // the hero steps between this column and the next

// A passage along one line of an empty level.
void lay_passage() {
  erase();
  werase(view_window);
  werase(monster_window);
  for (RoomRec &room : rooms) room = RoomRec{0, 0, -24, 0, ROOM_ABSENT, nullptr, nullptr};
  for (int32_t x = 10; x < 70; ++x) mvaddch(kLine, x, '#');
  hero_room = nullptr;
}

// A dark room filling the middle of the level.
void lay_dark_room() {
  erase();
  werase(view_window);
  werase(monster_window);
  for (RoomRec &room : rooms) room = RoomRec{0, 0, -24, 0, ROOM_ABSENT, nullptr, nullptr};
  rooms[0] = RoomRec{20, 4, 40, 12, ROOM_DARK, nullptr, nullptr};
  paint_room_walls(&rooms[0]);
  for (int32_t y = 5; y < 15; ++y)
    for (int32_t x = 21; x < 59; ++x) mvaddch(y, x, '.');
  hero_room = &rooms[0];
}

// Looks around after each step to and fro, or after each search.
void look_after(benchmark::State &state, void (*lay)(), bool steps) {
  start_null_screen();
  level_type = LEVEL_NORMAL;
  running = false;
  lay();
  hero.pos = hero.prev_pos = GridPos{kLeft, kLine};
  int32_t turn = 0;
  for (auto _ : state) {
    if (steps) hero.pos.x = kLeft + (++turn & 1);
    look_around(false, false);
  }
}

void BM_LookAfterAStepInAPassage(benchmark::State &state) { look_after(state, lay_passage, true); }
void BM_LookAfterASearchInAPassage(benchmark::State &state) {
  look_after(state, lay_passage, false);
}
void BM_LookAfterAStepInADarkRoom(benchmark::State &state) {
  look_after(state, lay_dark_room, true);
}
void BM_LookAfterASearchInADarkRoom(benchmark::State &state) {
  look_after(state, lay_dark_room, false);
}
BENCHMARK(BM_LookAfterAStepInAPassage)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LookAfterASearchInAPassage)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LookAfterAStepInADarkRoom)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LookAfterASearchInADarkRoom)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
