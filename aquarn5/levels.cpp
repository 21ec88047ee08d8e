// Building a new level: emptying the old one, the map of each level type,
// stairs, trading-post entrance, followers, traps, the hero; and stocking a
// depth reached for the first time.
#include <advanced/outdoors.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <mazes.h>
#include <messages.h>
#include <monsters.h>
#include <movement.h>
#include <pack.h>
#include <passages.h>
#include <rooms.h>
#include <squares.h>
#include <status.h>
#include <timers.h>
#include <trading_post.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Picks of a room square before the last one is taken as it is.
constexpr int kSpotPicks = 5002;
constexpr int kItemPicks = 502;
constexpr int kTreasureRoomPicks = 38;
constexpr int kScatteredItems = 9;
constexpr int32_t kScatteredItemChance = 45;
// The hero starts further than this (squared) from the last special spot.
constexpr int32_t kHeroClearance = 16;

// Trap kinds by roll.
constexpr char kTrapKinds[8] = {'>', '}', '$', '{', '~', '`', '"', '\''};
constexpr int kPoolRoll = 6;

// Worn things that set every monster of a new level on the hero.
constexpr int32_t kRingAggravateMonster = 6;
constexpr int kNeckSlot = 4;
constexpr int32_t kJewelOfAttacks = 14;

int32_t squared_distance(const GridPos &a, const GridPos &b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Up to `picks` picks of a room and a square inside it until `accept` holds
// for the square; the last square picked stands when none did. A treasure
// room, when `skip_treasure` is set, leaves the candidate as it was. Returns
// the room of the last pick.
template <typename Accept>
RoomRec *pick_level_square(int picks, bool skip_treasure, GridPos *spot, Accept accept) {
  RoomRec *room = &rooms[0];
  for (int tries = 0; tries < picks; ++tries) {
    room = &rooms[pick_random_room()];
    if (!(skip_treasure && (room->flags & ROOM_TREASURE) != 0)) pick_room_square(room, spot);
    if (accept(*spot)) break;
  }
  return room;
}

bool visible_floor(const GridPos &p) { return char_at(p.y, p.x) == '.'; }

// A monster that comes onto a new level forgets the doors and goals of the
// old one, which are freed: it heads for the hero.
void forget_old_level(CreatureRec *monster) {
  monster->exit_target = nullptr;
  if (monster->destination != nullptr) monster->destination = &hero.pos;
}

// Draws a monster arriving on the level and links it in.
void bring_in_monster(ListNode *node, RoomRec *room) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  forget_old_level(monster);
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->letter));
  monster->under_char = static_cast<char>(view_char(monster->pos.y, monster->pos.x));
  if (has_flag(*monster, CF_SHINES) && room != nullptr) add_room_light(room, monster);
  link_node_front(monster_list, node);
}

// Sets a treasure room's monster on the hero.
void make_guardian(CreatureRec *monster) {
  set_flag(*monster, CF_AGGRESSIVE);
  if (!has_flag(*monster, CF_PASSES_WALLS)) {
    monster->destination = &hero.pos;
    set_flag(*monster, CF_AWAKE);
  }
  clear_flag(*monster, CF_DISGUISED);
}

void stock_treasure_room(RoomRec *room) {
  room->flags |= ROOM_TREASURE;
  for (ListNode *exit = room->exits; exit != nullptr; exit = exit->next) {
    const GridPos *door = static_cast<const GridPos *>(exit->data);
    mvaddch(door->y, door->x, '&');
  }
  bool unique_here = false;
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (find_room_at(&monster->pos) != room) continue;
    make_guardian(monster);
    if (has_flag(*monster, CF_UNIQUE)) unique_here = true;
  }
  const int32_t floor = (room->width - 2) * (room->height - 2);
  const int32_t f = floor > 0 ? 1500 / floor : 0;
  for (int32_t dy = 1; dy <= room->height - 2; ++dy) {
    for (int32_t dx = 1; dx <= room->width - 2; ++dx) {
      const GridPos square{room->x + dx, room->y + dy};
      if (next_random() % 100 < f && monster_char(square.y, square.x) == ' ') {
        ListNode *node = new_list_node(sizeof(CreatureRec));
        fill_monster_record(node, choose_monster_kind(false, unique_here), square, true);
        CreatureRec *monster = static_cast<CreatureRec *>(node->data);
        if (has_flag(*monster, CF_UNIQUE)) {
          give_monster_loot(monster, monster_kind_carry_chance(monster->kind_index));
          unique_here = true;
        }
        make_guardian(monster);
        if (has_flag(*monster, CF_SHINES)) add_room_light(room, monster);
      }
      if (next_random() % 100 < f && map_char(square.y, square.x) == '.') {
        ListNode *node = make_random_item(-1);
        link_node_front(level_items, node);
        ItemRec *item = static_cast<ItemRec *>(node->data);
        mvaddch(square.y, square.x, static_cast<chtype>(item->class_char));
        item->pos = square;
      }
    }
  }
}

