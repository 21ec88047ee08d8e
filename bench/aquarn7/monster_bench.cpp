// One run of the monster scheduler with 10, 20 or 40 awake monsters, all due, chasing
// the hero across a large lit room on a null terminal.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <lists.h>
#include <monster_turns.h>
#include <monsters.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>

#include <cstdlib>

#include "null_screen.h"

namespace {

constexpr int32_t kKobold = 2;

// One room filling the playing area, the hero in its middle.
void draw_big_room() {
  for (RoomRec &room : rooms) room = RoomRec{0, 0, -24, 0, ROOM_ABSENT, nullptr, nullptr};
  rooms[0] = RoomRec{0, 1, 79, 20, 0, nullptr, nullptr};
  paint_room_walls(&rooms[0]);
  hero.pos = hero.prev_pos = GridPos{40, 10};
  // A blind hero sees no monster motion at a blocked step, so no message
  // waits for a key.
  set_flag(hero, CF_BLIND);
}

// Puts the monsters back on their starting squares, due at once.
void place_monsters() {
  int i = 0;
  for (ListNode *node = monster_list; node != nullptr; node = node->next, ++i) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
    monster->pos = monster->prev_pos =
        GridPos{2 + (i % 10) * 7, i < 20 ? 2 + i / 10 : 17 + (i - 20) / 10};
    monster->under_char = '.';
    monster->action = kActionNone;
    monster->delay = 1;
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->letter));
  }
}

void BM_RunMonsterTurns(benchmark::State &state) {
  start_null_screen();
  seed_random(11);
  depth = 1;
  draw_big_room();
  const int monsters = static_cast<int>(state.range(0));
  for (int i = 0; i < monsters; ++i) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, kKobold, GridPos{1 + i, 2}, true);
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    set_flag(*monster, CF_AWAKE);
    monster->destination = &hero.pos;
  }
  int64_t runs = 0;
  for (auto _ : state) {
    if (runs++ % 8 == 0) {
      state.PauseTiming();
      place_monsters();
      state.ResumeTiming();
    }
    // The kobolds' blows are not what is measured: the hero never dies of them.
    hero.stats.hp = hero.max_stats.hp = 30000;
    for (ListNode *node = monster_list; node != nullptr; node = node->next)
      static_cast<CreatureRec *>(node->data)->delay = 1;
    benchmark::DoNotOptimize(run_monster_turns(1));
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
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
