// What the hero sees around him: the redraw of his surroundings after every
// action, a room drawn whole as he comes into it, what he sees at a square,
// and the rules that stop a run.
#include <curses.h>
#include <fatal.h>
#include <monsters.h>
#include <squares.h>
#include <surroundings.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>

#include <cstring>

namespace {

constexpr const char kDarkRoomKeeps[] = " %+-^|";

bool is_dark(const RoomRec *room) { return room != nullptr && (room->flags & RF_DARK) != 0; }
bool is_blind() { return (hero.flags & CF_BLIND) != 0; }
bool in_set(const char *set, int ch) { return ch != 0 && strchr(set, ch) != nullptr; }

CreatureRec *monster_at(int y, int x) {
  ListNode *node = find_monster_at(GridPos{x, y});
  return node != nullptr ? static_cast<CreatureRec *>(node->data) : nullptr;
}

// Whether a square at offset (a, b) from the hero lies behind a run in the
// direction of `run`.
bool behind_run(int run, int a, int b) {
  switch (run) {
    case 'h':
      return a > 0;
    case 'l':
      return a < 0;
    case 'j':
      return b < 0;
    case 'k':
      return b > 0;
    case 'y':
      return a + b > 0;
    case 'u':
      return b - a > 0;
    case 'b':
      return b - a < 0;
    case 'n':
      return a + b < 0;
    default:
      return false;
  }
}

// The run-stop rule for one drawn square; counts the passages beside the run.
void check_run_stop(int ch, int a, int b, int *passages) {
  if (behind_run(run_char, a, b)) return;
  if (ch == ' ' || ch == '-' || ch == '.' || ch == '|') return;
  bool in_line = a == 0 || b == 0;
  if (ch == '#') {
    if (in_line) ++*passages;
    return;
  }
  if (ch == '+') {
    if (in_line) hero_running = false;
    return;
  }
  hero_running = false;
}

// What a monster covers, as the hero's view should show it when it leaves.
void note_under(CreatureRec *monster, int y, int x, const RoomRec *room) {
  int under = level_char_at(y, x);
  if (under == '^') {
    const TrapRec *trap = find_trap_at(y, x);
    under = trap != nullptr && (trap->flags & TF_FOUND) ? '^' : '.';
  } else if (under == '.' && is_dark(room) && !is_blind()) {
    under = ' ';
  }
  monster->under = under;
}

// Forgets the dark floor the hero leaves behind.
void forget_dark_floor() {
  if (!is_dark(old_room) || is_blind()) return;
  for (int y = old_position.y - 1; y <= old_position.y + 1; y++)
    for (int x = old_position.x - 1; x <= old_position.x + 1; x++) {
      if (y == hero.pos.y && x == hero.pos.x) continue;
      if (y < 0 || x < 0 || y >= LINES || x >= COLS) continue;
      if (show(y, x) == '.') mvwaddch(hero_view, y, x, ' ');
    }
}

// What the hero sees at a square whose char_at is `ch`.
int show_glyph(int y, int x, int ch) {
  if (ch == '^') return (trap_at_or_fatal(y, x)->flags & TF_FOUND) ? '^' : '.';
  if (ch == 'M' || ch == 'I') {
    const CreatureRec *monster = monster_at(y, x);
    if (monster == nullptr) exit_with_message("Can't find monster in show");
    if (ch == 'M') return monster->disguise;
    return (hero.flags & CF_SEES_INVISIBLE) ? ch : level_char_at(y, x);
  }
  return ch;
}

// Writes the squares from `from` up to `to` (not included) of a piece of a
// row that starts at column `first` into the hero's view with one call; the
// view's cursor stays.
void put_view_row(int y, int from, int to, int first, const chtype *cells) {
  if (to > from) mvwaddchnstr(hero_view, y, from, cells + (from - first), to - from);
}

}  // namespace

int show(int y, int x) { return show_glyph(y, x, char_at(y, x)); }

int choose_wall_char(int y, int x) {
  const RoomRec *room = find_room_at(GridPos{x, y});
  if (room != nullptr && (y == room->pos.y || y == room->pos.y + room->size.y - 1)) return '-';
  return '|';
}

bool is_spot_visible(int y, int x) {
  if (hero.flags & CF_BLIND) return false;
  const RoomRec *room = find_room_at(GridPos{x, y});
  if (room != nullptr && room == find_room_at(hero.pos) && !(room->flags & RF_DARK)) return true;
  return distance_squared(GridPos{x, y}, hero.pos) < 3;
}

