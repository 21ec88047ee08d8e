// Rooms: the nine rooms on their 3 x 3 grid of cells, their gold and first
// monsters, and the floor squares found in them.
#include <chance.h>
#include <curses.h>
#include <items.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <pack.h>
#include <rooms.h>
#include <squares.h>

#include <algorithm>

namespace {

constexpr int kGridSide = 3;
constexpr int kMostGoneRooms = 4;  // a draw of 0..3
constexpr int kSmallestRoom = 4;   // walls included
constexpr int kGoldChance = 50;
constexpr int kMonsterWithGold = 80;
constexpr int kMonsterWithoutGold = 25;
// Tries of a random placement before a scan takes the first fitting square.
constexpr int kPlacementTries = 1000;

bool is_gone(const RoomRec &room) { return (room.flags & RF_GONE) != 0; }

// One piece of a room's rows, `count` squares from column `from` of the
// room: its wall row and its floor row, each put together once.
struct RoomPiece {
  chtype wall[kRowPiece];
  chtype floor[kRowPiece];
  int from, count;
};

void fill_room_piece(RoomPiece *piece, int w, int from) {
  int count = w - from < kRowPiece ? w - from : kRowPiece;
  std::fill(piece->wall, piece->wall + count, '-');
  std::fill(piece->floor, piece->floor + count, '.');
  if (from == 0) piece->floor[0] = '|';
  if (from + count == w) piece->floor[count - 1] = '|';
  piece->from = from;
  piece->count = count;
}

// A floor row of the piece at line `y`, with the gold at column `gold_x`
// (-1 for none).
void put_floor_row(RoomPiece *piece, int y, int x, int gold_x) {
  int gold_column = gold_x - x - piece->from;
  bool gold = gold_x >= 0 && gold_column >= 0 && gold_column < piece->count;
  chtype kept = gold ? piece->floor[gold_column] : 0;
  if (gold) piece->floor[gold_column] = '*';
  mvaddchnstr(y, x + piece->from, piece->floor, piece->count);
  if (gold) piece->floor[gold_column] = kept;
}

// A random square inside the room that the level map shows as floor.
bool find_room_floor(const RoomRec &room, GridPos *pos) {
  for (int i = 0; i < kPlacementTries; i++) {
    *pos = pick_room_square(room);
    if (char_at(pos->y, pos->x) == '.') return true;
  }
  for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
    for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
      if (char_at(y, x) == '.') {
        *pos = GridPos{x, y};
        return true;
      }
  return false;
}

// Lays the room out in cell (cx, cy) of size (w, h): a crossing point when
// it is gone, else its size, place, darkness and gold.
void lay_out_room(RoomRec &room, int cx, int cy, int w, int h) {
  if (is_gone(room)) {
    int tries = 0;
    do {
      room.pos.x = cx + 2 + random_below(w - 2);
      room.pos.y = cy + 1 + random_below(h - 2);
    } while ((room.pos.y <= 0 || room.pos.y >= LINES - 1) && ++tries < kPlacementTries);
    if (room.pos.y <= 0) room.pos.y = 1;
    room.size = GridPos{-COLS, -LINES};
    return;
  }
  if (random_below(10) < depth - 1) room.flags |= RF_DARK;
  int tries = 0;
  do {
    room.size.x = random_below(w - kSmallestRoom) + kSmallestRoom;
    room.size.y = random_below(h - kSmallestRoom) + kSmallestRoom;
    room.pos.x = cx + random_below(w - room.size.x) + 1;
    room.pos.y = cy + random_below(h - room.size.y);
  } while (room.pos.y == 0 && ++tries < kPlacementTries);
  if (room.pos.y == 0) {
    // Off the message line, still inside the cell.
    room.pos.y = 1;
    if (room.size.y > h - 1) room.size.y = h - 1;
  }
  if (random_below(100) < kGoldChance && (!has_amulet() || max_depth <= depth)) {
    room.gold = random_below(10 * (depth + 5)) + 2;
    room.gold_spot.x = room.pos.x + random_below(room.size.x - 2) + 1;
    room.gold_spot.y = room.pos.y + random_below(room.size.y - 2) + 1;
  }
}

void place_first_monster(const RoomRec &room) {
  if (random_below(100) >= (room.gold > 0 ? kMonsterWithGold : kMonsterWithoutGold)) return;
  GridPos pos{};
  int tries = 0;
  bool found = false;
  while (!found && tries++ < kPlacementTries) {
    pos = pick_room_square(room);
    found = (mvinch(pos.y, pos.x) & A_CHARTEXT) == '.';
  }
  if (!found) return;
  int letter = choose_monster_kind(false);
  if (letter == 0) return;  // every kind this deep is gone
  ListNode *node = new_list_node(sizeof(CreatureRec));
  fill_monster_record(node, letter, pos);
  if (random_below(100) < monster_kind_table[letter - 'A'].carry) {
    if (ListNode *item = make_random_item())
      link_at_head(&static_cast<CreatureRec *>(node->data)->pack, item);
  }
}

}  // namespace

