// Level building.
// Placeholders until this part of the game is built.
#include <curses.h>
#include <game_state.h>
#include <levels.h>
#include <windows.h>

// Placeholder: the old level leaves the hero and monster windows, and the
// hero stands in the middle of the empty map.
void build_level(int32_t /*type*/) {
  wclear(view_window);
  wclear(monster_window);
  hero.pos = GridPos{COLS / 2, LINES / 2};
  hero.prev_pos = hero.pos;
}
