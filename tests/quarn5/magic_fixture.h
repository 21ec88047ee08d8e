// Game state for the tests of potions, rings, scrolls, sticks, weapons,
// armour and eating: the monster fixture's room with a hero who carries
// what each test gives him, and helpers to find timers and read messages.
#pragma once

#include <kinds.h>
#include <pack.h>
#include <scrolls.h>
#include <sticks.h>
#include <timers.h>
#include <turn_state.h>

#include <cstring>
#include <string>

#include "monster_fixture.h"

namespace q5test {

class MagicGame : public MonsterGame {
 public:
  void SetUp() override {
    MonsterGame::SetUp();
    food_left = 1300;
    no_move = 0;
    after = 1;
    snprintf(hero.c.stats.damage, sizeof hero.c.stats.damage, "1x4");
    hero.c.room = &room_table[0];
  }
  void TearDown() override {
    cur_weapon = cur_armor = cur_ring[0] = cur_ring[1] = nullptr;
    MonsterGame::TearDown();
  }

  // Puts a new item into the pack silently and returns its pack entry.
  static EntityRec *give(int item_class, int kind, int count = 1) {
    EntityRec *rec = item(item_class, kind, count);
    if (item_class == ')') {
      rec->o.launcher = -1;
      snprintf(rec->o.damage, sizeof rec->o.damage, "1x1");
      snprintf(rec->o.thrown_damage, sizeof rec->o.thrown_damage, "1x1");
    }
    add_item_to_pack(rec, 1);
    for (EntityRec *e = hero.c.pack; e != nullptr; e = e->next)
      if (e->o.item_class == item_class && e->o.kind == kind) return e;
    return nullptr;
  }
  // Gives every kind of a table a player's name, so that using one asks no
  // naming question and its message stays on the top line.
  static void name_all(ItemKind *table, int rows) {
    for (int i = 0; i < rows; i++)
      if (table[i].called == nullptr) table[i].called = strdup("tried");
  }
  // The busy timer slot holding `routine`, or null.
  static TimerSlot *slot_of(TimedRoutine routine) {
    for (TimerSlot &slot : timer_table)
      if (slot.phase != PHASE_FREE && slot.routine == routine) return &slot;
    return nullptr;
  }
  static int slots_of(TimedRoutine routine) {
    int n = 0;
    for (TimerSlot &slot : timer_table)
      if (slot.phase != PHASE_FREE && slot.routine == routine) n++;
    return n;
  }
  static bool on_level(const EntityRec *m) {
    for (EntityRec *rec = monster_list; rec != nullptr; rec = rec->next)
      if (rec == m) return true;
    return false;
  }
  static EntityRec *floor_item_at(GridPos at) {
    for (EntityRec *rec = level_objects; rec != nullptr; rec = rec->next)
      if (same_pos(rec->o.pos, at)) return rec;
    return nullptr;
  }
};

}  // namespace q5test
