// Monster chasing and the diagonal-step rule.
#include <chase.h>
#include <world.h>

#include <cctype>

namespace {

// Squared distance below which the hero sees a monster whatever the light.
constexpr int kNearDistance = 3;

// Rock, walls and monster letters block a diagonal corner; off the map is rock.
bool blocks_corner(int x, int y) {
  if (!on_map(x, y)) return true;
  int shown = map_chars[square_index(x, y)];
  return shown == ' ' || shown == '-' || shown == '|' || (shown <= 0x7f && isalpha(shown));
}

}  // namespace

bool check_diagonal_step(const GridPos &from, const GridPos &to) {
  if (from.x == to.x || from.y == to.y) return true;
  return !blocks_corner(from.x, to.y) && !blocks_corner(to.x, from.y);
}

bool is_monster_visible(const EntityRec &monster) {
  if (has_flag(hero.c.flags, CF_BLIND)) return false;
  if (has_flag(monster.c.flags, CF_INVISIBLE) && !has_flag(hero.c.flags, CF_SEES_INVISIBLE))
    return false;
  int dx = monster.c.pos.x - hero.c.pos.x;
  int dy = monster.c.pos.y - hero.c.pos.y;
  if (dx * dx + dy * dy < kNearDistance) return true;
  const RoomRec *room = hero.c.room;
  return room != nullptr && monster.c.room == room && !has_flag(room->flags, ROOM_DARK);
}

// Placeholder until monster chasing: no monster moves.
void run_monster_turns(int) {}
