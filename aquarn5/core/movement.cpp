// Hero movement and sight.
// Placeholders until this part of the game is built.
#include <movement.h>

void move_hero(int32_t /*dy*/, int32_t /*dx*/) {}
void follow_corridor_turn(int32_t /*dy*/, int32_t /*dx*/) {}
void reveal_room_at(GridPos /*position*/) {}
