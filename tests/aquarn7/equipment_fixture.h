// The hero in a room with a door and a passage beyond, the item kinds set up,
// items carried by hand and timed commands run to their end; what he and the
// monsters carried is released afterwards.
#pragma once

#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <timers.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "item_fixture.h"
#include "map_fixture.h"

// A room with a door on its right wall and a passage beyond it.
inline const std::vector<std::string> kRoomAndPassage = {
    "--------------------",         // line 1
    "|..................|",         // line 2
    "|..................+#######",  // line 3
    "|..................|",         // line 4
    "--------------------",         // line 5
};

class EquipmentFixture : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    prepare_item_kinds();
    erase();
    werase(monster_window);
    werase(view_window);
    draw(kRoomAndPassage);
    room(0, 0, 1, 20, 5);
    place_hero(5, 3);
    hero.class_index = kFighter;
    hero.stats.str = hero.max_stats.str = 16;
    hero.move_ticks = 6;
    hero.action = kActionNone;
    pack_count = 0;
    hunger_state = 1;
    load_level = 1;
    food_left = 800;
    opt_terse = false;
    opt_askme = false;
    quiet();
  }
  void TearDown() override {
    for (ListNode *node = monster_list; node != nullptr; node = node->next)
      free_pack(static_cast<CreatureRec *>(node->data)->pack);
    free_pack(hero.pack);
    hero.item_in_use = nullptr;
    flushinp();
    MapFixture::TearDown();
    clear_timers();
  }
  static void free_pack(ListNode *&pack) {
    while (pack != nullptr) {
      ListNode *node = pack;
      unlink_node(pack, node);
      free_item_node(node);
    }
  }
  static void quiet() {
    flushinp();
    GameScreen::keys(std::string(20, ' '));
    msg_col = 0;
    last_message[0] = '\0';
    flushinp();
  }
  static ItemRec *rec(const ListNode *node) { return static_cast<ItemRec *>(node->data); }
  // An item taken into the hero's pack; returns its node.
  static ListNode *carry(char cls, int32_t kind, int32_t count = 1, uint32_t flags = 0) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = rec(node);
    item->class_char = cls;
    item->kind_index = kind;
    item->count = count;
    item->item_flags = flags;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "1d1");
    snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "1d1");
    // At the back, so the letters follow the order of carrying.
    if (hero.pack == nullptr) {
      link_node_front(hero.pack, node);
    } else {
      ListNode *last = hero.pack;
      while (last->next != nullptr) last = last->next;
      last->next = node;
      node->prev = last;
    }
    pack_count++;
    return node;
  }
  // Runs a timed command to its end: the first call, then the later ones.
  // Returns the delays it set, in movements.
  // Spaces after the keys answer any "-- More --".
  static std::vector<int32_t> run_timed(void (*command)(), const std::string &keys = "") {
    flushinp();
    msg_col = 0;
    GameScreen::keys(keys + std::string(20, ' '));
    std::vector<int32_t> delays;
    hero.action = kActionNone;
    for (int call = 0; call < 4; call++) {
      hero.delay = 0;
      took_time = true;
      command();
      if (hero.delay > 0) delays.push_back(hero.delay / movement(&hero));
      if (hero.action == kActionNone) break;
    }
    return delays;
  }
  static CreatureRec *target(int32_t x, int32_t y, int32_t armour) {
    CreatureRec *monster = add_monster('R', x, y);
    monster->stats.hp = monster->max_stats.hp = 500;
    monster->stats.level = 1;
    monster->stats.ac = armour;
    monster->stats.dex = 10;
    set_flag(*monster, CF_AWAKE);
    snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "1d1");
    return monster;
  }
  static int32_t items_on_level() {
    int32_t n = 0;
    for (const ListNode *p = level_items; p != nullptr; p = p->next) n++;
    return n;
  }
};
