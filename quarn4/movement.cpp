// The hero's movement.
#include <curses.h>
#include <movement.h>
#include <turn_state.h>
#include <world.h>

#include <cctype>

bool can_step_onto(int map_char) {
  if (map_char == ' ' || map_char == '-' || map_char == '|') return false;
  return !(map_char >= 0 && map_char <= 0x7f && isalpha(map_char));
}

// Placeholder until hero movement is built: a plain step onto any square the
// hero may step onto; a blocked step ends the run. No traps, doors or turns.
void move_hero(int dy, int dx) {
  int x = hero.c.pos.x + dx;
  int y = hero.c.pos.y + dy;
  if (!on_map(x, y) || !can_step_onto(map_chars[square_index(x, y)])) {
    hero_running = 0;
    after = 0;
    return;
  }
  int old_x = hero.c.pos.x;
  int old_y = hero.c.pos.y;
  mvaddch(old_y, old_x, map_chars[square_index(old_x, old_y)]);
  hero.c.pos = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
}
