// Map rules: the holds on the hero, the diagonal step and the wall a secret
// door shows. Each game's map_helpers.h gives can_step_onto through the
// header that holds it, its rooms.h the room lookup.
#include <advanced/map_helpers.h>
#include <hero_stats.h>
#include <map_helpers.h>
#include <rooms.h>

bool check_diagonal_step(GridPos from, GridPos to, const CreatureRec *creature) {
  if (from.x == to.x || from.y == to.y) return true;
  const bool first = can_step_onto(to.y, from.x, 1, creature);
  const bool second = can_step_onto(from.y, to.x, 1, creature);
  return first == second;
}

int choose_wall_char(int32_t y, int32_t x) {
  const GridPos square{x, y};
  const RoomRec *room = find_room_at(&square);
  if (room != nullptr && (y == room->y || y == room->y + room->height - 1)) return '-';
  return '|';
}

void free_from_holds(CreatureRec *held, ListNode *monsters, int32_t *holders) {
  if (!has_flag(*held, CF_HELD)) return;
  clear_flag(*held, CF_HELD);
  *holders = 0;
  for (ListNode *node = monsters; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (has_flag(*monster, CF_HOLDING)) {
      clear_flag(*monster, CF_HOLDING);
      set_flag(*monster, CF_CAN_HOLD);
    }
    clear_flag(*monster, CF_SUFFOCATING);
  }
}