// What build_level learns from the outdoor sector change.
struct SectorChange : SectorCrossing {
  bool continuation = false;
  bool was_lit = false;
  ListNode *kept_monsters = nullptr;
  ListNode *kept_items = nullptr;
};

// Takes the nodes of `head` whose position lies in the strip into `kept`,
// shifted to the far side.
template <typename Position>
void keep_strip_nodes(const SectorChange &change, ListNode *&head, ListNode *&kept,
                      Position position) {
  for (ListNode *node = head; node != nullptr;) {
    ListNode *next = node->next;
    GridPos *p = position(node);
    if (in_crossed_strip(change, *p)) {
      shift_to_far_side(change, p);
      unlink_node(head, node);
      link_node_front(kept, node);
    }
    node = next;
  }
}

// Keeps the border strip being crossed: its terrain is copied to the far side
// and the monsters and items in it come along to the next sector.
// The hero's square in the next sector, inside its borders even when he
// crossed at a corner.
GridPos sector_arrival(const SectorChange &change) {
  GridPos arrival = hero.pos;
  enter_next_sector(change, &arrival);
  arrival.x = std::clamp(arrival.x, 1, screen_cols - 2);
  arrival.y = std::clamp(arrival.y, 2, screen_lines - 4);
  return arrival;
}

SectorChange change_outdoor_sector() {
  SectorChange change;
  if (depth == -1) {
    depth = 0;
    return change;
  }
  change.continuation = true;
  change.was_lit = (rooms[0].flags & ROOM_DARK) == 0;
  cross_sector_border(&change, hero.pos);
  keep_strip_nodes(change, monster_list, change.kept_monsters,
                   [](ListNode *node) { return &static_cast<CreatureRec *>(node->data)->pos; });
  keep_strip_nodes(change, level_items, change.kept_items,
                   [](ListNode *node) { return &static_cast<ItemRec *>(node->data)->pos; });
  // A wall walker in the rock beside a diagonal step onto the border would
  // come out on the hero's square: it stays behind with the old sector.
  const GridPos arrival = sector_arrival(change);
  for (ListNode *node = change.kept_monsters; node != nullptr;) {
    ListNode *next = node->next;
    if (static_cast<CreatureRec *>(node->data)->pos == arrival) {
      unlink_node(change.kept_monsters, node);
      link_node_front(monster_list, node);
    }
    node = next;
  }
  return change;
}

void place_followers() {
  while (followers != nullptr) {
    ListNode *node = followers;
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    RoomRec *room = pick_level_square(kSpotPicks, false, &monster->pos, visible_floor);
    clear_flag(*monster, CF_LEFT_LEVEL);
    unlink_node(followers, node);
    bring_in_monster(node, room);
  }
}

void place_traps(GridPos *special) {
  trap_count = 0;
  if (level_type != kLevelRooms) return;
  const int32_t n = std::max(turn_counter / 600 + 1, depth);
  if (next_random() % 10 >= n) return;
  const int32_t count = std::min(1 + random_below(n / 4), kMaxTraps);
  GridPos spot = *special;
  for (int32_t i = count - 1; i >= 0; --i) {
    pick_level_square(kSpotPicks, true, &spot, visible_floor);
    TrapRec &trap = traps[i];
    trap.flags = 0;
    const int32_t roll = depth < bottom_level ? next_random() % 8 : 1 + next_random() % 7;
    trap.kind = kTrapKinds[roll];
    if (roll == kPoolRoll) trap.flags |= TRAP_FOUND;
    mvaddch(spot.y, spot.x, static_cast<chtype>(trap.kind));
    trap.shown = '.';
    trap.pos = spot;
    *special = spot;
  }
  trap_count = count;
}

void place_hero(const SectorChange &change, const GridPos &special) {
  if (change.continuation) {
    hero.pos = sector_arrival(change);
    hero_room = &rooms[0];
    return;
  }
  hero_room = pick_level_square(kSpotPicks, true, &hero.pos, [&special](const GridPos &p) {
    return visible_floor(p) && squared_distance(p, special) > kHeroClearance;
  });
}

bool hero_draws_monsters() {
  return hero_wears_ring(kRingAggravateMonster) || hero_wears_misc(kNeckSlot, kJewelOfAttacks);
}

}  // namespace

// Frees a creature taken out of play: its pack, its record and its node.
void free_creature_node(ListNode *node) {
  CreatureRec *creature = static_cast<CreatureRec *>(node->data);
  while (creature->pack != nullptr) {
    ListNode *item = creature->pack;
    unlink_node(creature->pack, item);
    free_item_node(item);
  }
  alloc_count -= 2;
  free(creature);
  free(node);
}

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

