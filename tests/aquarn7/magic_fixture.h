// A hero in a lit room with an empty pack, the item kinds and the monster
// kinds as a new game has them, for the tests of potions, scrolls and the
// menus that scrolls open.
#pragma once

#include <curses.h>
#include <kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <scrolls.h>
#include <timed_effects.h>
#include <timers.h>
#include <turns.h>

#include <string>

#include "item_fixture.h"
#include "map_fixture.h"

class Magic : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    prepare_item_kinds();
    erase();
    werase(monster_window);
    werase(view_window);
    reset_monster_kind_state();
    for (bool &known : potion_known) known = false;
    for (bool &known : scroll_known) known = false;
    hero.pack = nullptr;
    pack_count = 0;
    hero.stats.capacity = 10000;
    lost_strength = 0;
    opt_askme = false;
    draw(kRoom);
    room(0, 0, 1, 20, 6);
    place_hero(5, 3);
    quiet();
  }
  void TearDown() override {
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    free_discard_list();
    flushinp();
    MapFixture::TearDown();
    reset_monster_kind_state();
    clear_timers();
  }
  // An empty message line, and spaces for any "-- More --" wait after `keys`.
  static void quiet(const std::string &keys = "") {
    msg_col = 0;
    last_message[0] = '\0';
    flushinp();
    GameScreen::keys(keys + std::string(40, ' '));
  }
  static ItemRec *carry(char cls, int32_t kind, uint32_t flags = 0) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *rec = static_cast<ItemRec *>(node->data);
    rec->class_char = cls;
    rec->kind_index = kind;
    rec->count = 1;
    rec->item_flags = flags;
    link_node_front(hero.pack, node);
    pack_count++;
    return rec;
  }
  static std::string said() { return last_message; }
  static void drink(int32_t kind, uint32_t flags = 0, int32_t ability = 0) {
    apply_potion_effect(kind, ability, flags, 1);
  }
  static void read_scroll(int32_t kind, uint32_t flags = 0) { apply_scroll_effect(kind, flags, 1); }
};
