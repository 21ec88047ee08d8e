// Game state for the monster, chase and combat tests: the plain room of the
// game fixture as room 0 (the other rooms gone), the map drawn on the
// screen, and helpers to place monsters and pick seeds.
#pragma once

#include <combat.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <squares.h>

#include <string>

#include "items_fixture.h"

namespace q5test {

class MonsterGame : public ItemGame {
 public:
  void SetUp() override {
    ItemGame::SetUp();
    for (RoomRec &room : room_table)
      room = RoomRec{{0, 0}, {-80, -24}, {0, 0}, 0, ROOM_GONE, 0, {}};
    for (RoomRec &passage : passage_table)
      passage = RoomRec{{0, 0}, {0, 0}, {0, 0}, 0, ROOM_DARK | ROOM_GONE, 0, {}};
    room_table[0] = RoomRec{{10, 5}, {20, 10}, {0, 0}, 0, 0, 0, {}};
    hero.c.room = &room_table[0];
    depth = max_depth = 1;
    flytrap_hits = quiet = purse = 0;
    fight_flush = 0;
    see_floor = 1;
    for (int i = 0; i < kMonsterKinds; i++) kinds_[i] = monster_kind_table[i];
    draw_map();
  }
  void TearDown() override {
    for (int i = 0; i < kMonsterKinds; i++) monster_kind_table[i] = kinds_[i];
    ItemGame::TearDown();
  }

  // A live monster of `letter` at `at`, made as level building makes them.
  static EntityRec *monster(int letter, GridPos at) {
    EntityRec *rec = alloc_counted();
    fill_monster_record(rec, letter, &at);
    return rec;
  }
  // The monster awake and chasing the hero.
  static EntityRec *chaser(int letter, GridPos at) {
    EntityRec *rec = monster(letter, at);
    set_flag(rec->c.flags, CF_RUNNING);
    rec->c.goal = &hero.c.pos;
    return rec;
  }
  // A monster sure to hit: level 40 needs a roll below 0.
  static EntityRec *sure_hitter(int letter, GridPos at) {
    EntityRec *rec = chaser(letter, at);
    rec->c.stats.level = 40;
    return rec;
  }

  // Draws the map and the hero, as the screen shows a lit room.
  static void draw_map() {
    for (int y = 1; y <= 22; y++)
      for (int x = 0; x < kMapWidth; x++) mvaddch(y, x, static_cast<chtype>(level_map[x][y].glyph));
    mvaddch(hero.c.pos.y, hero.c.pos.x, '@');
  }
  // The top line; the line is then free again, so the next message waits for nothing.
  // (A "--More--" with no key queued would count as a lost terminal: tests
  // queue a space for each one they cause.)
  static std::string take_message() {
    std::string text = row(0);
    message_pos = 0;
    move(0, 0);
    clrtoeol();
    return text;
  }
  // Drops keys pushed but not read.
  static void drain_keys() {
    nodelay(stdscr, TRUE);
    while (getch() != ERR) {
    }
    nodelay(stdscr, FALSE);
  }
  static int screen_at(GridPos at) { return static_cast<int>(mvinch(at.y, at.x) & A_CHARTEXT); }

  // The first seed from `from` on whose first draw random_below(n) gives `value`.
  static uint32_t seed_giving(int n, int value, uint32_t from = 1) {
    for (uint32_t s = from;; s++) {
      seed = s;
      if (random_below(n) == value) return s;
    }
  }

 private:
  MonsterKind kinds_[kMonsterKinds];
};

}  // namespace q5test
