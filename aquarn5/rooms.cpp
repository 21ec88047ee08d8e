// The nine rooms of a normal level: their layout on the grid, their gold and
// their monsters, and the squares inside a room.
#include <chance.h>
#include <curses.h>
#include <game_state.h>
#include <item_creation.h>
#include <lists.h>
#include <monsters.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <squares.h>
#include <windows.h>

#include <algorithm>

namespace {

// Picks of a square for a room's monster before the scan takes over.
constexpr int kMonsterSquarePicks = 5000;
// Picks of an absent room's junction; the first always lands on the map.
constexpr int kJunctionPicks = 1000;

bool is_map_floor(GridPos p) { return map_char(p.y, p.x) == '.'; }

// A floor square inside the room: random picks, then the first one a scan
// finds; false when the room has no floor left.
bool pick_room_floor(const RoomRec &room, GridPos *out) {
  for (int tries = 0; tries < kMonsterSquarePicks; ++tries) {
    pick_room_square(&room, out);
    if (is_map_floor(*out)) return true;
  }
  for (int32_t y = room.y + 1; y <= room.y + room.height - 2; ++y)
    for (int32_t x = room.x + 1; x <= room.x + room.width - 2; ++x)
      if (is_map_floor(GridPos{x, y})) {
        *out = GridPos{x, y};
        return true;
      }
  return false;
}

void place_room_monster(RoomRec &room) {
  GridPos square{};
  if (!pick_room_floor(room, &square)) return;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  const int32_t kind = choose_monster_kind(false, false);
  fill_monster_record(node, kind, square, false);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  give_monster_loot(monster, monster_kind_carry_chance(kind));
  if (has_flag(*monster, CF_SHINES)) add_room_light(&room, monster);
}

}  // namespace

void pick_room_square(const RoomRec *room, GridPos *out) {
  out->x = room->x + 1 + random_below(room->width - 2);
  out->y = room->y + 1 + random_below(room->height - 2);
}

void add_room_light(RoomRec *room, CreatureRec *monster) {
  ListNode *node = new_bare_node();
  node->data = monster;
  link_node_front(room->lights, node);
  room->flags |= ROOM_LIT_BY_MONSTER;
}

void build_level_rooms() {
  const int32_t cw = screen_cols / 3;
  const int32_t ch = (screen_lines - 2) / 3;
  for (RoomRec &room : rooms) {
    room.flags = 0;
    room.lights = nullptr;
  }
  const int32_t absent = next_random() % 4;
  for (int32_t i = 0; i < absent; ++i) rooms[pick_random_room()].flags |= ROOM_ABSENT;

  for (int32_t i = 0; i < kRoomCount; ++i) {
    RoomRec &room = rooms[i];
    const int32_t cx = (i % 3) * cw;
    const int32_t cy = (i / 3) * ch;
    if (room_is_absent(room)) {
      for (int tries = 0; tries < kJunctionPicks; ++tries) {
        room.x = cx + 1 + random_below(cw - 2);
        room.y = cy + 2 + random_below(ch - 2);
        room.width = -screen_lines;
        if (room.y > 0 && room.y < screen_lines - 2) break;
      }
      continue;
    }
    if (next_random() % 10 < depth - 1) room.flags |= ROOM_DARK;
    room.width = 4 + random_below(cw - 4);
    room.height = 4 + random_below(ch - 4);
    room.x = cx + random_below(cw - room.width);
    room.y = cy + 1 + random_below(ch - room.height);
    paint_room_walls(&room);

    bool gold = false;
    if (next_random() % 100 < 50 && depth >= stocked_depth) {
      ListNode *node = make_item_of_kind('*', 0, 0, 0);
      link_node_front(level_items, node);
      ItemRec *item = static_cast<ItemRec *>(node->data);
      pick_room_square(&room, &item->pos);
      mvaddch(item->pos.y, item->pos.x, '*');
      gold = true;
    }
    const int32_t n = std::max(turn_counter / 600 + 1, depth);
    if (next_random() % 100 < (gold ? 80 : 25) + n / 2) place_room_monster(room);
  }
}
