// Building a new level: emptying the old one, drawing the map by level type,
// stairs, trading-post entrance, followers, traps, the hero, and stocking.
#include "levels.h"

#include <advanced/outdoors.h>
#include <curses.h>

#include <algorithm>
#include <cstdlib>

#include "daemons.h"
#include "game_state.h"
#include "combat.h"
#include "equipment.h"
#include "hero_stats.h"
#include "item_creation.h"
#include "lists.h"
#include "map_helpers.h"
#include "mazes.h"
#include "messages.h"
#include "monsters.h"
#include "movement.h"
#include "passages.h"
#include "potions.h"
#include "squares.h"
#include "status.h"
#include "timers.h"
#include "trading_post.h"
#include "turn_state.h"
#include "windows.h"
#include "wizard.h"

int32_t depth;
int32_t level_type;
int8_t bottom_level = -1;
int32_t max_depth;
int32_t stocked_depth;
int32_t hold_count;
int32_t traps_planted;
ListNode *followers;
TrapRec traps[kMaxTraps];
int32_t trap_count;
RoomRec *hero_room;

namespace {

// Picks of a square before the fallback scan takes over.
constexpr int kSpotPicks = 5002;
constexpr int kItemPicks = 502;
constexpr int kTreasureRoomPicks = 38;

// Trap kinds by roll.
constexpr char kTrapKinds[8] = {'>', '}', '$', '{', '~', '`', '"', '\''};
constexpr int kPoolRoll = 6;

// The surface of the country that lies above level 1.
constexpr int32_t kSurfaceDepth = 0;

// Worn things that set every monster of a new level on the hero.
constexpr int32_t kRingAggravateMonster = 6;
constexpr int32_t kJewelOfAttacks = 14;

int32_t squared_distance(const GridPos &a, const GridPos &b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Whether a square is free floor: by its visible character, or by the map
// character alone (monsters ignored).
bool is_floor(bool visible, const GridPos &p) {
  return (visible ? char_at(p.y, p.x) : map_char(p.y, p.x)) == '.';
}

// The first free floor square inside a present room, in room and line order.
// The last resort of every placement whose random picks all failed.
bool scan_for_floor(bool skip_treasure, bool visible, GridPos *out, RoomRec **room_out) {
  for (RoomRec &room : rooms) {
    if (room_is_absent(room) || (skip_treasure && (room.flags & ROOM_TREASURE) != 0)) continue;
    for (int32_t y = room.y + 1; y <= room.y + room.height - 2; ++y)
      for (int32_t x = room.x + 1; x <= room.x + room.width - 2; ++x)
        if (is_floor(visible, GridPos{x, y})) {
          *out = GridPos{x, y};
          if (room_out != nullptr) *room_out = &room;
          return true;
        }
  }
  return false;
}

// Up to kSpotPicks picks of a room and a square inside it, until the square is
// free floor. A treasure room keeps the previous candidate when `skip_treasure`
// is set. Falls back to a scan; false when there is no floor at all.
bool pick_level_floor(bool skip_treasure, bool visible, GridPos *spot, RoomRec **room_out) {
  for (int tries = 0; tries < kSpotPicks; ++tries) {
    RoomRec *room = &rooms[pick_random_room()];
    if (skip_treasure && (room->flags & ROOM_TREASURE) != 0) continue;
    pick_room_square(room, spot);
    if (is_floor(visible, *spot)) {
      if (room_out != nullptr) *room_out = room;
      return true;
    }
  }
  return scan_for_floor(skip_treasure, visible, spot, room_out);
}

bool hero_draws_monsters() {
  if (hero_wears_ring(kRingAggravateMonster)) return true;
  const ItemRec *amulet = worn_misc[kAmuletSlot];
  return amulet != nullptr && amulet->class_char == MISC_MAGIC &&
         amulet->kind_index == kJewelOfAttacks;
}

// What build_level learns from the outdoor sector change.
struct SectorChange : SectorCrossing {
  bool continuation = false;
  bool was_lit = false;
  ListNode *kept_monsters = nullptr;
  ListNode *kept_items = nullptr;
};

// Keeps the border strip being crossed: its terrain is copied to the far side
// and the monsters and items in it come along to the next sector.
SectorChange change_outdoor_sector() {
  SectorChange change;
  if (depth == -1) {
    depth = kSurfaceDepth;
    return change;
  }
  change.continuation = true;
  change.was_lit = (rooms[0].flags & ROOM_DARK) == 0;
  cross_sector_border(&change, hero.pos);
  for (ListNode *node = monster_list; node != nullptr;) {
    ListNode *next = node->next;
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (in_crossed_strip(change, monster->pos)) {
      shift_to_far_side(change, &monster->pos);
      if (monster->destination == nullptr || monster->destination == &hero.pos) {
        unlink_node(monster_list, node);
        link_node_front(change.kept_monsters, node);
      }
    }
    node = next;
  }
  for (ListNode *node = level_items; node != nullptr;) {
    ListNode *next = node->next;
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (in_crossed_strip(change, item->pos)) {
      shift_to_far_side(change, &item->pos);
      unlink_node(level_items, node);
      link_node_front(change.kept_items, node);
    }
    node = next;
  }
  return change;
}

// Takes a list's nodes in list order, each to the front of `head`.
template <typename Each>
void move_kept_nodes(ListNode *&kept, ListNode *&head, Each each) {
  while (kept != nullptr) {
    ListNode *node = kept;
    unlink_node(kept, node);
    each(node);
    link_node_front(head, node);
  }
}

void place_followers() {
  while (followers != nullptr) {
    ListNode *node = followers;
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    RoomRec *room = nullptr;
    if (!pick_level_floor(false, true, &monster->pos, &room)) room = find_room_at(&monster->pos);
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, monster->letter);
    monster->under_char = static_cast<char>(view_char(monster->pos.y, monster->pos.x));
    if (has_flag(*monster, CF_SHINES) && room != nullptr) add_room_light(room, monster);
    clear_flag(*monster, CF_LEFT_LEVEL);
    unlink_node(followers, node);
    link_node_front(monster_list, node);
  }
}

void place_traps(GridPos *special) {
  trap_count = 0;
  if (level_type != LEVEL_NORMAL) return;
  const int32_t n = std::max(turn_counter / 600 + 1, depth);
  if (next_random() % 10 >= n) return;
  const int32_t planned = std::min(1 + random_below(n / 4), kMaxTraps);
  // Slots are filled from the top down; a trap that finds no floor is left out
  // and the ones placed close up to start at slot 0.
  int32_t placed = 0;
  GridPos spot = *special;
  for (int32_t i = 0; i < planned; ++i) {
    if (!pick_level_floor(true, true, &spot, nullptr)) continue;
    TrapRec &trap = traps[planned - 1 - placed];
    trap.flags = 0;
    const int32_t roll = depth < bottom_level ? next_random() % 8 : 1 + next_random() % 7;
    trap.kind = kTrapKinds[roll];
    if (roll == kPoolRoll) trap.flags |= TRAP_FOUND;
    mvaddch(spot.y, spot.x, trap.kind);
    trap.pos = spot;
    trap.shown = '.';
    *special = spot;
    ++placed;
  }
  if (placed < planned)
    for (int32_t i = 0; i < placed; ++i) traps[i] = traps[planned - placed + i];
  trap_count = placed;
}

// Places the hero on floor away from the last special spot: the first pick
// must lie at a squared distance above 499, and the demand eases by one for
// every ten picks.
void place_hero(const GridPos &special) {
  RoomRec *room = nullptr;
  bool placed = false;
  for (int32_t k = 5000; k >= 0; --k) {
    room = &rooms[pick_random_room()];
    // A treasure room gives no square: its stale candidate is never taken.
    if ((room->flags & ROOM_TREASURE) != 0) continue;
    pick_room_square(room, &hero.pos);
    if (k == 0 || (char_at(hero.pos.y, hero.pos.x) == '.' &&
                   squared_distance(hero.pos, special) > (k - 1) / 10)) {
      placed = true;
      break;
    }
  }
  if (!placed || char_at(hero.pos.y, hero.pos.x) != '.')
    scan_for_floor(true, true, &hero.pos, &room);
}

bool level_has_room(const RoomRec *room) { return room != nullptr && !room_is_absent(*room); }

void stock_treasure_room(RoomRec *room) {
  const bool protector = hero.class_index == kRanger || hero.class_index == kPaladin;
  room->flags |= ROOM_TREASURE;
  for (ListNode *exit = room->exits; exit != nullptr; exit = exit->next) {
    const GridPos *door = static_cast<const GridPos *>(exit->data);
    mvaddch(door->y, door->x, '&');
  }
  for (ListNode *node = monster_list; node != nullptr;) {
    ListNode *next = node->next;
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (find_room_at(&monster->pos) == room) {
      if (protector && !has_flag(*monster, CF_AGGRESSIVE)) {
        const bool unique = has_flag(*monster, CF_UNIQUE);
        const int16_t kind = monster->kind_index;
        kill_monster(node, false, false, false);
        if (unique) allow_monster_kind_again(kind);
      } else {
        set_flag(*monster, CF_AGGRESSIVE);
        set_flag(*monster, CF_GUARDIAN);
      }
    }
    node = next;
  }

  const int32_t floor = (room->width - 2) * (room->height - 2);
  const int32_t f = floor > 0 ? 1500 / floor : 0;
  for (int32_t dy = 1; dy <= room->height - 2; ++dy) {
    for (int32_t dx = 1; dx <= room->width - 2; ++dx) {
      const GridPos square{room->x + dx, room->y + dy};
      if (next_random() % 100 < f && !has_monster_char(square.y, square.x)) {
        // A ranger or paladin meets only mean guardians; the others are sent
        // away at once. The bound keeps a table without mean kinds from looping.
        for (int tries = 0; tries < 100; ++tries) {
          ListNode *node = new_list_node(sizeof(CreatureRec));
          fill_monster_record(node, choose_monster_kind(false, true), square, true);
          CreatureRec *monster = static_cast<CreatureRec *>(node->data);
          if (has_flag(*monster, CF_SHINES)) add_room_light(room, monster);
          if (protector && !has_flag(*monster, CF_AGGRESSIVE)) {
            kill_monster(node, false, false, false);
            continue;
          }
          if (has_flag(*monster, CF_UNIQUE)) {
            give_monster_loot(monster, monster_kind_carry_chance(monster->kind_index));
            monster->delay = static_cast<int16_t>(movement(monster));
          }
          set_flag(*monster, CF_GUARDIAN);
          break;
        }
      }
      if (next_random() % 100 < f && map_char(square.y, square.x) == '.') {
        ListNode *node = make_random_item(-1, true);
        link_node_front(level_items, node);
        ItemRec *item = static_cast<ItemRec *>(node->data);
        mvaddch(square.y, square.x, static_cast<chtype>(item->class_char));
        item->pos = square;
      }
    }
  }
}

}  // namespace

