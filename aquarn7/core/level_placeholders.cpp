// Placeholders for what level building calls from modules not written yet.
// Each does the least that keeps a level whole and walkable; the module that
// owns the routine replaces it.
#include "level_placeholders.h"

#include <curses.h>

#include <cstdio>
#include <cstdlib>

#include "levels.h"
#include "passages.h"
#include "startup.h"

int32_t levels_without_food;
int32_t food_this_level;

// placeholder: the monster kind table is not written yet; every monster made
// is a giant rat.
int32_t choose_monster_kind(bool, bool) { return 1; }

// placeholder: fills only the fields the map needs, as a giant rat.
void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool) {
  link_node_front(monster_list, node);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  monster->kind_index = static_cast<int16_t>(kind);
  monster->letter = 'R';
  monster->class_index = kMonsterClass;
  monster->action = kActionNone;
  monster->move_ticks = 6;
  monster->pos = spot;
  monster->prev_pos = spot;
  monster->under_char = static_cast<char>(mvinch(spot.y, spot.x) & A_CHARTEXT);
  monster->stats.level = 1;
  monster->stats.hp = 1;
  monster->stats.ac = 7;
  snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "1d3");
  monster->max_stats = monster->stats;
  mvwaddch(monster_window, spot.y, spot.x, static_cast<chtype>(monster->letter));
}

// placeholder: monsters carry nothing yet.
void give_monster_loot(CreatureRec *, int32_t) {}

// placeholder: no kind carries anything yet.
int32_t monster_kind_carry_chance(int32_t) { return 0; }

// placeholder: no kind has table flags yet.
bool monster_kind_has_flag(int32_t, uint32_t) { return false; }

// placeholder: kinds have no may-be-made flag yet.
void allow_monster_kind_again(int32_t) {}

// placeholder: takes the monster off the level without a word, experience or
// dropped items.
void kill_monster(ListNode *node, bool, bool) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  for (RoomRec &room : rooms) {
    for (ListNode *light = room.lights; light != nullptr; light = light->next) {
      if (light->data != monster) continue;
      unlink_node(room.lights, light);
      alloc_count -= 1;
      free(light);
      if (room.lights == nullptr) room.flags &= ~ROOM_LIT_BY_MONSTER;
      break;
    }
  }
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    free_item_node(item);
  }
  unlink_node(monster_list, node);
  set_flag(*monster, CF_DEAD);
  link_node_front(discard_list, node);
}

// placeholder: an item of the class and kind with no table stats; gold gets its amount.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t, int32_t) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "0d0");
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "0d0");
  if (class_char == GOLD) item->count = 2 + next_random() % (10 * depth + 50);
  return node;
}

// placeholder: every random item is a food ration.
ListNode *make_random_item(int32_t, bool) {
  ListNode *node = make_item_of_kind(FOOD, 0, 0, 0);
  static_cast<ItemRec *>(node->data)->weight = 20;
  return node;
}

// The single lit room that the trading post, maze and outdoor levels use,
// drawn plainly.
static void make_single_room_level() {
  for (RoomRec &room : rooms) {
    room.flags = ROOM_ABSENT;
    room.lights = nullptr;
  }
  rooms[0] = RoomRec{(screen_cols - 40) / 2, 1, 40, 10, 0, nullptr, nullptr};
  paint_room_walls(&rooms[0]);
}

// placeholder: an empty lit room in place of the trading post.
void stock_trading_post(bool) { make_single_room_level(); }

// placeholder: an empty lit room in place of the maze.
void make_maze_level() { make_single_room_level(); }

// placeholder: an empty lit room in place of the outdoor sector.
void make_outdoor_level(int32_t, int32_t, int32_t, int32_t, bool) { make_single_room_level(); }

// placeholder: the suffocation fuse does nothing yet; only its address is used.
void die_of_suffocation(void *) {}
