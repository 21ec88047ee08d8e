// One run of the monsters' daemon with 10, 20 or 40 awake monsters chasing the hero
// across an ordinary level of one large lit room on a null terminal.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <game_state.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <records.h>
#include <rooms.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "null_screen.h"

namespace {

constexpr int32_t kGiantRat = 2;

// One room filling the playing area, the hero in its middle.
void draw_big_room() {
  for (RoomRec &room : rooms) room = RoomRec{0, 0, -24, 0, ROOM_ABSENT, nullptr, nullptr};
  rooms[0] = RoomRec{0, 1, 79, 20, 0, nullptr, nullptr};
  paint_room_walls(&rooms[0]);
  level_type = kLevelRooms;
  depth = 1;
  hero.pos = hero.prev_pos = GridPos{40, 10};
}

// Puts the monsters back on their starting squares along the walls.
void place_monsters() {
  int i = 0;
  for (ListNode *node = monster_list; node != nullptr; node = node->next, ++i) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
    monster->pos = monster->prev_pos = GridPos{2 + (i % 20) * 3, i < 20 ? 2 : 19};
    monster->under_char = '.';
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->letter));
  }
}

void BM_RunMonsterTurns(benchmark::State &state) {
  start_null_screen();
  seed_random(11);
  reset_monster_kinds();
  draw_big_room();
  const int monsters = static_cast<int>(state.range(0));
  for (int i = 0; i < monsters; ++i) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, kGiantRat, GridPos{1 + i, 2}, true);
    send_at_hero(static_cast<CreatureRec *>(node->data));
  }
  int64_t runs = 0;
  for (auto _ : state) {
    // Every few turns the monsters start again from the walls, so that most
    // turns are spent chasing rather than waiting beside the hero.
    if (runs++ % 6 == 0) {
      state.PauseTiming();
      place_monsters();
      state.ResumeTiming();
    }
    run_monster_turns(nullptr);
  }
  while (monster_list != nullptr) {
    ListNode *node = monster_list;
    unlink_node(monster_list, node);
    free(node->data);
    free(node);
  }
}
BENCHMARK(BM_RunMonsterTurns)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
