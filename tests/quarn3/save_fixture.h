// A game in the middle of play for the save and restore tests, and helpers
// that turn a saved state into bytes and back.
#pragma once

#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <monsters.h>
#include <rooms.h>
#include <scrambler.h>
#include <state.h>
#include <state_records.h>
#include <timers.h>
#include <weapons.h>

#include <cstring>
#include <string>

#include "fixture.h"

namespace q3test {

// The whole content of an open file, from its start.
inline std::string file_bytes(FILE *file) {
  std::string bytes;
  rewind(file);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  rewind(file);
  return bytes;
}

// A temporary file holding `bytes`, at its start.
inline FILE *file_with(const std::string &bytes) {
  FILE *file = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), file);
  rewind(file);
  return file;
}

// What a writer puts in a file.
template <typename Write>
std::string written(Write write) {
  FILE *file = tmpfile();
  write(file);
  std::string bytes = file_bytes(file);
  fclose(file);
  return bytes;
}

inline std::string scrambled_int(int32_t value) {
  return written([value](FILE *f) { store_int_field(f, value); });
}

inline std::string saved_state() {
  return written([](FILE *f) { EXPECT_EQ(store_game_state(f), 0); });
}

// load_game_state of `bytes`; its result.
inline int load_state(const std::string &bytes) {
  FILE *file = file_with(bytes);
  int error = load_game_state(file);
  fclose(file);
  return error;
}

inline CreatureRec *monster_of(ListNode *node) { return static_cast<CreatureRec *>(node->data); }
inline ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// A game on level 3: the hero's kit and a potion and two rings, worn and
// wielded; monsters heading for the hero, a room's gold, another monster
// and a floor item; a violet fungi holding the hero; a kind genocided;
// guesses; the timers of a new game and a fuse.
class MidGame : public PackGame {
 protected:
  void SetUp() override {
    PackGame::SetUp();
    memcpy(level_order_, level_monster_order, sizeof level_order_);
    memcpy(wandering_order_, wandering_monster_order, sizeof wandering_order_);
    seed = 1234;
    set_up_hero();
    deal_out_kinds();
    depth = max_depth = 3;
    message_column = 0;
    build_level();
    for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
    register_daemon(regenerate_hp, 0, PHASE_AFTER);
    register_fuse(start_wanderer_daemon, 0, 70, PHASE_AFTER);
    register_daemon(digest_food, 0, PHASE_AFTER);
    register_daemon(run_monster_turns, 0, PHASE_AFTER);
    register_fuse(end_haste, 0, 12, PHASE_AFTER);
    kit(kWeapon, 0);
    kit(kArmour, 1)->value = 6;
    kit(kFood, 0);
    ItemRec *sword = kit(kWeapon, 1);
    kit(kPotion, 5);
    ItemRec *left = kit(kRing, kRingProtection);
    left->value = 2;
    ItemRec *right = kit(kRing, kRingSearching);
    cur_weapon = sword;
    cur_armour = nullptr;
    for (ListNode *n = hero.pack; n != nullptr; n = n->next)
      if (item_of(n)->cls == kArmour) cur_armour = item_of(n);
    cur_ring[0] = left;
    cur_ring[1] = right;
    potion_guess[2] = strdup("maybe poison");
    scroll_known[6] = true;
    level_monster_order[4] = wandering_monster_order[4] = ' ';
    ListNode *a = add_monster('K');
    ListNode *b = add_monster('O');
    ListNode *c = add_monster('F');
    ListNode *d = add_monster('L');
    // Linked at the head: the list is d, c, b, a.
    monster_of(a)->goal = &hero.pos;
    for (RoomRec &room : rooms)
      if (!(room.flags & RF_GONE)) gold_room_ = &room;
    monster_of(b)->goal = &gold_room_->gold_spot;
    monster_of(d)->goal = &monster_of(a)->pos;
    fungus_grip = 3;
    snprintf(monster_of(c)->stats.damage, sizeof monster_of(c)->stats.damage, "%dd1", fungus_grip);
    hero.flags |= CF_HELD;
    if (level_items != nullptr) monster_of(c)->goal = &item_of(level_items)->pos;
  }
  void TearDown() override {
    free_monster_list(&level_monsters);
    for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
    memcpy(level_monster_order, level_order_, sizeof level_order_);
    memcpy(wandering_monster_order, wandering_order_, sizeof wandering_order_);
    fungus_grip = 0;
    cur_ring[0] = cur_ring[1] = nullptr;
    wizard_mode = false;
    PackGame::TearDown();
  }
  static ItemRec *kit(int cls, int kind) {
    ListNode *node = new_item_node(cls, kind);
    if (cls == kWeapon) set_weapon_stats(item_of(node), kind);
    add_item_to_pack(node, true);
    return item_of(node);
  }
  static ListNode *add_monster(int letter) {
    GridPos pos{};
    EXPECT_TRUE(find_floor_square(&pos));
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, letter, pos);
    return node;
  }

  RoomRec *gold_room_ = nullptr;
  char level_order_[kOrderLength + 1];
  char wandering_order_[kOrderLength + 1];
};

}  // namespace q3test
