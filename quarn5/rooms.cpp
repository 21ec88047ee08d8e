// The rooms of a level: layout, mazes, gold, objects and treasure rooms, free
// squares, and showing a room as the hero enters and leaves it.
#include <chance.h>
#include <curses.h>
#include <items.h>
#include <lists.h>
#include <monsters.h>
#include <passages.h>
#include <platform/cells.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <world.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

// Each room lies in a grid cell of 26 x 8 squares.
constexpr int kCellWidth = 26;
constexpr int kCellHeight = 8;
constexpr int kAmuletArmour = 11;
// A gone room's size: far outside the map, so no square lies in it.
constexpr GridPos kGoneSize{-80, -24};
// Random draws before a search for a free square falls back to a sweep.
constexpr int kRandomSpotTries = 2000;
// Redraws of a room's size before it is moved off the message line by force.
constexpr int kLayoutTries = 1000;

static bool is_gone(const RoomRec &room) { return has_flag(room.flags, ROOM_GONE); }
static bool is_maze(const RoomRec &room) { return has_flag(room.flags, ROOM_MAZE); }

// A random room that is not gone.
static RoomRec *pick_present_room() {
  for (int tries = 0; tries < kLayoutTries; tries++) {
    RoomRec *room = &room_table[random_below(kRoomCount)];
    if (!is_gone(*room)) return room;
  }
  // Bad luck in the draws must not hang the game, so the first present room is taken instead. Room
  // 0 is returned even if gone, but build_level_rooms removes three rooms at most.
  for (RoomRec &room : room_table)
    if (!is_gone(room)) return &room;
  return &room_table[0];
}

static void set_damage_none(EntityRec *obj) {
  strcpy(obj->o.damage, "0x0");
  strcpy(obj->o.thrown_damage, "0x0");
}

// Resets all rooms, marks some as gone, then places, paints and stocks the rest one by one.
// Painting has to come before stocking, because the search for a free square looks at the glyphs
// on the map.
void build_level_rooms() {
  for (RoomRec &room : room_table) {
    room.gold_value = 0;
    room.flags = 0;
    room.exit_count = 0;
  }
  // Removes 0..3 rooms. Redrawing while the pick is already gone makes each pass remove a
  // different room, so at least six stay.
  for (int gone = random_below(4); gone > 0; gone--) {
    RoomRec *room;
    do room = &room_table[random_below(kRoomCount)];
    while (is_gone(*room));
    set_flag(room->flags, ROOM_GONE);
  }
  for (int i = 0; i < kRoomCount; i++) {
    RoomRec &room = room_table[i];
    int left = (i % 3) * kCellWidth + 1;
    int top = (i / 3) * kCellHeight;
    if (is_gone(room)) {
      // A junction point inside the cell; it always lies on lines 1..22.
      room.pos.x = left + 1 + random_below(kCellWidth - 2);
      room.pos.y = top + 1 + random_below(kCellHeight - 2);
      room.size = kGoneSize;
      continue;
    }
    // No room is dark on level 1; on level 5 four in ten are, and from level 11 on all are.
    if (random_below(10) < depth - 1) {
      set_flag(room.flags, ROOM_DARK);
      // The assignment replaces the dark flag, so a maze counts as lit when the hero enters it.
      if (random_below(15) == 0) room.flags = ROOM_MAZE;
    }
    if (is_maze(room)) {
      room.size = GridPos{kCellWidth - 1, kCellHeight - 1};
      room.pos = GridPos{left == 1 ? 0 : left, top};
      if (top == 0) {
        room.pos.y = 1;
        room.size.y--;
      }
    } else {
      int tries = 0;
      do {
        room.size.x = random_below(kCellWidth - 4) + 4;
        room.size.y = random_below(kCellHeight - 4) + 4;
        room.pos.x = left + random_below(kCellWidth - room.size.x);
        room.pos.y = top + random_below(kCellHeight - room.size.y);
      } while (room.pos.y == 0 && ++tries < kLayoutTries);
      if (room.pos.y == 0) room.pos.y = 1;
    }
    paint_room_walls(&room);

    // Once the hero has the amulet, gold appears only on levels at least as deep as the deepest
    // reached.
    if (random_below(2) == 0 && (!amulet || depth >= max_depth)) {
      EntityRec *gold = alloc_counted();
      if (gold != nullptr) {
        // On level 1 this gives 2..61 gold pieces.
        room.gold_value = random_below(50 + 10 * depth) + 2;
        if (find_free_floor_spot(&room, &room.gold_spot, 0, 0)) {
          gold->o.item_class = '*';
          gold->o.armour = room.gold_value;
          gold->o.pos = room.gold_spot;
          gold->o.flags = OF_MANY;
          gold->o.group = 1;
          gold->o.count = 1;
          gold->o.launcher = -1;
          set_damage_none(gold);
          cell_at(room.gold_spot).glyph = '*';
          push_front_node(&level_objects, gold);
        } else {
          // The value must go back to zero, since the monster roll below reads it as a sign that
          // gold lies here.
          room.gold_value = 0;
          free(gold);
        }
      }
    }

    // Gold raises the chance of a monster from 25 to 80 in 100, which is why the gold is settled
    // first.
    if (random_below(100) < (room.gold_value > 0 ? 80 : 25)) {
      GridPos at;
      if (find_free_floor_spot(&room, &at, 0, 1)) {
        int letter = choose_monster_kind(0);
        EntityRec *monster = letter != 0 ? alloc_counted() : nullptr;
        if (monster != nullptr) {
          fill_monster_record(monster, letter, &at);
          give_monster_loot(monster);
        }
      }
    }
  }
}

