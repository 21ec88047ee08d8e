// Room layout on the 3 by 3 grid, painting, and what the screen shows as the
// hero enters or leaves a room.
#include <chance.h>
#include <curses.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <platform/cells.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <windows.h>
#include <world.h>

namespace {

// Lays out the rooms of a level and keeps the screen in step as the hero walks in and out of them.
// build_level_rooms clears the records, marks a few cells as gone, then places each room with its
// gold, walls and perhaps a monster; connect_rooms relies on these places and sizes. The map
// arrays hold what is really there, while light_entered_room and darken_left_room change only the
// display, the hero's current room and the monsters' state.
constexpr int kGridSide = 3;
constexpr int kMinRoomSide = 4;
constexpr int kGoneRoomsBound = 4;
constexpr int kDarkChance = 10;
constexpr int kGoldChance = 2;
constexpr int kPercent = 100;
constexpr int kMonsterWithGold = 80;
constexpr int kMonsterWithoutGold = 25;
constexpr int kGoldGroup = 1;
// Random draws a search for a free square makes before it scans.
constexpr int kSquareTries = 500;

void make_room_gold(RoomRec &room) {
  // The amount grows with depth: at depth 1 it is 2 to 61.
  room.gold = random_below(10 * (depth + 5)) + 2;
  room.gold_spot = pick_room_square(room);
  EntityRec *gold = alloc_counted();
  if (gold == nullptr) return;
  gold->o.item_class = '*';
  gold->o.armour_value = static_cast<int16_t>(room.gold);
  gold->o.flags = OF_MANY;
  gold->o.group = kGoldGroup;
  gold->o.pos = room.gold_spot;
  link_at_front(level_items, gold);
}

void lay_out_room(int index, int cell_width, int cell_height) {
  RoomRec &room = rooms[index];
  int cx = (index % kGridSide) * cell_width;
  int cy = (index / kGridSide) * cell_height;
  // A gone room is only a point where corridors meet, so it gets a position, no walls, gold or
  // monster. The draw repeats until the point is clear of the first and last screen lines.
  if (has_flag(room.flags, ROOM_GONE)) {
    int x, y;
    do {
      x = cx + 2 + random_below(cell_width - 2);
      y = cy + 1 + random_below(cell_height - 2);
    } while (y < 1 || y >= game_lines - 1);
    room.pos = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
    room.size.x = static_cast<int8_t>(-game_lines);
    return;
  }
  // No room is dark at depth 1; at depth 5 the draws 0 to 3 of 10 make it dark, and from depth 11
  // every room is.
  if (random_below(kDarkChance) < depth - 1) set_flag(room.flags, ROOM_DARK);
  do {
    room.size.x = static_cast<int8_t>(kMinRoomSide + random_below(cell_width - kMinRoomSide));
    room.size.y = static_cast<int8_t>(kMinRoomSide + random_below(cell_height - kMinRoomSide));
    room.pos.x = static_cast<int8_t>(cx + 1 + random_below(cell_width - room.size.x));
    room.pos.y = static_cast<int8_t>(cy + random_below(cell_height - room.size.y));
  } while (room.pos.y == 0);
  // A hero carrying the amulet finds new gold only at max_depth or deeper. Gold comes before
  // painting, since paint_room_walls draws its '*'; the monster comes after, since its search
  // needs the '.' squares.
  if (random_below(kGoldChance) == 0 && (!has_amulet || depth >= max_depth)) make_room_gold(room);
  paint_room_walls(room);
  int chance = room.gold > 0 ? kMonsterWithGold : kMonsterWithoutGold;
  if (random_below(kPercent) < chance) {
    GridPos spot;
    if (!find_floor_in_room(room, &spot)) return;
    if (EntityRec *monster = create_level_monster(spot)) give_monster_treasure(monster);
  }
}

}  // namespace

int pick_random_room() {
  int index;
  // This needs at least one room that is not gone, or it would loop forever; build_level_rooms
  // marks at most 3 of the 9.
  do index = random_below(kRoomCount);
  while (has_flag(rooms[index].flags, ROOM_GONE));
  return index;
}

GridPos pick_room_square(const RoomRec &room) {
  // Both sides must be at least 3 for a square to exist between the walls; layout gives at least
  // 4. A room at x 5 with width 10 yields x 6 to 13, between walls at 5 and 14.
  int x = room.pos.x + 1 + random_below(room.size.x - 2);
  int y = room.pos.y + 1 + random_below(room.size.y - 2);
  return GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
}

bool inside_walls(const RoomRec &room, const GridPos &pos) {
  return pos.x > room.pos.x && pos.x < room.pos.x + room.size.x - 1 && pos.y > room.pos.y &&
         pos.y < room.pos.y + room.size.y - 1;
}

bool find_floor_in_room(const RoomRec &room, GridPos *out) {
  for (int i = 0; i < kSquareTries; i++) {
    GridPos pos = pick_room_square(room);
    if (char_shown_at(pos.x, pos.y) == '.') {
      *out = pos;
      return true;
    }
  }
  // After the random tries each inner square is checked once, so a crowded room still gives up its
  // last free square and a full one ends in false, with `out` untouched.
  for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
    for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
      if (char_shown_at(x, y) == '.') {
        *out = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
        return true;
      }
  return false;
}

