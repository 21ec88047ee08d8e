// The map's questions: the level windows read square by square, whether a
// step may be taken, the room and the monster at a square.
#include <squares.h>
#include <windows.h>

#include <cctype>

namespace {

// The character of `win` at a square, blank off the window.
int window_char(WINDOW *win, int y, int x) {
  // Tested before mvwinch, whose error value would otherwise be masked into a character. A null
  // window reads as blank too.
  if (win == nullptr || y < 0 || x < 0 || y >= getmaxy(win) || x >= getmaxx(win)) return ' ';
  return static_cast<int>(mvwinch(win, y, x) & A_CHARTEXT);
}

}  // namespace

int char_at(int y, int x) {
  int monster = window_char(monster_window, y, x);
  return monster != ' ' ? monster : window_char(stdscr, y, x);
}

int level_char_at(int y, int x) { return window_char(stdscr, y, x); }

void read_window_row(WINDOW *win, int y, int x, int count, int *glyphs) {
  // A run longer than the cell buffer, or on a row outside the window, is read square by square
  // with the same result.
  if (count > kRowPiece || win == nullptr || y < 0 || y >= getmaxy(win)) {
    for (int i = 0; i < count; i++) glyphs[i] = window_char(win, y, x + i);
    return;
  }
  int first = x < 0 ? -x : 0;  // the squares on the window: [first, end)
  // With 80 columns, x = -2 and count 5 give first 2 and end 5: two blanks, then columns 0 to 2. x
  // = 78 gives end 2, so three blanks follow.
  int end = getmaxx(win) - x < count ? getmaxx(win) - x : count;
  for (int i = 0; i < first && i < count; i++) glyphs[i] = ' ';
  // For a run wholly right of the window `end` can be negative, so the fill starts no earlier than
  // `first`.
  for (int i = end > first ? end : first; i < count; i++) glyphs[i] = ' ';
  if (first >= end) return;
  chtype cells[kRowPiece + 1];  // curses ends the row with a 0
  mvwinchnstr(win, y, x + first, cells, end - first);
  for (int i = first; i < end; i++) glyphs[i] = static_cast<int>(cells[i - first] & A_CHARTEXT);
}

void read_map_row(int y, int x, int count, int *glyphs) {
  // The single read needs the whole run inside both windows; otherwise char_at blanks the outer
  // squares one by one.
  bool inside = count <= kRowPiece && monster_window != nullptr && y >= 0 && x >= 0 &&
                y < getmaxy(monster_window) && x + count <= getmaxx(monster_window) &&
                y < getmaxy(stdscr) && x + count <= getmaxx(stdscr);
  if (!inside) {
    for (int i = 0; i < count; i++) glyphs[i] = char_at(y, x + i);
    return;
  }
  chtype monsters[kRowPiece + 1], level[kRowPiece + 1];  // curses ends each with a 0
  mvwinchnstr(monster_window, y, x, monsters, count);
  mvwinchnstr(stdscr, y, x, level, count);
  for (int i = 0; i < count; i++) {
    int monster = static_cast<int>(monsters[i] & A_CHARTEXT);
    glyphs[i] = monster != ' ' ? monster : static_cast<int>(level[i] & A_CHARTEXT);
  }
}

int view_char_at(int y, int x) { return window_char(hero_view, y, x); }

bool can_step_onto(int glyph) {
  if (glyph == ' ' || glyph == '&' || glyph == '-' || glyph == '|') return false;
  // The range test keeps isalpha to arguments it accepts; glyphs outside 0 to 127 count as
  // passable.
  return !(glyph >= 0 && glyph < 128 && isalpha(glyph));
}

bool check_diagonal_step(GridPos from, GridPos to) {
  if (from.x == to.x || from.y == to.y) return true;
  // From (3, 3) to (4, 4) the corners are (3, 4) and (4, 3). The level map is asked, so monsters
  // at the corners do not block, and the target itself is not tested here.
  return can_step_onto(level_char_at(to.y, from.x)) && can_step_onto(level_char_at(from.y, to.x));
}

RoomRec *find_room_at(const GridPos &pos) {
  for (RoomRec &room : rooms) {
    // Both ends are included: a room at column 10 with width 5 holds columns 10 to 14.
    if (pos.x >= room.pos.x && pos.x <= room.pos.x + room.size.x - 1 && pos.y >= room.pos.y &&
        pos.y <= room.pos.y + room.size.y - 1)
      return &room;
  }
  return nullptr;
}

ListNode *find_monster_at(const GridPos &pos) {
  for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
    const auto *monster = static_cast<const CreatureRec *>(node->data);
    if (monster->pos.x == pos.x && monster->pos.y == pos.y) return node;
  }
  return nullptr;
}

bool holds_scare_monster(int y, int x) {
  // The same number as kScareMonster in the enum of scrolls.cpp; the two must change together.
  constexpr int kScareMonsterScroll = 7;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const auto *item = static_cast<const ItemRec *>(node->data);
    if (item->pos.y == y && item->pos.x == x)
      return item->cls == kScroll && item->kind == kScareMonsterScroll;
  }
  return false;
}

int32_t distance_squared(GridPos a, GridPos b) {
  int32_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
