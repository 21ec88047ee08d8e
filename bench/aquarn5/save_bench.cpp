// Saving and restoring a mid-game state: a level three deep with 40
// monsters, its items, a full pack and the running timers, to and from a file
// in memory.
#include <benchmark/benchmark.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <game_state.h>
#include <item_creation.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <monsters.h>
#include <records.h>
#include <state.h>
#include <timers.h>
#include <unistd.h>
#include <world_state.h>

#include <cstdlib>

#include "null_screen.h"
#include "support/bare_harness.h"

namespace {

// A floor, not an exact count: the level may bring monsters of its own, and the loop below only
// tops the list up.
constexpr int kMonsters = 40;
constexpr char kPackClasses[] = {kPotionClass, kScrollClass, kWeaponClass, kArmourClass,
                                 kRingClass,   kStickClass,  kFoodClass,   kMiscClass};
constexpr int kPackClassCount = sizeof kPackClasses;

int count_of(const ListNode *list) {
  int n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// Both benchmarks call this, each of them repeatedly, so the static flag keeps the globals from
// being filled twice.
void make_mid_game() {
  static bool made = false;
  if (made) return;
  made = true;
  start_null_screen();
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  make_scroll_titles();
  prepare_misc_magic_table();
  seed_random(5);
  depth = max_depth = 3;
  stocked_depth = 2;
  hero.stats.level = 3;
  hero.stats.hp = hero.max_stats.hp = 20;
  build_level(kLevelRooms);
  // Ends only because fill_monster_record links the node into monster_list, which count_of walks
  // afresh on each pass.
  for (int i = 0; count_of(monster_list) < kMonsters; i++) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    // Kinds cycle from 1 to 20 along row 2: i = 39 gives kind 20 at column 40.
    fill_monster_record(node, 1 + i % 20, GridPos{1 + i % 70, 2 + i / 70}, false);
  }
  ListNode *last = nullptr;
  for (int i = 0; pack_count < kMaxPackEntries; i++) {
    const char item_class = kPackClasses[i % kPackClassCount];
    // Class and kind keep in step, since 8 is even: i = 0 and i = 8 both make a potion of kind 0.
    ListNode *node = make_item_of_kind(item_class, i % 2, 1, 1);
    if (last == nullptr)
      hero.pack = node;
    else
      last->next = node;
    node->prev = last;
    last = node;
    // The pack is linked by hand, so the count must rise with each node or the loop would not end.
    pack_count++;
  }
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  register_fuse(start_wanderer_daemon, nullptr, 50, kPhaseAfter);
}

void BM_SaveState(benchmark::State &state) {
  make_mid_game();
  const int fd = testsupport::memory_file();
  for (auto _ : state) {
    // Going back to the start makes each pass overwrite the last, so the file does not grow.
    if (lseek(fd, 0, SEEK_SET) != 0 || store_game_state(fd) != 0) abort();
  }
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RestoreState(benchmark::State &state) {
  make_mid_game();
  const int fd = testsupport::memory_file();
  // Emptied first, so that the file holds just this one state.
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0 || store_game_state(fd) != 0) abort();
  for (auto _ : state) {
    // The size given matches the 24 by 80 null terminal.
    if (lseek(fd, 0, SEEK_SET) != 0 || load_game_state(fd, 24, 80) != 0) abort();
  }
}
BENCHMARK(BM_RestoreState)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
