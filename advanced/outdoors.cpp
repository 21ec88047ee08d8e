// Growing the open country of an outdoor sector and carrying the strip at a
// crossed border over to the next one, over each game's screen size and
// monsters.h.
#include <advanced/outdoors.h>
#include <chance.h>
#include <curses.h>
#include <monsters.h>
#include <windows.h>  // the screen size

#include <array>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kForest = '\\';
constexpr int kMeadow = '.';
constexpr int kLake = '"';
constexpr int kRock = ' ';
constexpr int kNoTerrain = 0;

int screen_char(int32_t y, int32_t x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

// Copies a map square; the character is read before the cursor moves to the
// target, since reading a square moves the cursor too.
void copy_square(int32_t from_y, int32_t from_x, int32_t to_y, int32_t to_x) {
  const int ch = screen_char(from_y, from_x);
  mvaddch(to_y, to_x, static_cast<chtype>(ch));
}

// What a neighbouring character adds to the counts of the four terrains,
// which take a byte each of one word: rock, lake, meadow, forest from the low
// byte up; anything else adds nothing.
constexpr int kCharacters = 256;
constexpr int kCountBits = 8;
constexpr uint32_t kCountMask = 0xff;
constexpr std::array<uint32_t, kCharacters> kTerrainCount = [] {
  std::array<uint32_t, kCharacters> counts{};
  int kind = 0;
  for (int terrain : {kRock, kLake, kMeadow, kForest})
    counts[terrain] = 1u << (kCountBits * kind++);
  return counts;
}();

// A draw's remainder by n, 1 to 6 in the terrain weights. Each divisor is a
// constant in its own case, which compiles to a multiplication; a division by
// a variable took most of the time of growing a sector.
int32_t draw_below(int32_t n) {
  const uint32_t r = static_cast<uint32_t>(next_random());
  switch (n) {
    case 1:
      return 0;
    case 2:
      return static_cast<int32_t>(r % 2);
    case 3:
      return static_cast<int32_t>(r % 3);
    case 4:
      return static_cast<int32_t>(r % 4);
    case 5:
      return static_cast<int32_t>(r % 5);
    case 6:
      return static_cast<int32_t>(r % 6);
    default:
      return static_cast<int32_t>(r % static_cast<uint32_t>(n));
  }
}

// choose_terrain_char, inlined into the growing of a sector.
inline int grow_terrain(int c1, int c2, int c3, int c4) {
  // Counted without a branch per neighbour: the terrain around is random.
  uint32_t counts = 0;
  for (int c : {c1, c2, c3, c4}) counts += c >= 0 && c < kCharacters ? kTerrainCount[c] : 0;
  const auto count = [counts](int kind) {
    return static_cast<int32_t>((counts >> (kCountBits * kind)) & kCountMask);
  };
  const int32_t rock = count(0), lake = count(1), meadow = count(2), forest = count(3);
  const int32_t terrain = rock + lake + meadow + forest;
  const int32_t n = terrain + 1;
  if (draw_below(n) < rock) return kRock;
  if (draw_below(n) < lake) return kLake;
  if (draw_below(n) < meadow) return kMeadow;
  if (draw_below(terrain + 2) < forest) return kForest;
  const int32_t r = next_random() % 100;
  if (r < 60) return kForest;
  if (r < 90) return kMeadow;
  if (r < 97) return kLake;
  return kRock;
}

}  // namespace

int choose_terrain_char(int c1, int c2, int c3, int c4) { return grow_terrain(c1, c2, c3, c4); }