void paint_room_walls(RoomRec *room) {
  if (is_maze(*room)) {
    carve_maze_room(room);
    return;
  }
  int right = room->pos.x + room->size.x - 1;
  int bottom = room->pos.y + room->size.y - 1;
  for (int y = room->pos.y + 1; y <= bottom; y++) {
    level_map[room->pos.x][y].glyph = '|';
    level_map[right][y].glyph = '|';
  }
  // Drawn after the side walls, so that the corners show '-'.
  for (int x = room->pos.x; x <= right; x++) {
    level_map[x][room->pos.y].glyph = '-';
    level_map[x][bottom].glyph = '-';
  }
  for (int y = room->pos.y + 1; y < bottom; y++)
    for (int x = room->pos.x + 1; x < right; x++) level_map[x][y].glyph = '.';
}

// Starts at a random even offset. Carving moves two squares at a time, so all maze cells keep even
// offsets and the odd ones between them hold walls or links.
void carve_maze_room(RoomRec *room) {
  int y0 = 2 * (random_below(room->size.y) / 2);
  int x0 = 2 * (random_below(room->size.x) / 2);
  mark_passage_cell(GridPos{room->pos.x + x0, room->pos.y + y0});
  carve_maze_cell(room, y0, x0);
}

// Carves depth first: links this cell to a random uncarved neighbour, recurses there, and on
// return tries again until none is left. The passage flag serves as the visited mark, so
// mark_passage_cell must set it or the carving would not end. A maze has at most 13 x 4 cells,
// which bounds the recursion.
void carve_maze_cell(RoomRec *room, int y, int x) {
  // Right, left, down, up.
  static constexpr GridPos kSteps[4] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
  for (;;) {
    int candidates = 0;
    GridPos chosen{0, 0};
    for (const GridPos &step : kSteps) {
      int nx = x + step.x;
      int ny = y + step.y;
      if (nx < 0 || nx > room->size.x || ny < 0 || ny > room->size.y) continue;
      GridPos at{room->pos.x + nx, room->pos.y + ny};
      if (at.x >= kMapWidth || at.y > kBottomMapRow) continue;
      if (has_flag(cell_at(at).flags, CELL_PASSAGE)) continue;
      // Picks evenly in one pass: the nth candidate replaces the choice with chance 1 in n. With
      // three, the first survives with 1/2 * 2/3 = 1/3, like the others.
      if (random_below(++candidates) == 0) chosen = GridPos{nx, ny};
    }
    if (candidates == 0) return;
    // The square between the two cells: offsets 4 and 6 give 5.
    mark_passage_cell(GridPos{room->pos.x + (x + chosen.x) / 2, room->pos.y + (y + chosen.y) / 2});
    mark_passage_cell(GridPos{room->pos.x + chosen.x, room->pos.y + chosen.y});
    carve_maze_cell(room, chosen.y, chosen.x);
  }
}