// Frees a creature taken out of play: its pack, its given name, record and node.
void free_creature_node(ListNode *node) {
  CreatureRec *creature = static_cast<CreatureRec *>(node->data);
  while (creature->pack != nullptr) {
    ListNode *item = creature->pack;
    unlink_node(creature->pack, item);
    free_item_node(item);
  }
  free(creature->given_name);
  alloc_count -= 2;
  free(creature);
  free(node);
}

// Empties the old level: its monsters and their packs, its items and the
// exits and light lists of its rooms.
void release_level() {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (has_flag(*monster, CF_UNIQUE)) allow_monster_kind_again(monster->kind_index);
  }
  free_node_list(discard_list, free_creature_node);
  free_node_list(monster_list, free_creature_node);
  free_node_list(level_items, free_item_node);
  for (RoomRec &room : rooms) {
    free_node_list(room.exits, free_owning_node);
    free_node_list(room.lights, free_bare_node);
  }
}

void release_followers() {
  for (ListNode *node = followers; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (has_flag(*monster, CF_UNIQUE)) allow_monster_kind_again(monster->kind_index);
  }
  free_node_list(followers, free_creature_node);
}

void add_room_light(RoomRec *room, CreatureRec *monster) {
  ListNode *node = new_bare_node();
  node->data = monster;
  link_node_front(room->lights, node);
  room->flags |= ROOM_LIT_BY_MONSTER;
}

