// What a square shows, read from the standard screen, the monster window and
// the view of the game in play.
#include <advanced/squares.h>
#include <curses.h>
#include <windows.h>

bool on_map(int32_t y, int32_t x) {
  return x >= 0 && x < screen_cols && y >= 1 && y <= screen_lines - 3;
}

int map_char(int32_t y, int32_t x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

int monster_char(int32_t y, int32_t x) {
  return static_cast<int>(mvwinch(monster_window, y, x) & A_CHARTEXT);
}

int view_char(int32_t y, int32_t x) {
  return static_cast<int>(mvwinch(view_window, y, x) & A_CHARTEXT);
}

int char_at(int32_t y, int32_t x) {
  if (monster_window != nullptr) {
    const int monster = monster_char(y, x);
    if (monster != ' ') return monster;
  }
  return map_char(y, x);
}