// Puts a new object on the floor at `at`.
static void lay_object(EntityRec *obj, GridPos at) {
  obj->o.pos = at;
  push_front_node(&level_objects, obj);
  // The new glyph also marks the square as taken for later searches that want bare floor.
  cell_at(at).glyph = obj->o.item_class;
}

// Places nothing on the way back up with the amulet. Otherwise one level in twenty gets a treasure
// room, and nine rolls at 36 in 100 add about three items.
void place_level_items() {
  if (amulet && depth < max_depth) return;
  if (random_below(20) == 0) fill_treasure_room();
  for (int i = 0; i < 9; i++) {
    if (random_below(100) >= 36) continue;
    EntityRec *obj = make_random_item();
    if (obj == nullptr) continue;
    GridPos at;
    // Until it is laid down the record is on no list, so a failed search has to release it here.
    if (find_free_floor_spot(nullptr, &at, 0, 0))
      lay_object(obj, at);
    else
      free(obj);
  }
  if (depth >= kAmuletLevel && !amulet) {
    EntityRec *obj = alloc_counted();
    if (obj == nullptr) return;
    obj->o.item_class = ',';
    obj->o.armour = kAmuletArmour;
    obj->o.count = 1;
    obj->o.launcher = -1;
    set_damage_none(obj);
    GridPos at;
    if (find_free_floor_spot(nullptr, &at, 0, 0))
      lay_object(obj, at);
    else
      free(obj);
  }
}

void fill_treasure_room() {
  RoomRec *room = pick_present_room();
  // Squares inside the walls; the smallest room, 4 x 4, has 4.
  int inner = (room->size.y - 2) * (room->size.x - 2);
  int spots = inner - 2;
  int extra, limit;
  if (spots > 8) {
    extra = random_below(8);
    limit = 8;
  } else {
    limit = spots;
    extra = random_below(spots);
  }
  // Lays 2..9 items in a large room, and 2 or 3 in a 4 x 4 room, where spots is 2.
  for (int n = extra + 2; n > 0; n--) {
    GridPos at;
    find_free_floor_spot(room, &at, 20, 0);  // when it fails the last square drawn is taken
    EntityRec *obj = make_random_item();
    if (obj != nullptr) lay_object(obj, at);
  }
  int guards = random_below(limit) + 2;
  // There are at least two more guards than items, unless the room is too small: with extra 1 in a
  // 4 x 4 room, the minimum of 5 is cut to the 4 inner squares.
  if (guards < extra + 4) guards = extra + 4;
  if (guards > inner) guards = inner;
  depth++;  // the guards are one level tougher
  for (; guards > 0; guards--) {
    GridPos at;
    if (!find_free_floor_spot(room, &at, 10, 1)) continue;
    int letter = choose_monster_kind(0);
    EntityRec *monster = letter != 0 ? alloc_counted() : nullptr;
    if (monster == nullptr) continue;
    fill_monster_record(monster, letter, &at);
    set_flag(monster->c.flags, CF_MEAN);
    give_monster_loot(monster);
  }
  // Has to run on every path, so the loop above skips failed guards with continue; a return there
  // would leave the level number one too high.
  depth--;
}

// Has two modes. With avoid_monsters any square that can be stepped on and holds no monster will
// do, items included, and `wanted` is ignored; without it only the glyph counts, so an item may
// land under a monster.
static bool spot_is_free(GridPos at, int wanted, bool avoid_monsters) {
  if (!on_map(at)) return false;
  const MapCellRec &cell = cell_at(at);
  if (avoid_monsters) return cell.monster == nullptr && can_step_onto(cell.glyph);
  return cell.glyph == wanted;
}

static int wanted_glyph(const RoomRec &room) { return is_maze(room) ? '#' : '.'; }

// The first free square of a room, row by row.
static bool sweep_room(const RoomRec &room, GridPos *out, bool avoid_monsters) {
  if (is_gone(room)) return false;
  for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++) {
    for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++) {
      if (spot_is_free(GridPos{x, y}, wanted_glyph(room), avoid_monsters)) {
        *out = GridPos{x, y};
        return true;
      }
    }
  }
  return false;
}