void place_level_items(int32_t type) {
  if (depth <= stocked_depth) return;
  if (type != LEVEL_MAZE && next_random() % 35 < depth - 10) {
    RoomRec *room = nullptr;
    for (int tries = 0; tries < kTreasureRoomPicks; ++tries) {
      room = &rooms[pick_random_room()];
      if ((room->width - 2) * (room->height - 2) >= 15) break;
    }
    if (level_has_room(room)) stock_treasure_room(room);
  }
  for (int i = 0; i < 9; ++i) {
    if (type != LEVEL_MAZE && next_random() % 100 >= 45) continue;
    ListNode *node = make_random_item(-1, true);
    ItemRec *item = static_cast<ItemRec *>(node->data);
    GridPos spot{};
    bool found = false;
    for (int tries = 0; tries < kItemPicks && !found; ++tries) {
      pick_room_square(&rooms[pick_random_room()], &spot);
      found = char_at(spot.y, spot.x) == '.';
    }
    if (!found) found = scan_for_floor(false, true, &spot, nullptr);
    if (!found) {
      // No floor left anywhere: the item is not made.
      free_item_node(node);
      continue;
    }
    link_node_front(level_items, node);
    mvaddch(spot.y, spot.x, static_cast<chtype>(item->class_char));
    item->pos = spot;
  }
}