int pick_random_room() {
  for (int i = 0; i < kPlacementTries; i++) {
    int r = random_below(kRoomCount);
    if (!is_gone(rooms[r])) return r;
  }
  for (int r = 0; r < kRoomCount; r++)
    if (!is_gone(rooms[r])) return r;
  return 0;
}

GridPos pick_room_square(const RoomRec &room) {
  GridPos pos;
  pos.x = room.pos.x + random_below(room.size.x - 2) + 1;
  pos.y = room.pos.y + random_below(room.size.y - 2) + 1;
  return pos;
}

bool find_floor_square(GridPos *pos) {
  for (int i = 0; i < kPlacementTries; i++) {
    *pos = pick_room_square(rooms[pick_random_room()]);
    if (char_at(pos->y, pos->x) == '.') return true;
  }
  for (const RoomRec &room : rooms)
    if (!is_gone(room) && find_room_floor(room, pos)) return true;
  return false;
}

void paint_room_walls(const RoomRec &room) {
  int x = room.pos.x, y = room.pos.y, w = room.size.x, h = room.size.y;
  bool gold = room.gold > 0;
  bool gold_inside = gold && room.gold_spot.x > x && room.gold_spot.x < x + w - 1 &&
                     room.gold_spot.y > y && room.gold_spot.y < y + h - 1;
  // The rows go to the level map a piece at a time, each piece's walls and
  // floor put together once for all its rows.
  RoomPiece piece;
  for (int from = 0; from < w; from += kRowPiece) {
    fill_room_piece(&piece, w, from);
    mvaddchnstr(y, x + from, piece.wall, piece.count);
    mvaddchnstr(y + h - 1, x + from, piece.wall, piece.count);
    for (int line = y + 1; line <= y + h - 2; line++)
      put_floor_row(&piece, line, x, gold_inside && line == room.gold_spot.y ? room.gold_spot.x : -1);
  }
  if (gold && !gold_inside) mvaddch(room.gold_spot.y, room.gold_spot.x, '*');
}

void build_level_rooms() {
  for (RoomRec &room : rooms) {
    room.gold = 0;
    room.flags = 0;
    room.exit_count = 0;
  }
  int gone = random_below(kMostGoneRooms);
  for (int i = 0; i < gone; i++) {
    int r = random_below(kRoomCount);
    for (int tries = 0; is_gone(rooms[r]) && tries < kPlacementTries; tries++)
      r = random_below(kRoomCount);
    rooms[r].flags |= RF_GONE;
  }
  int w = COLS / kGridSide, h = LINES / kGridSide;
  for (int i = 0; i < kRoomCount; i++) {
    RoomRec &room = rooms[i];
    lay_out_room(room, (i % kGridSide) * w, (i / kGridSide) * h, w, h);
    if (is_gone(room)) continue;
    paint_room_walls(room);
    place_first_monster(room);
  }
}
