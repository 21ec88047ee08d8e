// A small fixed map on a null terminal: the game screen, rooms given by hand,
// and monsters and items placed on it, all released afterwards.
#pragma once

#include <chance.h>
#include <curses.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <movement.h>
#include <options.h>
#include <records.h>
#include <rooms.h>
#include <wizard.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_screen.h"

// A lit room, walls at lines 1 and 6, floor x 1..18, y 2..5.
inline const std::vector<std::string> kRoom = {
    "--------------------",  // line 1
    "|..................|",  // line 2
    "|..................|",  // line 3
    "|..................|",  // line 4
    "|..................|",  // line 5
    "--------------------",  // line 6
};

class MapFixture : public ::testing::Test {
 protected:
  GameScreen screen;

  void SetUp() override {
    for (RoomRec &room : rooms)
      room = RoomRec{0, 0, -screen_lines, 0, ROOM_ABSENT, nullptr, nullptr};
    level_type = LEVEL_NORMAL;
    hero_room = nullptr;
    trap_count = 0;
    hold_count = 0;
    in_daylight = true;
    wizard = false;
    opt_terse = false;
    worn_armour = nullptr;
    for (ItemRec *&slot : worn_misc) slot = nullptr;
    for (ItemRec *&slot : worn_rings) slot = nullptr;
    wielded_weapon = nullptr;
    for (int32_t &count : relic_in_use) count = 0;
    stepped_on_items = false;
    took_time = true;
    seed_random(1);
  }

  void TearDown() override {
    while (monster_list != nullptr) {
      ListNode *node = monster_list;
      unlink_node(monster_list, node);
      free(node->data);
      free(node);
      alloc_count -= 2;
    }
    while (level_items != nullptr) {
      ListNode *node = level_items;
      unlink_node(level_items, node);
      free_item_node(node);
    }
    for (RoomRec &room : rooms) {
      while (room.lights != nullptr) {
        ListNode *node = room.lights;
        unlink_node(room.lights, node);
        free(node);
        alloc_count -= 1;
      }
    }
  }

  // Frees everything in the hero's pack.
  static void release_pack() {
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
  }
  // Seeds the generator so that its next draw is no natural 1 or 20 of a
  // saving throw: a creature that can hardly save then fails, one that can
  // hardly fail saves.
  static void seed_for_a_plain_roll() {
    for (uint32_t seed = 1;; seed++) {
      seed_random(seed);
      const int32_t roll = next_random() % 20;
      if (roll == 0 || roll == 19) continue;
      seed_random(seed);
      return;
    }
  }
  // Draws the map lines on the standard screen from line `top`, column 0.
  static void draw(const std::vector<std::string> &lines, int top = 1) {
    for (size_t i = 0; i < lines.size(); i++)
      mvaddstr(top + static_cast<int>(i), 0, lines[i].c_str());
  }
  static void room(int index, int32_t x, int32_t y, int32_t width, int32_t height,
                   uint32_t flags = 0) {
    rooms[index] = RoomRec{x, y, width, height, flags, nullptr, nullptr};
  }
  // Puts the hero on a square as if he had stood there at the last look.
  static void place_hero(int32_t x, int32_t y) {
    hero.pos = hero.prev_pos = GridPos{x, y};
    const GridPos at{x, y};
    hero_room = find_room_at(&at);
  }
  static CreatureRec *add_monster(char letter, int32_t x, int32_t y) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    monster->letter = letter;
    monster->class_index = kMonsterClass;
    monster->kind_index = 1;
    monster->action = kActionNone;
    monster->move_ticks = 6;
    monster->pos = monster->prev_pos = GridPos{x, y};
    monster->under_char = static_cast<char>(mvinch(y, x) & A_CHARTEXT);
    monster->stats.intel = 10;
    link_node_front(monster_list, node);
    mvwaddch(monster_window, y, x, static_cast<chtype>(letter));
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
  static char view_at(int32_t x, int32_t y) {
    return static_cast<char>(mvwinch(view_window, y, x) & A_CHARTEXT);
  }
  // Both phases of one step, as the turn loop makes them.
  static void step(int32_t dy, int32_t dx) {
    hero.action = kActionNone;
    took_time = true;
    move_hero(dy, dx);
    if (hero.action == kActionNone || hero.action == kActionAttack) return;
    took_time = true;
    move_hero(dy, dx);
  }
};
