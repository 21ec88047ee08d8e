// Sight shared in the same form by the advanced games. Compiled into each
// game against that game's own sight.h, movement.h, rooms and maze sight.
#include <mazes.h>
#include <movement.h>
#include <rooms.h>
#include <sight.h>
#include <turns.h>

bool is_spot_visible(int32_t y, int32_t x) {
  if (has_flag(hero, CF_BLIND)) return false;
  const GridPos square{x, y};
  const RoomRec *room = find_room_at(&square);
  int32_t limit = 3;
  if (level_type == LEVEL_OUTDOOR)
    limit = in_daylight ? 36 : (room != nullptr && is_room_lit(room) ? 9 : 3);
  if (room != nullptr && level_type != LEVEL_OUTDOOR &&
      (level_type != LEVEL_MAZE || can_see_in_maze(y, x)) && room == find_room_at(&hero.pos) &&
      is_room_lit(room))
    return true;
  const int32_t dy = hero.pos.y - y;
  const int32_t dx = hero.pos.x - x;
  return dy * dy + dx * dx < limit;
}
