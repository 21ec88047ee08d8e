// The map's questions: what a square holds and shows, the room or passage
// of a square, and whether a step may be taken.
#include <item_kinds.h>
#include <messages.h>
#include <squares.h>
#include <world.h>

#include <cctype>

bool can_step_onto(int glyph) {
  if (glyph == ' ' || glyph == '-' || glyph == '|') return false;
  // The range test keeps isalpha within values it accepts; glyphs outside it count as steppable.
  if (glyph >= 0 && glyph < 128 && isalpha(glyph)) return false;
  return true;
}

int glyph_at(int y, int x) {
  if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return ' ';
  return level_map[x][y].glyph;
}

int glyph_met_at(const GridPos &at) {
  if (!on_map(at) || at.y < kTopMapRow || at.y > kBottomMapRow) return ' ';
  return shown_glyph(cell_at(at));
}

bool scare_scroll_at(const GridPos &at) {
  // The first item found on the square decides; later items there are not looked at.
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next)
    if (same_pos(obj->o.pos, at))
      return obj->o.item_class == '?' && obj->o.kind == kScrollScareMonster;
  return false;
}

RoomRec *find_room_at(const GridPos *pos) {
  if (on_map(*pos)) {
    const MapCellRec &cell = cell_at(*pos);
    // The passage flag wins over the room rectangles, and the cell's own flags hold the passage
    // number.
    if (has_flag(cell.flags, CELL_PASSAGE)) return &passage_table[cell.flags & CELL_PASSAGE_NUMBER];
    for (RoomRec &room : room_table) {
      // Both edges are included: a room at x 10 with size 5 covers columns 10 to 15.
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
  // Both squares beside the diagonal must be open: going from (4,5) to (5,6), these are (4,6) and
  // (5,5). The target itself is not tested.
  return can_step_onto(glyph_at(to.y, from.x)) && can_step_onto(glyph_at(from.y, to.x));
}
