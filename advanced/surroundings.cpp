// Whether the hero sees a square, and the pieces of the look around him (what
// a square shows behind its monster, a maze's side openings, the stops of a
// careful run), over each game's rooms, maze sight, windows and turn state.
#include <advanced/surroundings.h>
#include <curses.h>
#include <game_state.h>  // in_daylight
#include <mazes.h>
#include <movement.h>
#include <rooms.h>
#include <turn_state.h>  // the run
#include <windows.h>     // the monster window

bool is_spot_visible(int32_t y, int32_t x) {
  if (has_flag(hero, CF_BLIND)) return false;
  const GridPos square{x, y};
  const RoomRec *room = find_room_at(&square);
  int32_t limit = 3;
  if (level_type == LEVEL_OUTDOOR)
    limit = in_daylight ? 36 : (room != nullptr && is_room_lit(room) ? 9 : 3);
  if (room != nullptr && level_type != LEVEL_OUTDOOR &&
      (level_type != LEVEL_MAZE || can_see_in_maze(y, x)) && room == find_room_at(&hero.pos) &&
      is_room_lit(room))
    return true;
  const int32_t dy = hero.pos.y - y;
  const int32_t dx = hero.pos.x - x;
  return dy * dy + dx * dx < limit;
}

// What a square shows with its monster taken out of view: a trap shows its
// kind only when found, a monster hides nothing.
int remembered_char(int32_t y, int32_t x) {
  const chtype letter = mvwinch(monster_window, y, x);
  if (letter == ' ') return show(y, x);
  mvwaddch(monster_window, y, x, ' ');
  const int f = show(y, x);
  mvwaddch(monster_window, y, x, letter);
  return f;
}

// A square counts as a side opening of a maze corridor when it lies across
// the direction of travel from `centre`.
bool across_travel(GridPos centre, int32_t y, int32_t x) {
  if (run_dir == 'j' || run_dir == 'k') return y == centre.y && x != centre.x;
  if (run_dir == 'h' || run_dir == 'l') return x == centre.x && y != centre.y;
  return false;
}

// Whether a square lies behind the hero for the direction of the run.
static bool is_behind(int32_t dy, int32_t dx) {
  switch (run_dir) {
    case 'h':
      return dx == 1;
    case 'l':
      return dx == -1;
    case 'j':
      return dy == -1;
    case 'k':
      return dy == 1;
    case 'y':
      return dy + dx >= 1;
    case 'n':
      return dy + dx <= -1;
    case 'u':
      return dy - dx >= 1;
    case 'b':
      return dy - dx <= -1;
    default:
      return false;
  }
}

void look_carefully(int g, int32_t y, int32_t x, RunLook &look) {
  const int32_t dy = y - hero.pos.y;
  const int32_t dx = x - hero.pos.x;
  if (is_behind(dy, dx)) return;
  const bool straight = dy == 0 || dx == 0;
  switch (g) {
    case ' ':
    case '-':
    case '|':
      return;
    case '#':
      if (straight) ++look.passages;
      return;
    case '+':
      if (straight) running = false;
      return;
    case '.':
      if (level_type != LEVEL_MAZE) return;
      if (run_dir == 'j' || run_dir == 'k') {
        if (y == hero.pos.y)
          ++look.sides;
        else if (y != hero.prev_pos.y)
          ++look.ahead;
      } else {
        if (x == hero.pos.x)
          ++look.sides;
        else if (x != hero.prev_pos.x)
          ++look.ahead;
      }
      return;
    default:
      running = false;
      return;
  }
}

bool run_look_stops(const RunLook &look) {
  return (look.sides >= 1 && look.ahead >= 1) || look.passages >= 2;
}
