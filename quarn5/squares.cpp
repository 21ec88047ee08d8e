// The room or passage of a square, whether a step may be taken, and whether
// the hero sees a square.
#include <messages.h>
#include <sight.h>
#include <world.h>

#include <cctype>

bool hero_has(uint32_t flag) { return has_flag(hero.c.flags, flag); }

bool can_step_onto(int glyph) {
  if (glyph == ' ' || glyph == '-' || glyph == '|') return false;
  if (glyph >= 0 && glyph < 128 && isalpha(glyph)) return false;
  return true;
}

int glyph_at(int y, int x) {
  if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return ' ';
  return level_map[x][y].glyph;
}

RoomRec *find_room_at(const GridPos *pos) {
  if (on_map(*pos)) {
    const MapCellRec &cell = cell_at(*pos);
    if (has_flag(cell.flags, CELL_PASSAGE)) return &passage_table[cell.flags & CELL_PASSAGE_NUMBER];
    for (RoomRec &room : room_table) {
      if (pos->x >= room.pos.x && pos->x <= room.pos.x + room.size.x && pos->y >= room.pos.y &&
          pos->y <= room.pos.y + room.size.y)
        return &room;
    }
  }
  show_message("in some bizarre place (%d, %d)", pos->y, pos->x);
  return nullptr;
}

bool check_diagonal_step(GridPos from, GridPos to) {
  if (to.x < 0 || to.x >= kMapWidth || to.y < kTopMapRow || to.y > kBottomMapRow) return false;
  if (from.x == to.x || from.y == to.y) return true;
  return can_step_onto(glyph_at(to.y, from.x)) && can_step_onto(glyph_at(from.y, to.x));
}

bool is_spot_visible(int y, int x) {
  if (hero_has(CF_BLIND)) return false;
  int dy = y - hero.c.pos.y;
  int dx = x - hero.c.pos.x;
  if (dx * dx + dy * dy > 2) {
    GridPos at{x, y};
    RoomRec *room = find_room_at(&at);
    return room != nullptr && room == hero.c.room && !has_flag(room->flags, ROOM_DARK);
  }
  // Next to the hero: a passage square on the diagonal is hidden by two solid corners.
  if (dx != 0 && dy != 0 && on_map(GridPos{x, y}) && has_flag(level_map[x][y].flags, CELL_PASSAGE))
    return can_step_onto(glyph_at(y, hero.c.pos.x)) || can_step_onto(glyph_at(hero.c.pos.y, x));
  return true;
}