void build_level(int32_t type) {
  if (wizard) {
    show_message("Turns: %d", turn_counter);
    msg_col = 0;
  }
  clear_flag(hero, CF_HELD);
  clear_flag(hero, CF_FLEEING);
  cancel_fuse(die_of_suffocation);
  hold_count = 0;
  traps_planted = 0;
  if (type != LEVEL_OUTDOOR && bottom_level < 0)
    bottom_level = static_cast<int8_t>(45 + next_random() % 11);
  max_depth = std::max(max_depth, depth);

  SectorChange change;
  if (type == LEVEL_OUTDOOR) change = change_outdoor_sector();

  werase(view_window);
  werase(monster_window);
  if (!change.continuation) erase();

  release_level();
  level_type = type;
  food_this_level = 0;

  bool stairs = true;
  switch (type) {
    case LEVEL_TRADING_POST:
      stock_trading_post(false);
      break;
    case LEVEL_START:
      stock_trading_post(true);
      level_type = LEVEL_TRADING_POST;
      type = LEVEL_TRADING_POST;
      break;
    case LEVEL_MAZE:
      make_maze_level();
      ++levels_without_food;
      place_level_items(LEVEL_MAZE);
      break;
    case LEVEL_OUTDOOR:
      for (RoomRec &room : rooms) {
        room.flags = ROOM_ABSENT;
        room.lights = nullptr;
      }
      rooms[0] = RoomRec{0, 1, screen_cols, screen_lines - 3, ROOM_DARK, nullptr, nullptr};
      make_outdoor_level(change.line, change.col, change.line_step, change.col_step,
                         change.first_line);
      ++levels_without_food;
      place_level_items(LEVEL_OUTDOOR);
      if (change.continuation && change.was_lit) rooms[0].flags &= ~ROOM_DARK;
      stairs = next_random() % 4 == 3;
      break;
    default:
      build_level_rooms();
      connect_rooms();
      ++levels_without_food;
      place_level_items(LEVEL_NORMAL);
      break;
  }

  GridPos special{0, 0};
  GridPos spot{0, 0};
  if (stairs) {
    pick_level_floor(false, false, &spot, nullptr);
    mvaddch(spot.y, spot.x, '%');
    special = spot;
  }

  if (depth > 5 && next_random() % 11 == 7 && type == LEVEL_NORMAL) {
    if (pick_level_floor(true, true, &spot, nullptr)) {
      mvaddch(spot.y, spot.x, '^');
      special = spot;
    }
  }

  if (type != LEVEL_TRADING_POST) place_followers();

  if (change.continuation) {
    move_kept_nodes(change.kept_monsters, monster_list, [](ListNode *node) {
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      mvwaddch(monster_window, monster->pos.y, monster->pos.x, monster->letter);
      monster->under_char = static_cast<char>(view_char(monster->pos.y, monster->pos.x));
      if (has_flag(*monster, CF_SHINES)) add_room_light(&rooms[0], monster);
    });
    move_kept_nodes(change.kept_items, level_items, [](ListNode *node) {
      const ItemRec *item = static_cast<const ItemRec *>(node->data);
      mvaddch(item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
    });
  }

  place_traps(&special);

  if (change.continuation) {
    enter_next_sector(change, &hero.pos);
    hero_room = &rooms[0];
  } else {
    place_hero(special);
    hero_room = find_room_at(&hero.pos);
  }
  hero.prev_pos = hero.pos;

  if (hero_draws_monsters())
    rouse_all_monsters(true, true);
  else if (depth < stocked_depth)
    rouse_all_monsters(false, false);

  reveal_room_at(hero.pos);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
  stocked_depth = std::max(stocked_depth, depth);
  draw_status_line(true);
  if (relic_in_use[15] != 0) apply_potion_effect(12, 0, 0, 0);
}
