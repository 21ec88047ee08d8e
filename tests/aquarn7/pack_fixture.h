// The small fixed map with the item kinds set up, the hero in the lit room
// with an empty pack, and everything he carried released afterwards.
#pragma once

#include <command.h>
#include <curses.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <timers.h>

#include <string>

#include "item_fixture.h"
#include "map_fixture.h"

class PackFixture : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    prepare_item_kinds();
    erase();
    werase(monster_window);
    werase(view_window);
    reset_monster_kind_state();
    hero.pack = nullptr;
    pack_count = 0;
    hero.stats.capacity = 10000;
    opt_askme = false;
    draw(kRoom);
    room(0, 0, 1, 20, 6);
    place_hero(5, 3);
    quiet();
  }
  void TearDown() override {
    release_pack();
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
  static std::string said() { return last_message; }
};
