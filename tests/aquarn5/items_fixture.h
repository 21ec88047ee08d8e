// Items on the small fixed map of the monster tests: every kind's look fixed,
// the pack emptied and the helpers that hand items to it; and a third-level
// fighter for what an item does to the hero.
#pragma once

#include <files.h>
#include <game_state.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <options.h>
#include <pack.h>
#include <windows.h>
#include <world_state.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_screen.h"
#include "monster_fixture.h"

class Items : public MonsterFixture {
 public:
  void SetUp() override {
    MonsterFixture::SetUp();
    hero.stats.capacity = 100000;
    pack_count = 0;
    opt_terse = opt_askme = opt_step = false;
    wielded_weapon = worn_armour = nullptr;
    for (int k = 0; k < kPotionKinds; ++k) {
      potion_colours[k] = "amber";
      potion_known[k] = false;
    }
    for (int k = 0; k < kRingKinds; ++k) {
      ring_stones[k] = "ruby";
      ring_known[k] = false;
    }
    for (int k = 0; k < kStickKinds; ++k) {
      stick_materials[k] = "oak";
      stick_types[k] = "staff";
      stick_known[k] = false;
    }
    snprintf(fruit_name, sizeof fruit_name, "%s", "mango");
  }
  void TearDown() override {
    wielded_weapon = worn_armour = nullptr;
    for (int k = 0; k < kPotionKinds; ++k) {
      potion_colours[k] = nullptr;
      potion_known[k] = false;
      if (potion_guess[k] != nullptr) {
        free(potion_guess[k]);
        alloc_count--;
        potion_guess[k] = nullptr;
      }
    }
    for (int k = 0; k < kRingKinds; ++k) ring_stones[k] = nullptr;
    for (int k = 0; k < kStickKinds; ++k) stick_materials[k] = stick_types[k] = nullptr;
    MonsterFixture::TearDown();
  }

  static ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }
  static ItemRec *pack_entry(int index) {
    ListNode *node = hero.pack;
    while (index-- > 0 && node != nullptr) node = node->next;
    return node != nullptr ? item_of(node) : nullptr;
  }
  // Hands a new item to the pack silently; whether it was taken.
  static bool take(int32_t cls, int32_t kind, int32_t group = 0) {
    ListNode *node = make_item_of_kind(cls, kind, 0, 0);
    item_of(node)->group = group;
    if (add_item_to_pack(node, true, nullptr)) return true;
    free_item_node(node);
    return false;
  }
  static std::string message() { return GameScreen::line(0, message_window); }
};

// A fighter's third experience level starts at this many points.
constexpr uint32_t kThirdLevelFighterExp = 180;

// A third-level hero with fixed hit points and constitution.
class FixedHero : public Items {
 public:
  void SetUp() override {
    Items::SetUp();
    hero.stats.level = 3;
    hero.stats.exp = kThirdLevelFighterExp;  // the level is worked out again from these points
    hero.stats.hp = hero.max_stats.hp = 20;
    hero.stats.con = hero.max_stats.con = 14;
    msg_col = 0;
  }
};