// With `tries` above 0 it gives up after that many draws, leaving the last square drawn in `out`.
// With 0 it draws up to kRandomSpotTries times and then sweeps, so false means that no inner
// square fits. A null room means any present room, drawn anew each time.
bool find_free_floor_spot(RoomRec *room, GridPos *out, int tries, bool avoid_monsters) {
  int budget = tries > 0 ? tries : kRandomSpotTries;
  for (int n = 0; n < budget; n++) {
    RoomRec *rp = room != nullptr ? room : pick_present_room();
    GridPos at{rp->pos.x + 1 + random_below(rp->size.x - 2),
               rp->pos.y + 1 + random_below(rp->size.y - 2)};
    *out = at;
    if (spot_is_free(at, wanted_glyph(*rp), avoid_monsters)) return true;
  }
  if (tries > 0) return false;
  if (room != nullptr) return sweep_room(*room, out, avoid_monsters) ? 1 : 0;
  for (const RoomRec &rp : room_table)
    if (sweep_room(rp, out, avoid_monsters)) return true;
  return false;
}

// Drops the attributes, so a highlighted letter compares equal to a plain one. The call also moves
// the cursor.
static int screen_char(int y, int x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

void light_entered_room(GridPos pos) {
  RoomRec *room = find_room_at(&pos);
  hero.c.room = room;
  rouse_room_monsters(room);
  if (room == nullptr || has_flag(room->flags, ROOM_DARK) || has_flag(hero.c.flags, CF_BLIND))
    return;
  bool senses = has_flag(hero.c.flags, CF_SENSE_MONSTERS);
  int left = room->pos.x, width = room->size.x;
  // Each line of the room is read and drawn in one call; a square already
  // showing its glyph keeps what it shows.
  chtype line[kMapWidth + 1];
  bool last_kept = false;
  for (int y = room->pos.y; y < room->pos.y + room->size.y; y++) {
    // The curses call adds a terminating zero, hence the extra element in `line`.
    mvinchnstr(y, left, line, width);
    for (int i = 0; i < width; i++) {
      MapCellRec &cell = level_map[left + i][y];
      EntityRec *monster = cell.monster;
      last_kept = false;
      if (monster == nullptr) {
        if (static_cast<int>(line[i] & A_CHARTEXT) != cell.glyph)
          line[i] = static_cast<chtype>(cell.glyph);
        else
          last_kept = true;
        continue;
      }
      // Refreshed even for a monster that stays unseen, so the record matches the map under it.
      monster->c.glyph_under = cell.glyph;
      // A monster in sight shows its disguise, one only sensed shows it highlighted, and any other
      // leaves the map glyph, giving nothing away.
      if (is_monster_visible(monster))
        line[i] = static_cast<chtype>(monster->c.disguise);
      else if (senses)
        line[i] = static_cast<chtype>(monster->c.disguise) | A_STANDOUT;
      else
        line[i] = static_cast<chtype>(cell.glyph);
    }
    platform::put_cells(y, left, line, width);
  }
  // The cursor rests where drawing square by square would have left it.
  if (last_kept) move(room->pos.y + room->size.y - 1, left + width - 1);
}

void darken_left_room(GridPos pos) {
  RoomRec *room = hero.c.room;
  // Leaving a maze square this way changes nothing: the hero still belongs to the maze and its
  // squares stay drawn.
  if (room != nullptr && is_maze(*room)) return;
  // The new square's passage number selects the record. The old room was saved above, because the
  // redraw below still needs it.
  hero.c.room = &passage_table[cell_at(pos).flags & CELL_PASSAGE_NUMBER];
  if (room == nullptr) return;
  int floor;
  if (is_gone(*room))
    floor = '#';
  else if (has_flag(room->flags, ROOM_DARK) && !has_flag(hero.c.flags, CF_BLIND))
    floor = ' ';
  else
    floor = '.';
  bool senses = has_flag(hero.c.flags, CF_SENSE_MONSTERS);
  for (int y = room->pos.y; y < room->pos.y + room->size.y; y++) {
    for (int x = room->pos.x; x < room->pos.x + room->size.x; x++) {
      // Works from the screen rather than the map, so squares the player has not seen stay blank.
      int shown = screen_char(y, x);
      if (shown == '.') {
        if (floor == ' ') mvaddch(y, x, ' ');
      } else if (isupper(shown)) {
        if (senses)
          mvaddch(y, x, static_cast<chtype>(shown) | A_STANDOUT);
        else
          mvaddch(y, x, static_cast<chtype>(level_map[x][y].glyph == '+' ? '+' : floor));
      }
    }
  }
  rouse_room_monsters(room);
}
