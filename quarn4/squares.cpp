// The map's questions: what a square holds and shows, the room or passage
// holding it, and whether a step may be taken.
#include <items.h>
#include <messages.h>
#include <squares.h>
#include <world.h>

#include <cctype>

namespace {

// Rock, walls and monster letters block a diagonal corner; off the map is rock.
bool blocks_corner(int x, int y) {
  return !on_map(x, y) || !can_step_onto(map_chars[square_index(x, y)]);
}

}  // namespace

EntityRec *find_object_at(const GridPos &pos) {
  for (EntityRec *item = level_items; item != nullptr; item = item->next)
    if (same_pos(item->o.pos, pos)) return item;
  return nullptr;
}

bool scare_monster_lies_at(const GridPos &pos) {
  for (const EntityRec *item = level_items; item != nullptr; item = item->next)
    if (same_pos(item->o.pos, pos) && is_scare_monster(*item)) return true;
  return false;
}

int char_shown_at(int x, int y) {
  if (!on_map(x, y)) return ' ';
  int square = square_index(x, y);
  if (const EntityRec *monster = map_monsters[square]) return monster->c.shown_char;
  return map_chars[square];
}

RoomRec *find_room_at(const GridPos &pos) {
  for (RoomRec &room : rooms) {
    if (room.pos.x <= pos.x && pos.x < room.pos.x + room.size.x && room.pos.y <= pos.y &&
        pos.y < room.pos.y + room.size.y)
      return &room;
  }
  if (on_map(pos.x, pos.y)) {
    uint8_t flags = map_flags[square_index(pos.x, pos.y)];
    int number = flags & SQ_PASSAGE_NUMBER;
    // A number past the last passage names no record.
    if ((flags & SQ_PASSAGE) != 0 && number <= kMaxPassageNumber) return &passages[number];
  }
  show_message("in some bizarre place (%d, %d)", pos.y, pos.x);
  return nullptr;
}

bool can_step_onto(int map_char) {
  if (map_char == ' ' || map_char == '-' || map_char == '|') return false;
  return !(map_char >= 0 && map_char <= 0x7f && isalpha(map_char));
}

bool check_diagonal_step(const GridPos &from, const GridPos &to) {
  if (from.x == to.x || from.y == to.y) return true;
  return !blocks_corner(from.x, to.y) && !blocks_corner(to.x, from.y);
}
