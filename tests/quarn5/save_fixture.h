// A mid-game state for the save and restore tests, and helpers to turn a save
// file into bytes and back.
#pragma once

#include <chance.h>
#include <chase.h>
#include <daemons.h>
#include <files.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <pack.h>
#include <rooms.h>
#include <save.h>
#include <scrambler.h>
#include <state.h>
#include <timers.h>
#include <world.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "fixture.h"

namespace q5test {

// The whole content of an open file.
inline std::string file_bytes(FILE *file) {
  std::string bytes;
  rewind(file);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  rewind(file);
  return bytes;
}

// A temporary file holding `bytes`, positioned at its start.
inline FILE *file_with(const std::string &bytes) {
  FILE *file = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), file);
  rewind(file);
  return file;
}

// An int as the save file holds it.
inline std::string scrambled_int(uint32_t value) {
  FILE *file = tmpfile();
  store_int_field(file, static_cast<int32_t>(value));
  std::string bytes = file_bytes(file);
  fclose(file);
  return bytes;
}

// The game state written by store_game_state.
inline std::string saved_state() {
  FILE *file = tmpfile();
  EXPECT_EQ(store_game_state(file), 0);
  std::string bytes = file_bytes(file);
  fclose(file);
  return bytes;
}

// Reads `bytes` with load_game_state; its error.
inline int load_state(const std::string &bytes) {
  FILE *file = file_with(bytes);
  int error = load_game_state(file);
  fclose(file);
  return error;
}

// Reads the save file at `path` into this process's game (curses on a null
// terminal of the save's size), lets `change` alter it and writes it back.
inline void rewrite_save(const std::string &path, const std::function<void()> &change) {
  FILE *file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  stream_error = 0;
  char version[sizeof save_version_text];
  char size_line[80];
  read_scrambled_bytes(version, sizeof version, file);
  read_scrambled_bytes(size_line, sizeof size_line, file);
  ASSERT_EQ(stream_error, 0);
  ASSERT_EQ(load_game_state(file), 0);
  fclose(file);
  change();
  ASSERT_EQ(write_save_file(path.c_str(), platform::SaveMode::replace), 0);
}

inline EntityRec *new_pack_item(int item_class, int kind, int armour) {
  EntityRec *item = alloc_counted();
  item->o.item_class = item_class;
  item->o.kind = kind;
  item->o.count = 1;
  item->o.armour = armour;
  snprintf(item->o.damage, sizeof item->o.damage, "0x0");
  snprintf(item->o.thrown_damage, sizeof item->o.thrown_damage, "0x0");
  add_item_to_pack(item, 1);
  return item;
}

inline EntityRec *add_monster(int letter) {
  GridPos at{};
  EXPECT_TRUE(find_free_floor_spot(nullptr, &at, 0, 1));
  EntityRec *monster = alloc_counted();
  fill_monster_record(monster, letter, &at);
  return monster;
}

// A game in play: the hero's pack with armour, a weapon and two rings on,
// a level with monsters chasing the hero, another monster and an object,
// named kinds, a label, and timers.
inline void build_mid_game() {
  seed = 1234;
  for (int i = 0; i < kPackLetters; i++) pack_used[i] = 0;
  pack_count = 0;
  set_up_hero();
  make_scroll_titles();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  depth = max_depth = 3;
  build_level();
  cur_ring[0] = new_pack_item('=', kRingProtection, 2);
  cur_ring[1] = new_pack_item('=', kRingSeeInvisible, 0);
  hero.c.pack->next->o.label = strdup("my own");
  free(scroll_kinds[3].called);
  scroll_kinds[3].called = strdup("maybe fire");
  potion_kinds[2].known = 1;
  EntityRec *a = add_monster('B');
  EntityRec *b = add_monster('E');
  EntityRec *c = add_monster('O');
  a->c.goal = &b->c.pos;
  b->c.goal = &hero.c.pos;
  c->c.goal = &room_table[0].gold_spot;
  if (level_objects == nullptr) {
    EntityRec *gold = alloc_counted();
    gold->o.item_class = '*';
    gold->o.armour = 50;
    gold->o.pos = a->c.pos;
    push_front_node(&level_objects, gold);
  }
  a->c.pack = nullptr;
  EntityRec *loot = alloc_counted();
  loot->o.item_class = '!';
  loot->o.kind = 1;
  loot->o.count = 1;
  a->c.pack = loot;
  for (TimerSlot &slot : timer_table) slot = TimerSlot{};
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, 70, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  register_fuse(end_haste, 0, 12, PHASE_AFTER);
  purse = 321;
  food_left = 999;
  snprintf(last_message, sizeof last_message, "you hit the bat");
  snprintf(player_name, sizeof player_name, "Tester");
  snprintf(save_path, sizeof save_path, "/nowhere/quarn5.save");
  for (int x = 0; x < 20; x++) mvaddch(0, x, static_cast<chtype>('a' + x));
}

}  // namespace q5test
