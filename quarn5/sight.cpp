/*
 * Answers questions about the map without changing it: the glyph at a square, the room or passage
 * holding it, whether a step clears the corners, and whether the hero sees it. is_spot_visible
 * builds on the others, using find_room_at for distant squares and glyph_at for the corners beside
 * the hero. Glyph lookups take the line first, while positions hold x and y.
 */
#include <messages.h>
#include <sight.h>
#include <world.h>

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

int check_diagonal_step(GridPos from, GridPos to) {
  if (to.x < 0 || to.x >= kMapWidth || to.y < 1 || to.y > kBottomMapRow) return 0;
  if (from.x == to.x || from.y == to.y) return 1;
  return can_step_onto(glyph_at(to.y, from.x)) && can_step_onto(glyph_at(from.y, to.x));
}

int is_spot_visible(int y, int x) {
  if (has_flag(hero.c.flags, CF_BLIND)) return 0;
  int dy = y - hero.c.pos.y;
  int dx = x - hero.c.pos.x;
  // Neighbours have a squared distance of 1 or 2; two columns away already gives 4 and needs a
  // shared, lit room.
  if (dx * dx + dy * dy > 2) {
    GridPos at{x, y};
    RoomRec *room = find_room_at(&at);
    return room != nullptr && room == hero.c.room && !has_flag(room->flags, ROOM_DARK);
  }
  // Next to the hero: a passage square on the diagonal is hidden by two solid corners.
  if (dx != 0 && dy != 0 && on_map(GridPos{x, y}) && has_flag(level_map[x][y].flags, CELL_PASSAGE))
    return can_step_onto(glyph_at(y, hero.c.pos.x)) || can_step_onto(glyph_at(hero.c.pos.y, x));
  return 1;
}
