// Room layout of a normal level and the small room lookups.
#include "rooms.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>

#include "item_creation.h"
#include "levels.h"
#include "monsters.h"
#include "movement.h"
#include "game_state.h"
#include <squares.h>
#include "turn_state.h"
#include "windows.h"

// Lays out a normal level as a grid of three by three cells, one room slot per cell, and answers
// small questions about room squares. build_level_rooms first clears the slots and marks a few
// absent, then takes them in order: an absent slot keeps only a junction point, while a present
// one gets its size, place and walls before gold and monsters go in. The walls must be drawn
// first, because pick_room_floor looks for floor on the drawn map. The other routines read the
// shared rooms table through the record they are handed.
RoomRec rooms[kRoomCount];

// The offset of 1 and the range reduced by 2 keep the pick off both wall lines, so width and
// height must be at least 3.
void pick_room_square(const RoomRec *room, GridPos *out) {
  out->x = room->x + 1 + random_below(room->width - 2);
  out->y = room->y + 1 + random_below(room->height - 2);
}

GridPos *find_door_inner_square(const RoomRec *room, const GridPos *pos) {
  // One static square serves every call, so a caller must copy the result before calling again.
  static GridPos inner;
  if (room == nullptr || pos == nullptr) return nullptr;
  const bool left = pos->x == room->x;
  const bool right = pos->x == room->x + room->width - 1;
  const bool top = pos->y == room->y;
  const bool bottom = pos->y == room->y + room->height - 1;
  if (!left && !right && !top && !bottom) return nullptr;
  inner = *pos;
  // The tests are separate, so a corner square moves along both axes and still lands inside.
  if (left) inner.x += 1;
  if (right) inner.x -= 1;
  if (top) inner.y += 1;
  if (bottom) inner.y -= 1;
  return &inner;
}

bool pick_room_floor(const RoomRec *room, GridPos *out) {
  // Random picks come first to spread the results; the ordered scan afterwards settles whether
  // floor exists at all.
  for (int tries = 0; tries < 5000; ++tries) {
    pick_room_square(room, out);
    if (map_char(out->y, out->x) == '.') return true;
  }
  for (int32_t y = room->y + 1; y <= room->y + room->height - 2; ++y)
    for (int32_t x = room->x + 1; x <= room->x + room->width - 2; ++x)
      if (map_char(y, x) == '.') {
        *out = GridPos{x, y};
        return true;
      }
  return false;
}

// A monster, or a band of them, near a floor square of a fresh room.
static void place_room_monsters(RoomRec *room) {
  GridPos square{};
  if (!pick_room_floor(room, &square)) return;
  const int32_t kind = choose_monster_kind(false, false);
  const int32_t band = monster_kind_has_flag(kind, CF_BAND) ? roll_dice(3, 3) : 1;
  for (int32_t member = 0; member < band; ++member) {
    const GridPos *spot = find_free_spot(&square, 2);
    // A member without a free floor square is dropped and not tried again, so a band can come out
    // smaller than rolled.
    if (spot == nullptr || map_char(spot->y, spot->x) != '.') continue;
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, kind, *spot, false);
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    give_monster_loot(monster, monster_kind_carry_chance(kind));
    monster->delay = static_cast<int16_t>(movement(monster));
    if (has_flag(*monster, CF_SHINES)) add_room_light(room, monster);
  }
}

void build_level_rooms() {
  for (RoomRec &room : rooms) {
    room.flags = 0;
    room.lights = nullptr;
  }
  const int32_t absent = next_random() % 4;
  for (int32_t i = 0; i < absent; ++i) rooms[pick_random_room()].flags |= ROOM_ABSENT;

  const int32_t cw = screen_cols / 3;
  const int32_t ch = (screen_lines - 2) / 3;
  for (int32_t i = 0; i < kRoomCount; ++i) {
    RoomRec &room = rooms[i];
    // On an 80 by 24 screen a cell is 26 by 7, so slot 5 (column 2, row 1) starts at x 52, y 8.
    const int32_t cx = (i % 3) * cw;
    const int32_t cy = (i / 3) * ch + 1;
    if (room_is_absent(room)) {
      // The junction always lands inside the playing area on the first try;
      // the bound only keeps an odd screen size from looping.
      for (int tries = 0; tries < 1000; ++tries) {
        room.x = cx + 1 + random_below(cw - 2);
        room.y = cy + 1 + random_below(ch - 2);
        if (room.y > 0 && room.y < screen_lines - 2) break;
      }
      room.width = -screen_lines;
      continue;
    }
    // Depth 1 is never dark, depth 4 is dark in 3 of 10 rooms, and from depth 11 every room is.
    if (next_random() % 10 < depth - 1) room.flags |= ROOM_DARK;
    room.width = 4 + random_below(cw - 4);
    room.height = 4 + random_below(ch - 4);
    room.x = cx + random_below(cw - room.width);
    room.y = cy + random_below(ch - room.height);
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

    // At turn 3000 and depth 4, n is 6, which gives a chance of 83 in 100 with gold and 28
    // without.
    const int32_t n = std::max(turn_counter / 600 + 1, depth);
    if (next_random() % 100 < (gold ? 80 : 25) + n / 2) place_room_monsters(&room);
  }
}
