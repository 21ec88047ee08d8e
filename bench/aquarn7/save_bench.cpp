// Saving and restoring a mid-game state: a level with its monsters and
// items, a full pack and the running timers, to and from a file in memory.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <monsters.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <state.h>
#include <timers.h>
#include <unistd.h>

#include <cstdlib>

#include "null_screen.h"
#include "support/bare_harness.h"

namespace {

constexpr char kPackClasses[] = {POTION, SCROLL, WEAPON, ARMOUR, RING, STICK, FOOD};

// A level three deep with at least eight monsters, a full pack, the timers
// of a new game.
void make_mid_game() {
  static bool made = false;
  if (made) return;
  made = true;
  start_null_screen();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  make_scroll_titles();
  seed_random(5);
  depth = 3;
  stocked_depth = 2;
  build_level(LEVEL_NORMAL);
  for (int tries = 0; tries < 20 &&
                      [] {
                        int n = 0;
                        for (ListNode *node = monster_list; node != nullptr; node = node->next) n++;
                        return n;
                      }() < 8;
       tries++)
    scatter_monsters(4, true);
  hero.action = kActionNone;
  hero.stats.level = 3;
  hero.stats.hp = hero.max_stats.hp = 20;
  hero.stats.capacity = 100000;
  for (int i = 0; pack_count < kPackLimit; i++) {
    ListNode *item = make_item_of_kind(kPackClasses[i % 7], i % 5, 1, 1);
    static_cast<ItemRec *>(item->data)->group = 0;
    if (!add_item_to_pack(item, true, nullptr)) free_item_node(item);
  }
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  register_fuse(start_wanderer_daemon, nullptr, 50, kPhaseAfter);
}

void BM_SaveState(benchmark::State &state) {
  make_mid_game();
  const int fd = testsupport::memory_file();
  for (auto _ : state) {
    if (lseek(fd, 0, SEEK_SET) != 0 || store_game_state(fd) != 0) abort();
  }
}
BENCHMARK(BM_SaveState);

void BM_RestoreState(benchmark::State &state) {
  make_mid_game();
  const int fd = testsupport::memory_file();
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0 || store_game_state(fd) != 0) abort();
  for (auto _ : state) {
    if (lseek(fd, 0, SEEK_SET) != 0 || !load_game_state(fd)) abort();
  }
}
BENCHMARK(BM_RestoreState);

}  // namespace
