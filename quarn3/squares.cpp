// Reading the level windows square by square.
#include <squares.h>
#include <windows.h>

#include <cctype>
#include <vector>

namespace {

// The character of `win` at a square, blank off the window.
int window_char(WINDOW *win, int y, int x) {
  if (win == nullptr || y < 0 || x < 0 || y >= getmaxy(win) || x >= getmaxx(win)) return ' ';
  return static_cast<int>(mvwinch(win, y, x) & A_CHARTEXT);
}

}  // namespace

int char_at(int y, int x) {
  int monster = window_char(monster_window, y, x);
  return monster != ' ' ? monster : window_char(stdscr, y, x);
}

int level_char_at(int y, int x) { return window_char(stdscr, y, x); }

void read_map_row(int y, int x, int count, int *glyphs) {
  bool inside = monster_window != nullptr && y >= 0 && x >= 0 && count > 0 &&
                y < getmaxy(monster_window) && x + count <= getmaxx(monster_window) &&
                y < getmaxy(stdscr) && x + count <= getmaxx(stdscr);
  if (!inside) {
    for (int i = 0; i < count; i++) glyphs[i] = char_at(y, x + i);
    return;
  }
  // Kept between calls: reading a row allocates only when rows grow. Curses
  // ends each row it reads with a 0.
  static std::vector<chtype> monsters, level;
  monsters.resize(static_cast<size_t>(count) + 1);
  level.resize(static_cast<size_t>(count) + 1);
  mvwinchnstr(monster_window, y, x, monsters.data(), count);
  mvwinchnstr(stdscr, y, x, level.data(), count);
  for (size_t i = 0; i < static_cast<size_t>(count); i++) {
    int monster = static_cast<int>(monsters[i] & A_CHARTEXT);
    glyphs[i] = monster != ' ' ? monster : static_cast<int>(level[i] & A_CHARTEXT);
  }
}

int view_char_at(int y, int x) { return window_char(hero_view, y, x); }

bool can_step_onto(int glyph) {
  if (glyph == ' ' || glyph == '&' || glyph == '-' || glyph == '|') return false;
  return !(glyph >= 0 && glyph < 128 && isalpha(glyph));
}

RoomRec *find_room_at(const GridPos &pos) {
  for (RoomRec &room : rooms) {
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
