// Helpers of the rules: the character at a square, whether a creature may
// step onto it, the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built; char_at and
// can_step_onto are plain stand-ins that read the windows.
#include <curses.h>
#include <helpers.h>
#include <windows.h>

static bool is_letter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

int char_at(int32_t y, int32_t x) {
  const int ch = static_cast<int>(mvwinch(monster_window, y, x) & A_CHARTEXT);
  if (ch != ' ') return ch;
  return static_cast<int>(mvinch(y, x) & A_CHARTEXT);
}

bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature) {
  const int ch = mode == 1 ? static_cast<int>(mvinch(y, x) & A_CHARTEXT) : char_at(y, x);
  switch (ch) {
    case ' ':
    case '&':
    case '-':
    case '|':
      return creature != nullptr && has_flag(*creature, CF_PASSES_WALLS);
    default:
      return !is_letter(ch);
  }
}

void look_around(bool /*wake_monsters*/, bool /*forced*/) {}
bool ask_direction() { return false; }
void pass_idle_turn() {}