void place_level_items(int32_t type) {
  if (depth <= stocked_depth) return;
  if (type != kLevelMaze && next_random() % 35 < depth - 8) {
    RoomRec *room = &rooms[0];
    for (int tries = 0; tries < kTreasureRoomPicks; ++tries) {
      room = &rooms[pick_random_room()];
      if ((room->width - 2) * (room->height - 2) >= 15) break;
    }
    stock_treasure_room(room);
  }
  for (int i = 0; i < kScatteredItems; ++i) {
    if (next_random() % 100 >= kScatteredItemChance) continue;
    ListNode *node = make_random_item(-1);
    link_node_front(level_items, node);
    ItemRec *item = static_cast<ItemRec *>(node->data);
    GridPos spot{};
    pick_level_square(kItemPicks, false, &spot, visible_floor);
    mvaddch(spot.y, spot.x, static_cast<chtype>(item->class_char));
    item->pos = spot;
  }
}

void build_level(int32_t type) {
  if (type != kLevelTradingPost && type != kLevelMaze && type != kLevelOutdoor) type = kLevelRooms;
  if (wizard) {
    show_message("Turns: %d", turn_counter);
    msg_col = 0;
  }
  clear_flag(hero, CF_FLEEING);
  clear_flag(hero, CF_HELD);
  cancel_fuse(die_of_suffocation);
  hold_count = 0;
  traps_planted = 0;
  if (type != kLevelOutdoor && bottom_level < 0)
    bottom_level = static_cast<int8_t>(45 + next_random() % 11);
  max_depth = std::max(max_depth, depth);

  SectorChange change;
  if (type == kLevelOutdoor) change = change_outdoor_sector();
  werase(view_window);
  werase(monster_window);
  if (!change.continuation) erase();
  // The monsters coming along and the hero hold their squares of the next
  // sector, so that none of its monsters, followers or items is put there.
  const GridPos arrival = change.continuation ? sector_arrival(change) : hero.pos;
  if (change.continuation)
    mvwaddch(monster_window, arrival.y, arrival.x, static_cast<chtype>(hero_glyph));
  for (const ListNode *node = change.kept_monsters; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    mvwaddch(monster_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->letter));
  }

  release_level();
  level_type = type;
  food_this_level = 0;

  bool stairs = true;
  switch (type) {
    case kLevelTradingPost:
      stock_trading_post();
      break;
    case kLevelMaze:
      make_maze_level();
      ++levels_without_food;
      place_level_items(kLevelMaze);
      break;
    case kLevelOutdoor:
      for (RoomRec &room : rooms) {
        room.flags = ROOM_ABSENT;
        room.lights = nullptr;
      }
      rooms[0] = RoomRec{0, 1, screen_cols, screen_lines - 3, ROOM_DARK, nullptr, nullptr};
      make_outdoor_level(change.line, change.col, change.line_step, change.col_step,
                         change.first_line);
      ++levels_without_food;
      place_level_items(kLevelOutdoor);
      if (change.continuation && change.was_lit) rooms[0].flags &= ~ROOM_DARK;
      stairs = next_random() % 4 == 3;
      break;
    default:
      build_level_rooms();
      connect_rooms();
      ++levels_without_food;
      place_level_items(type);
      break;
  }

  GridPos special{0, 0};
  GridPos spot{0, 0};
  if (stairs) {
    pick_level_square(kSpotPicks, false, &spot,
                      [](const GridPos &p) { return map_char(p.y, p.x) == '.'; });
    mvaddch(spot.y, spot.x, '%');
    special = spot;
  }
  if (type != kLevelTradingPost) {
    if (depth > 5 && next_random() % 11 == 7 && type == kLevelRooms) {
      pick_level_square(kSpotPicks, true, &spot, visible_floor);
      mvaddch(spot.y, spot.x, '^');
      special = spot;
    }
    place_followers();
  }
  if (change.continuation) {
    while (change.kept_monsters != nullptr) {
      ListNode *node = change.kept_monsters;
      unlink_node(change.kept_monsters, node);
      bring_in_monster(node, &rooms[0]);
    }
    while (change.kept_items != nullptr) {
      ListNode *node = change.kept_items;
      unlink_node(change.kept_items, node);
      const ItemRec *item = static_cast<const ItemRec *>(node->data);
      mvaddch(item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
      link_node_front(level_items, node);
    }
  }
  place_traps(&special);
  if (change.continuation) mvwaddch(monster_window, arrival.y, arrival.x, ' ');
  place_hero(change, special);
  hero.prev_pos = hero.pos;

  if (hero_draws_monsters()) {
    for (ListNode *node = monster_list; node != nullptr; node = node->next) {
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      monster->destination = &hero.pos;
      clear_flag(*monster, CF_DISGUISED);
      set_flag(*monster, CF_AWAKE);
    }
  }
  reveal_room_at(hero.pos);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
  stocked_depth = std::max(stocked_depth, depth);
  draw_status_line(true);
}