void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line) {
  const int32_t w = screen_cols;
  const int32_t l = screen_lines;
  // The sides first: the top and bottom lines are drawn over their ends.
  mvvline(1, 0, '|', l - 3);
  mvvline(1, w - 1, '|', l - 3);
  mvhline(1, 0, '-', w);
  mvhline(l - 3, 0, '-', w);
  int32_t a = line;
  if (first_line) {
    int k = screen_char(a, col);
    for (int32_t g = col + col_step; g > 0 && g < w - 1; g += col_step) {
      k = grow_terrain(k, kNoTerrain, kNoTerrain, kNoTerrain);
      mvaddch(a, g, static_cast<chtype>(k));
    }
    a += 1;
  }
  // Each square grows from the square drawn just before it on its line and
  // from three squares of the line drawn before; that line is read in one
  // call, and the squares grown on a line are written in one.
  std::vector<chtype> above(static_cast<size_t>(w) + 1);  // and the terminator
  std::vector<chtype> grown(static_cast<size_t>(w));
  const auto above_char = [&above](int32_t x) {
    return static_cast<int>(above[static_cast<size_t>(x)] & A_CHARTEXT);
  };
  for (; a > 1 && a < l - 3; a += line_step) {
    mvinchnstr(a - line_step, 0, above.data(), w);
    int before = screen_char(a, col - col_step);
    int32_t first = col, last = col;
    for (int32_t g = col; g > 0 && g < w - 1; g += col_step) {
      before =
          grow_terrain(before, above_char(g - col_step), above_char(g), above_char(g + col_step));
      grown[static_cast<size_t>(g)] = static_cast<chtype>(before);
      if (g < first) first = g;
      if (g > last) last = g;
    }
    if (col > 0 && col < w - 1)
      mvaddchnstr(a, first, &grown[static_cast<size_t>(first)], last - first + 1);
  }
  scatter_monsters(5, false);
}

void cross_sector_border(SectorCrossing *crossing, GridPos hero_pos) {
  const int32_t lines = screen_lines;
  const int32_t cols = screen_cols;
  crossing->vertical = screen_char(hero_pos.y, hero_pos.x) == '-';
  crossing->top_or_left = crossing->vertical ? hero_pos.y == 1 : hero_pos.x == 0;
  const bool vertical = crossing->vertical;
  const bool top_or_left = crossing->top_or_left;
  for (int32_t j = 0; j < 3; ++j) {
    if (vertical && top_or_left) {
      for (int32_t x = 1; x <= cols - 2; ++x) copy_square(2 + j, x, lines - 6 + j, x);
    } else if (vertical) {
      for (int32_t x = 1; x <= cols - 2; ++x) copy_square(lines - 4 - j, x, 4 - j, x);
    } else if (top_or_left) {
      for (int32_t y = 2; y <= lines - 4; ++y) copy_square(y, 1 + j, y, cols - 4 + j);
    } else {
      for (int32_t y = 2; y <= lines - 4; ++y) copy_square(y, cols - 2 - j, y, 3 - j);
    }
  }
  if (vertical && top_or_left)
    *crossing = SectorCrossing{lines - 7, 1, -1, 1, false, vertical, top_or_left};
  else if (vertical)
    *crossing = SectorCrossing{5, 1, 1, 1, false, vertical, top_or_left};
  else if (top_or_left)
    *crossing = SectorCrossing{2, cols - 5, 1, -1, true, vertical, top_or_left};
  else
    *crossing = SectorCrossing{2, 4, 1, 1, true, vertical, top_or_left};
}

bool in_crossed_strip(const SectorCrossing &crossing, GridPos p) {
  if (crossing.vertical) return crossing.top_or_left ? p.y <= 4 : p.y >= screen_lines - 6;
  return crossing.top_or_left ? p.x <= 3 : p.x >= screen_cols - 4;
}

void shift_to_far_side(const SectorCrossing &crossing, GridPos *p) {
  const int32_t dy = screen_lines - 8;
  const int32_t dx = screen_cols - 5;
  if (crossing.vertical)
    p->y += crossing.top_or_left ? dy : -dy;
  else
    p->x += crossing.top_or_left ? dx : -dx;
}

void enter_next_sector(const SectorCrossing &crossing, GridPos *hero_pos) {
  if (crossing.vertical)
    hero_pos->y = crossing.top_or_left ? screen_lines - 6 : 4;
  else
    hero_pos->x = crossing.top_or_left ? screen_cols - 4 : 3;
}
