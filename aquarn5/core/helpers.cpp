// Helpers of the rules: the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built.
#include <curses.h>
#include <helpers.h>
#include <windows.h>

// Walls need passing through walls; a monster blocks the way (the scroll a
// monster fears is not looked at yet).
bool can_step_onto(int32_t y, int32_t x, int mode, const CreatureRec *creature) {
  int ch = ' ';
  if (mode != 1) ch = static_cast<int>(mvwinch(monster_window, y, x) & A_CHARTEXT);
  if (ch == ' ') ch = static_cast<int>(mvinch(y, x) & A_CHARTEXT);
  if (ch == ' ' || ch == '&' || ch == '-' || ch == '|')
    return creature != nullptr && has_flag(*creature, CF_PASSES_WALLS);
  return !((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'));
}

void look_around(bool /*wake_monsters*/, bool /*forced*/) {}
bool ask_direction() { return false; }
void pass_idle_turn() {}
