// Hero movement and sight.
// Placeholders until this part of the game is built; pick_random_step,
// show and is_room_lit are plain stand-ins.
#include <curses.h>
#include <helpers.h>
#include <map_helpers.h>
#include <movement.h>
#include <random.h>
#include <windows.h>

void move_hero(int32_t /*dy*/, int32_t /*dx*/) {}
void follow_corridor_turn(int32_t /*dy*/, int32_t /*dx*/) {}
void reveal_room_at(GridPos /*position*/) {}

const GridPos *pick_random_step(const CreatureRec *creature) {
  static GridPos result;
  result = creature->pos;
  int32_t candidates = 0;
  for (int32_t y = creature->pos.y - 1; y <= creature->pos.y + 1; ++y) {
    if (y < 1 || y > screen_lines - 3) continue;
    for (int32_t x = creature->pos.x - 1; x <= creature->pos.x + 1; ++x) {
      if (x < 0 || x >= COLS) continue;
      const GridPos square{x, y};
      if (!can_step_onto(y, x, kSeenMode, creature) ||
          !check_diagonal_step(creature->pos, square, creature))
        continue;
      ++candidates;
      if (next_random() % candidates == 0) result = square;
    }
  }
  return &result;
}

// The visible character, with no disguises yet.
int show(int32_t y, int32_t x) { return char_at(y, x); }

bool is_room_lit(const RoomRec *room) {
  return (room->flags & ROOM_DARK) == 0 ||
         ((room->flags & ROOM_LIT_BY_MONSTER) != 0 && room->lights != nullptr);
}