void build_level_rooms() {
  for (RoomRec &room : rooms) {
    room.gold = 0;
    room.exit_count = 0;
    room.flags = 0;
  }
  // The gone cells, 0 to 3 of them, are chosen before any room is laid out, because lay_out_room
  // branches on the flag. The inner loop draws again until it hits a cell not yet marked, so each
  // round adds one.
  for (int gone = random_below(kGoneRoomsBound); gone > 0; gone--) {
    int index;
    do index = random_below(kRoomCount);
    while (has_flag(rooms[index].flags, ROOM_GONE));
    set_flag(rooms[index].flags, ROOM_GONE);
  }
  int cell_width = game_cols / kGridSide;
  int cell_height = game_lines / kGridSide;
  for (int i = 0; i < kRoomCount; i++) lay_out_room(i, cell_width, cell_height);
}

void paint_room_walls(const RoomRec &room) {
  int left = room.pos.x, right = room.pos.x + room.size.x - 1;
  int top = room.pos.y, bottom = room.pos.y + room.size.y - 1;
  for (int y = top + 1; y <= bottom; y++) {
    map_chars[square_index(left, y)] = '|';
    map_chars[square_index(right, y)] = '|';
  }
  // Top and bottom are drawn after the sides so that the corners end up as '-'. The gold mark
  // comes last, or the floor would cover it.
  for (int x = left; x <= right; x++) {
    map_chars[square_index(x, top)] = '-';
    map_chars[square_index(x, bottom)] = '-';
  }
  for (int y = top + 1; y < bottom; y++)
    for (int x = left + 1; x < right; x++) map_chars[square_index(x, y)] = '.';
  if (room.gold > 0) map_chars[square_index(room.gold_spot.x, room.gold_spot.y)] = '*';
}

void light_entered_room(const GridPos &pos) {
  RoomRec *room = find_room_at(pos);
  hero.c.room = room;
  if (room == nullptr) return;
  if (has_flag(room->flags, ROOM_GONE)) {
    show_message("in a gone room");
    return;
  }
  // Monsters are roused before the check for darkness and blindness, so they react even when
  // nothing is drawn.
  rouse_room_monsters(*room);
  if (has_flag(room->flags, ROOM_DARK) || hero_is_blind()) return;
  // Each line of the room is drawn in one call.
  chtype line[kMapWidth];
  int left = room->pos.x, width = room->size.x;
  for (int y = room->pos.y; y < room->pos.y + room->size.y; y++) {
    for (int i = 0; i < width; i++) {
      int square = square_index(left + i, y);
      const EntityRec *monster = map_monsters[square];
      // A monster the hero cannot see is left out and the map character is drawn in its place, so
      // its square gives nothing away.
      int shown = monster != nullptr && is_monster_visible(*monster) ? monster->c.shown_char
                                                                     : map_chars[square];
      line[i] = static_cast<chtype>(shown);
    }
    platform::put_cells(y, left, line, width);
  }
}

void darken_left_room(const GridPos &door) {
  // The old room is kept before the hero moves to the passage record, as the rest of the work is
  // on the room left behind.
  RoomRec *left_room = hero.c.room;
  int number = map_flags[square_index(door.x, door.y)] & SQ_PASSAGE_NUMBER;
  // The flag bits can hold up to 15 but there are only records 0 to 12, so larger numbers give no
  // room.
  hero.c.room = number <= kMaxPassageNumber ? &passages[number] : nullptr;
  if (left_room == nullptr) return;
  // Squares go blank only when the room is dark and the hero can see; otherwise the floor stays as
  // '.'.
  int floor = has_flag(left_room->flags, ROOM_DARK) && !hero_is_blind() ? ' ' : '.';
  for (int y = left_room->pos.y + 1; y < left_room->pos.y + left_room->size.y - 1; y++) {
    for (int x = left_room->pos.x + 1; x < left_room->pos.x + left_room->size.x - 1; x++) {
      // The screen is read rather than the map, so only what is displayed gets altered; '%' and
      // '^' stay even in a dark room.
      int shown = static_cast<int>(mvinch(y, x) & A_CHARTEXT);
      if (shown == '.') {
        if (floor == ' ') mvaddch(y, x, ' ');
      } else if (shown == ' ' || shown == '%' || shown == '^') {
        continue;
      } else if (shown >= 'A' && shown <= 'Z') {
        EntityRec *monster = map_monsters[square_index(x, y)];
        if (has_flag(hero.c.flags, CF_DETECTS_MONSTERS)) {
          mvaddch(y, x, static_cast<chtype>(shown) | A_STANDOUT);
        } else {
          // The remembered character under the monster is changed along with the screen, so both
          // agree on what its square looks like. A capital letter may stand where no monster is,
          // hence the null check.
          if (monster != nullptr) monster->c.char_under = static_cast<uint8_t>(floor);
          mvaddch(y, x, static_cast<chtype>(floor));
        }
      } else if (floor == ' ') {
        // An object stays on the screen of a lit room and is blanked in a dark one.
        mvaddch(y, x, ' ');
      }
    }
  }
  rouse_room_monsters(*left_room);
}
