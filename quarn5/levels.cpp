// Level building: rooms, passages, stairs, traps and the monsters and items
// of a new level.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <levels.h>
#include <passages.h>
#include <platform/cells.h>
#include <potions.h>
#include <rooms.h>
#include <squares.h>
#include <status.h>
#include <windows.h>
#include <world.h>

#include <cstdlib>
#include <cstring>

constexpr int kMaxTraps = 10;
// Squares drawn for one trap before it is given up (a level whose rooms are
// all mazes has no floor for it).
constexpr int kTrapTries = 500;

// Frees the records of a list, with the label each object may carry.
static void free_object_list(EntityRec **head) {
  for (EntityRec *rec = *head; rec != nullptr;) {
    EntityRec *next = rec->next;
    free(rec->o.label);
    free(rec);
    rec = next;
  }
  *head = nullptr;
}

void free_level_records() {
  for (EntityRec *monster = monster_list; monster != nullptr;) {
    EntityRec *next = monster->next;
    free_object_list(&monster->c.pack);
    free(monster);
    monster = next;
  }
  monster_list = nullptr;
  free_object_list(&level_objects);
}

static void place_traps() {
  if (random_below(10) >= depth) return;
  int traps = random_below(depth / 4) + 1;
  if (traps > kMaxTraps) traps = kMaxTraps;
  trap_count = traps;
  for (int i = 0; i < traps; i++) {
    GridPos at{};
    bool found = false;
    for (int tries = 0; tries < kTrapTries && !found; tries++) {
      if (!find_free_floor_spot(nullptr, &at, 0, 0)) break;
      const MapCellRec &cell = cell_at(at);
      found = cell.glyph == '.' || !has_flag(cell.flags, CELL_REAL);
    }
    if (!found) continue;
    MapCellRec &cell = cell_at(at);
    clear_flag(cell.flags, CELL_REAL | CELL_TRAP_MASK);
    cell.flags |= static_cast<uint32_t>(random_below(8));
  }
}

// The first square of the map a creature may stand on, for a level that
// somehow offers no floor to the random search.
// Every square becomes rock. Each is copied whole from one blank square and
// four go in a pass: half the stores and loop steps of setting each field.
static void clear_level_map() {
  static constexpr MapCellRec kRock{' ', CELL_REAL, nullptr};
  constexpr int kSquaresPerPass = 4;
  static_assert(kMapHeight % kSquaresPerPass == 0, "a column is whole passes");
  for (auto &column : level_map) {
    for (int y = 0; y < kMapHeight; y += kSquaresPerPass) {
      memcpy(&column[y], &kRock, sizeof kRock);
      memcpy(&column[y + 1], &kRock, sizeof kRock);
      memcpy(&column[y + 2], &kRock, sizeof kRock);
      memcpy(&column[y + 3], &kRock, sizeof kRock);
    }
  }
}

static GridPos any_open_square() {
  for (int y = kTopMapRow; y <= kBottomMapRow; y++)
    for (int x = 0; x < kMapWidth; x++)
      if (level_map[x][y].glyph == '.' || level_map[x][y].glyph == '#') return GridPos{x, y};
  return GridPos{1, kTopMapRow};
}

void build_level() {
  clear_flag(hero.c.flags, CF_HELD);
  if (depth > max_depth) max_depth = depth;
  clear_level_map();
  platform::clear_screen(fresh_screen);
  reset_status_line();
  free_level_records();

  build_level_rooms();
  connect_rooms();
  levels_without_food++;
  place_level_items();
  place_traps();

  if (!find_free_floor_spot(nullptr, &stairs, 0, 0)) stairs = any_open_square();
  seen_stairs = 0;
  cell_at(stairs).glyph = '%';

  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next)
    monster->c.room = find_room_at(&monster->c.pos);

  if (!find_free_floor_spot(nullptr, &hero.c.pos, 0, 1)) hero.c.pos = any_open_square();
  light_entered_room(hero.c.pos);
  mvaddch(hero.c.pos.y, hero.c.pos.x, '@');

  if (has_flag(hero.c.flags, CF_SENSE_MONSTERS)) toggle_monster_display(0);
  if (has_flag(hero.c.flags, CF_HALLUCINATING)) redraw_hallucinations(0);
}