void reveal_room_at(GridPos pos) {
  const RoomRec *room = find_room_at(pos);
  if (room == nullptr || is_blind() || (room->flags & RF_GONE)) return;
  bool dark = is_dark(room);
  int top = room->pos.y, bottom = room->pos.y + room->size.y - 1;
  int left = room->pos.x, right = room->pos.x + room->size.x - 1;
  // Each row is read from the level windows and written to the view a piece
  // at a time; the squares before a monster go to the view before it wakes
  // (waking may show a message and wait), and the room's last square goes
  // through mvwaddch, which leaves the view's cursor where square-by-square
  // drawing left it.
  for (int y = top; y <= bottom; y++) {
    for (int from = left; from <= right; from += kRowPiece) {
      int to = right - from < kRowPiece ? right : from + kRowPiece - 1;
      int glyphs[kRowPiece];
      chtype cells[kRowPiece];
      read_map_row(y, from, to - from + 1, glyphs);
      int unwritten = from;
      for (int x = from; x <= to; x++) {
        int ch = show_glyph(y, x, glyphs[x - from]);
        if (ch == '&') ch = y == top || y == bottom ? '-' : '|';
        if (ch >= 'A' && ch <= 'Z') {  // a monster's letter
          put_view_row(y, unwritten, x, from, cells);
          unwritten = x;
          if (ListNode *node = wake(y, x)) {
            auto *monster = static_cast<CreatureRec *>(node->data);
            if (monster->under == ' ' && !dark) monster->under = level_char_at(y, x);
          }
        }
        if (dark) {
          int seen = view_char_at(y, x);
          ch = in_set(kDarkRoomKeeps, seen) || seen == ' ' ? seen : ' ';
        }
        cells[x - from] = static_cast<chtype>(ch);
      }
      bool last = y == bottom && to == right;
      put_view_row(y, unwritten, last ? to : to + 1, from, cells);
      if (last) mvwaddch(hero_view, y, to, cells[to - from]);
    }
  }
}

void look_around(int wake_monsters) {
  int old_y, old_x;
  getyx(hero_view, old_y, old_x);
  forget_dark_floor();
  RoomRec *room = find_room_at(hero.pos);
  bool blind = is_blind();
  bool watch_run = door_stop && !firstmove && hero_running;
  int passages = 0;
  // The monster window's letters and the level map around the hero, read a
  // row at a time (waking changes no window). Waking a monster may show a
  // message and wait, so with a monster near the view takes each square as
  // it comes; without one the squares are drawn a row at a time once all are
  // known.
  int letters[3][3], level[3][3];
  bool monster_near = false;
  for (int row = 0; row < 3; row++) {
    int y = hero.pos.y + row - 1;
    if (y < 1 || y > LINES - 2) continue;
    read_window_row(monster_window, y, hero.pos.x - 1, 3, letters[row]);
    read_window_row(stdscr, y, hero.pos.x - 1, 3, level[row]);
    for (int letter : letters[row])
      if (letter >= 'A' && letter <= 'Z') monster_near = true;
  }
  chtype cells[3][3];
  bool drawn[3][3] = {};
  for (int x = hero.pos.x - 1; x <= hero.pos.x + 1; x++) {
    if (x < 0 || x > COLS - 1) continue;
    for (int y = hero.pos.y - 1; y <= hero.pos.y + 1; y++) {
      if (y < 1 || y > LINES - 2) continue;
      int row = y - hero.pos.y + 1, column = x - hero.pos.x + 1;
      int letter = letters[row][column];
      if (letter >= 'A' && letter <= 'Z') {
        ListNode *node = wake_monsters ? wake(y, x) : find_monster_at(GridPos{x, y});
        if (node != nullptr) note_under(static_cast<CreatureRec *>(node->data), y, x, room);
      }
      int ch = show_glyph(y, x, letter != ' ' ? letter : level[row][column]);
      if (ch == '&') ch = choose_wall_char(y, x);
      bool own = y == hero.pos.y && x == hero.pos.x;
      bool draw = blind ? own : !own && !(room == nullptr && (ch == '-' || ch == '|'));
      if (!draw) continue;
      if (monster_near)
        mvwaddch(hero_view, y, x, static_cast<chtype>(ch));
      else
        cells[row][column] = static_cast<chtype>(ch);
      drawn[row][column] = !monster_near;
      if (watch_run) check_run_stop(ch, x - hero.pos.x, y - hero.pos.y, &passages);
    }
  }
  for (int row = 0; row < 3; row++)
    for (int first = 0; first < 3;) {
      if (!drawn[row][first]) {
        first++;
        continue;
      }
      int end = first + 1;
      while (end < 3 && drawn[row][end]) end++;
      mvwaddchnstr(hero_view, hero.pos.y + row - 1, hero.pos.x + first - 1, &cells[row][first],
                   end - first);
      first = end;
    }
  if (door_stop && !firstmove && passages >= 2) hero_running = false;
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
  wmove(hero_view, old_y, old_x);
  old_position = hero.pos;
  old_room = room;
}
