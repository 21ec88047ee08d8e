// Hero movement and sight.
// Placeholders until this part of the game is built.
#include <curses.h>
#include <movement.h>
#include <windows.h>

void move_hero(int32_t /*dy*/, int32_t /*dx*/) {}
void follow_corridor_turn(int32_t /*dy*/, int32_t /*dx*/) {}
void reveal_room_at(GridPos /*position*/) {}

// The visible character: the monster window's, else the map's.
int show(int32_t y, int32_t x) {
  int c = static_cast<int>(mvwinch(monster_window, y, x) & A_CHARTEXT);
  if (c == ' ') c = static_cast<int>(mvinch(y, x) & A_CHARTEXT);
  return c;
}

bool is_room_lit(const RoomRec *room) {
  return (room->flags & ROOM_DARK) == 0 ||
         ((room->flags & ROOM_LIT_BY_MONSTER) != 0 && room->lights != nullptr);
}
