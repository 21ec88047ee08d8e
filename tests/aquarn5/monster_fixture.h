// A small fixed map on a null terminal for the monster tests: one lit room
// drawn by hand, the hero in it, monsters and items placed on it, all
// released afterwards.
#pragma once

#include <chance.h>
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <records.h>
#include <rooms.h>
#include <world_state.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game_screen.h"

// A lit room, walls at lines 1 and 8, floor x 1..28, y 2..7.
inline const std::vector<std::string> kMonsterRoom = {
    "------------------------------",  // line 1
    "|............................|",  // line 2
    "|............................|",  // line 3
    "|............................|",  // line 4
    "|............................|",  // line 5
    "|............................|",  // line 6
    "|............................|",  // line 7
    "------------------------------",  // line 8
};

class MonsterFixture : public ::testing::Test {
 public:
  GameScreen screen;

  void SetUp() override {
    for (RoomRec &room : rooms)
      room = RoomRec{0, 0, -screen_lines, 0, ROOM_ABSENT, nullptr, nullptr};
    rooms[0] = RoomRec{0, 1, 30, 8, 0, nullptr, nullptr};
    for (size_t i = 0; i < kMonsterRoom.size(); i++)
      mvaddstr(1 + static_cast<int>(i), 0, kMonsterRoom[i].c_str());
    hero.pos = hero.prev_pos = GridPos{15, 4};
    hero.stats.dex = 10;
    hold_count = 0;
    hunger_state = 0;  // a fainting hero strikes weaker
    pack_count = 0;
    wizard = false;
    for (ItemRec *&slot : worn_rings) slot = nullptr;
    reset_monster_kinds();
    seed_random(7);
  }

  void TearDown() override {
    for (ListNode **list : {&monster_list, &discard_list}) {
      while (*list != nullptr) {
        ListNode *node = *list;
        unlink_node(*list, node);
        CreatureRec *monster = static_cast<CreatureRec *>(node->data);
        while (monster->pack != nullptr) {
          ListNode *item = monster->pack;
          unlink_node(monster->pack, item);
          free_item_node(item);
        }
        free(node->data);
        free(node);
        alloc_count -= 2;
      }
    }
    for (ListNode **list : {&level_items, &hero.pack}) {
      while (*list != nullptr) {
        ListNode *node = *list;
        unlink_node(*list, node);
        free_item_node(node);
      }
    }
    pack_count = 0;
    werase(monster_window);  // the letters of the monsters freed above
    for (RoomRec &room : rooms) {
      for (ListNode **list : {&room.lights, &room.exits}) {
        while (*list != nullptr) {
          ListNode *node = *list;
          unlink_node(*list, node);
          if (list == &room.exits) {
            free(node->data);
            alloc_count--;
          }
          free(node);
          alloc_count--;
        }
      }
    }
  }

  static int32_t row_named(const char *name) {
    for (int32_t row = 0; row < kMonsterKinds; ++row)
      if (strcmp(monster_kind_table[row].name, name) == 0) return row;
    ADD_FAILURE() << "no monster kind " << name;
    return 0;
  }
  // A monster of the named kind on the square, made as the level builder
  // makes them (maximal when asked).
  static CreatureRec *add_monster(const char *name, int32_t x, int32_t y, bool maximal = true) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, row_named(name), GridPos{x, y}, maximal);
    return static_cast<CreatureRec *>(node->data);
  }
  static CreatureRec *awake_monster(const char *name, int32_t x, int32_t y) {
    CreatureRec *monster = add_monster(name, x, y);
    send_at_hero(monster);
    return monster;
  }
  static ItemRec *add_item(char cls, int32_t kind, int32_t x, int32_t y) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = cls;
    item->kind_index = kind;
    item->pos = GridPos{x, y};
    item->count = 1;
    link_node_front(level_items, node);
    mvaddch(y, x, static_cast<chtype>(cls));
    return item;
  }
  // Puts a ring of the kind on the first ring slot.
  void wear_ring(int32_t kind) {
    ring = ItemRec{};
    ring.class_char = '=';
    ring.kind_index = kind;
    worn_rings[0] = &ring;
  }
  static int32_t distance_to_hero(const CreatureRec &monster) {
    const int32_t dx = monster.pos.x - hero.pos.x;
    const int32_t dy = monster.pos.y - hero.pos.y;
    return dx * dx + dy * dy;
  }

 private:
  ItemRec ring{};
};
