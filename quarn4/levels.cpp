// Level building: the old level freed, rooms and passages laid out, then
// objects, stairs, traps and the hero placed, each search for a square
// bounded.
#include <chance.h>
#include <curses.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <monsters.h>
#include <passages.h>
#include <platform/cells.h>
#include <potions.h>
#include <rooms.h>
#include <squares.h>
#include <windows.h>
#include <world.h>

#include <cstring>

int32_t trap_count;
int32_t levels_without_food;

namespace {

constexpr int kTreasureChance = 20;
constexpr int kItemRolls = 9;
constexpr int kItemChance = 35;
constexpr int kPercent = 100;
constexpr int kAmuletDepth = 26;
constexpr int kAmuletArmour = 11;
constexpr int kTrapChance = 10;
constexpr int kMaxTraps = 10;
constexpr int kTrapKinds = 6;
constexpr uint8_t kTrapKeptFlags = 0x08 | SQ_DROPPED | SQ_SEEN | SQ_PASSAGE;
constexpr int kTreasureSmallArea = 11;
constexpr int kTreasureBound = 8;
constexpr int kTreasureMonsterTries = 11;
// Random draws a search for a square makes before it scans.
constexpr int kSquareTries = 1000;

// A random room and a random square in it passing `test`, after bounded
// draws; else the first passing square of any room by a scan.
template <class Test>
bool find_level_square(Test test, GridPos *out) {
  for (int i = 0; i < kSquareTries; i++) {
    GridPos pos = pick_room_square(rooms[pick_random_room()]);
    if (test(pos)) {
      *out = pos;
      return true;
    }
  }
  for (const RoomRec &room : rooms) {
    if (has_flag(room.flags, ROOM_GONE)) continue;
    for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
      for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++) {
        GridPos pos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
        if (test(pos)) {
          *out = pos;
          return true;
        }
      }
  }
  return false;
}

uint8_t &char_at(const GridPos &pos) { return map_chars[square_index(pos.x, pos.y)]; }
uint8_t &flags_at(const GridPos &pos) { return map_flags[square_index(pos.x, pos.y)]; }

bool shows_floor(const GridPos &pos) { return char_shown_at(pos.x, pos.y) == '.'; }
bool is_floor(const GridPos &pos) { return char_at(pos) == '.'; }
bool is_real_floor(const GridPos &pos) { return is_floor(pos) && (flags_at(pos) & SQ_REAL) != 0; }
bool is_free_floor(const GridPos &pos) {
  return is_real_floor(pos) && map_monsters[square_index(pos.x, pos.y)] == nullptr;
}

void free_pack(EntityRec *&pack) {
  while (EntityRec *item = pack) {
    unlink_node(pack, item);
    free_counted(item);
  }
}

void place_stairs() {
  GridPos pos;
  if (find_level_square(is_floor, &pos)) char_at(pos) = '%';
}

void place_traps() {
  trap_count = 0;
  if (random_below(kTrapChance) >= depth) return;
  int traps = random_below(depth / 4) + 1;
  if (traps > kMaxTraps) traps = kMaxTraps;
  trap_count = traps;
  for (int i = 0; i < traps; i++) {
    GridPos pos;
    if (!find_level_square(is_real_floor, &pos)) return;
    // The trap stays hidden: its square still shows floor and is not real.
    flags_at(pos) =
        static_cast<uint8_t>((flags_at(pos) & kTrapKeptFlags) | random_below(kTrapKinds));
  }
}

void place_hero() {
  GridPos pos = hero.c.pos;
  if (find_level_square(is_free_floor, &pos)) hero.c.pos = pos;
}

// Puts a new object at the front of the level's list and on a room square
// passing `test`; destroys it when no square passes.
template <class Test>
void place_floor_item(EntityRec *item, Test test) {
  link_at_front(level_items, item);
  GridPos pos;
  if (!find_level_square(test, &pos)) {
    unlink_node(level_items, item);
    free_counted(item);
    return;
  }
  char_at(pos) = item->o.item_class;
  item->o.pos = pos;
}

void place_amulet() {
  EntityRec *amulet = alloc_counted();
  if (amulet == nullptr) return;
  amulet->o.item_class = ',';
  strcpy(amulet->o.damage, "0d0");
  strcpy(amulet->o.thrown_damage, "0d0");
  amulet->o.armour_value = kAmuletArmour;
  place_floor_item(amulet, shows_floor);
}

}  // namespace

void free_level_records() {
  while (EntityRec *monster = level_monsters) {
    free_pack(monster->c.pack);
    unlink_node(level_monsters, monster);
    free_counted(monster);
  }
  free_pack(level_items);
}

void build_level() {
  clear_flag(hero.c.flags, CF_HELD);
  if (depth > max_depth) max_depth = depth;
  // The first level of a new game is built on a fresh screen, and no monster
  // has been placed on its map yet.
  bool first_level = fresh_screen;
  platform::clear_screen(fresh_screen);
  memset(map_chars, ' ', sizeof map_chars);
  memset(map_flags, SQ_REAL, sizeof map_flags);
  if (!first_level) memset(map_monsters, 0, sizeof map_monsters);
  free_level_records();
  build_level_rooms();
  connect_rooms();
  levels_without_food++;
  place_level_items();
  place_stairs();
  place_traps();
  place_hero();
  light_entered_room(hero.c.pos);
  mvaddch(hero.c.pos.y, hero.c.pos.x, '@');
  if (has_flag(hero.c.flags, CF_DETECTS_MONSTERS)) toggle_monster_display(false);
}

void place_level_items() {
  if (has_amulet && depth < max_depth) return;
  if (random_below(kTreasureChance) == 0) fill_treasure_room();
  for (int i = 0; i < kItemRolls; i++) {
    if (random_below(kPercent) >= kItemChance) continue;
    if (EntityRec *item = make_random_item()) place_floor_item(item, is_floor);
  }
  if (depth >= kAmuletDepth && !has_amulet) place_amulet();
}

void fill_treasure_room() {
  RoomRec &room = rooms[pick_random_room()];
  int area = (room.size.x - 2) * (room.size.y - 2);
  int bound = area < kTreasureSmallArea ? area - 2 : kTreasureBound;
  int objects = random_below(bound) + 2;
  for (int i = 0; i < objects; i++) {
    GridPos pos;
    if (!find_floor_in_room(room, &pos)) break;
    EntityRec *item = make_random_item();
    if (item == nullptr) continue;
    link_at_front(level_items, item);
    item->o.pos = pos;
    char_at(pos) = item->o.item_class;
  }
  int monsters = random_below(bound) + 2;
  if (monsters < objects + 2) monsters = objects + 2;
  if (monsters > area) monsters = area;
  depth++;
  for (int i = 0; i < monsters; i++) {
    GridPos pos{};
    bool found = false;
    for (int tries = 0; tries < kTreasureMonsterTries && !found; tries++) {
      pos = pick_room_square(room);
      found = map_monsters[square_index(pos.x, pos.y)] == nullptr;
    }
    if (!found) continue;
    if (EntityRec *monster = create_level_monster(pos)) {
      set_flag(monster->c.flags, CF_MEAN);
      give_monster_treasure(monster);
    }
  }
  depth--;
}
