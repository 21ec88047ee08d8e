// Game state for the item, pack and option tests: the kind tables as a new
// game has them, an empty pack and floor, and every record freed afterwards.
#pragma once

#include <files.h>
#include <item_kinds.h>
#include <items.h>
#include <kinds.h>
#include <options.h>
#include <pack.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fixture.h"

namespace q5test {

inline void free_item_list(EntityRec *list) {
  while (list != nullptr) {
    EntityRec *next = list->next;
    free(list->o.label);
    free(list);
    list = next;
  }
}

// The kind tables as a test found them, put back when it ends: what a test
// learns, names or changes of a kind stays with that test.
class KindTables {
 public:
  void keep() {
    keep(classes_, class_kinds);
    keep(potions_, potion_kinds);
    keep(scrolls_, scroll_kinds);
    keep(rings_, ring_kinds);
    keep(sticks_, stick_kinds);
    keep(weapons_, weapon_kinds);
    keep(armour_, armour_kinds);
  }
  void put_back() const {
    put_back(classes_, class_kinds);
    put_back(potions_, potion_kinds);
    put_back(scrolls_, scroll_kinds);
    put_back(rings_, ring_kinds);
    put_back(sticks_, stick_kinds);
    put_back(weapons_, weapon_kinds);
    put_back(armour_, armour_kinds);
  }

 private:
  template <int N>
  struct Table {
    ItemKind rows[N];
  };
  Table<kClassKinds> classes_;
  Table<kPotionKinds> potions_;
  Table<kScrollKinds> scrolls_;
  Table<kRingKinds> rings_;
  Table<kStickKinds> sticks_;
  Table<kWeaponRows> weapons_;
  Table<kArmourKinds> armour_;

  template <int N>
  static void keep(Table<N> &copy, ItemKind *table) {
    memcpy(copy.rows, table, sizeof copy.rows);
  }
  template <int N>
  static void put_back(const Table<N> &copy, ItemKind *table) {
    for (int i = 0; i < N; i++)
      if (table[i].called != copy.rows[i].called) free(table[i].called);
    memcpy(table, copy.rows, sizeof copy.rows);
  }
};

class ItemGame : public Game {
 public:
  void SetUp() override {
    Game::SetUp();
    tables_.keep();
    for (int &used : pack_used) used = 0;
    pack_count = listed_count = 0;
    levels_without_food = 0;
    next_group = 1;
    max_depth = 1;
    inventory_style = 0;
    see_floor = 1;
    terse = 0;
    named_game = 0;
    snprintf(fruit, sizeof fruit, "slime-mold");
    show_in_use_note = 1;
    hero.c.room = &room_table[0];
    room_table[0] = RoomRec{{10, 5}, {21, 11}, {0, 0}, 0, 0, 0, {}};
    for (int k = 0; k < kPotionKinds; k++) potion_colours[k] = colour_pool[k];
    for (int k = 0; k < kRingKinds; k++) ring_stones[k] = stone_pool[k].name;
    for (int k = 0; k < kStickKinds; k++) {
      stick_materials[k] = k % 2 ? metal_pool[k] : wood_pool[k];
      stick_types[k] = k % 2 ? "wand" : "staff";
    }
    for (char *&title : scroll_titles) {
      free(title);  // a title an earlier test made or restored
      title = strdup("zim zok");
    }
  }

  void TearDown() override {
    free_item_list(hero.c.pack);
    hero.c.pack = nullptr;
    free_item_list(level_objects);
    level_objects = nullptr;
    for (EntityRec *m = monster_list; m != nullptr;) {
      EntityRec *next = m->next;
      free_item_list(m->c.pack);
      free(m);
      m = next;
    }
    monster_list = nullptr;
    for (char *&title : scroll_titles) {
      free(title);
      title = nullptr;
    }
    tables_.put_back();
    Game::TearDown();
  }

  // A new item record of a class and kind, count 1, as the game makes them.
  static EntityRec *item(int item_class, int kind, int count = 1) {
    EntityRec *rec = static_cast<EntityRec *>(calloc(1, sizeof(EntityRec)));
    rec->o.item_class = item_class;
    rec->o.kind = kind;
    rec->o.count = count;
    rec->o.armour = 11;
    snprintf(rec->o.damage, sizeof rec->o.damage, "0x0");
    snprintf(rec->o.thrown_damage, sizeof rec->o.thrown_damage, "0x0");
    return rec;
  }

  // Lays `rec` on the floor at `pos` as level building does.
  static EntityRec *on_floor(EntityRec *rec, GridPos pos) {
    rec->o.pos = pos;
    rec->next = level_objects;
    if (level_objects != nullptr) level_objects->prev = rec;
    level_objects = rec;
    level_map[pos.x][pos.y].glyph = rec->o.item_class;
    return rec;
  }

  static int pack_entries() {
    int n = 0;
    for (EntityRec *rec = hero.c.pack; rec != nullptr; rec = rec->next) n++;
    return n;
  }

  static std::string described(const EntityRec *rec, int lower = 0) {
    return describe_item(rec, lower);
  }

 private:
  KindTables tables_;
};

}  // namespace q5test
