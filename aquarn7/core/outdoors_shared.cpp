// Growing the open country of an outdoor sector, shared in the same form by
// the advanced games. Compiled against each game's own outdoors.h, startup.h
// (the screen size) and monsters.h.
#include <curses.h>
#include <monsters.h>
#include <outdoors.h>
#include <random.h>
#include <startup.h>

#include <initializer_list>
#include <vector>

namespace {

constexpr int kForest = '\\';
constexpr int kMeadow = '.';
constexpr int kLake = '"';
constexpr int kRock = ' ';
constexpr int kNoTerrain = 0;

int screen_char(int32_t y, int32_t x) { return static_cast<int>(mvinch(y, x) & A_CHARTEXT); }

}  // namespace

int choose_terrain_char(int c1, int c2, int c3, int c4) {
  int32_t terrain = 0, rock = 0, lake = 0, meadow = 0, forest = 0;
  for (int c : {c1, c2, c3, c4}) {
    if (c == kRock)
      ++rock;
    else if (c == kLake)
      ++lake;
    else if (c == kMeadow)
      ++meadow;
    else if (c == kForest)
      ++forest;
    else
      continue;
    ++terrain;
  }
  const int32_t n = terrain + 1;
  if (next_random() % n < rock) return kRock;
  if (next_random() % n < lake) return kLake;
  if (next_random() % n < meadow) return kMeadow;
  if (next_random() % (terrain + 2) < forest) return kForest;
  const int32_t r = next_random() % 100;
  if (r < 60) return kForest;
  if (r < 90) return kMeadow;
  if (r < 97) return kLake;
  return kRock;
}

void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line) {
  const int32_t w = screen_cols;
  const int32_t l = screen_lines;
  for (int32_t y = 1; y <= l - 3; ++y) {
    mvaddch(y, 0, '|');
    mvaddch(y, w - 1, '|');
  }
  for (int32_t x = 0; x < w; ++x) {
    mvaddch(1, x, '-');
    mvaddch(l - 3, x, '-');
  }
  int32_t a = line;
  if (first_line) {
    int k = screen_char(a, col);
    for (int32_t g = col + col_step; g > 0 && g < w - 1; g += col_step) {
      k = choose_terrain_char(k, kNoTerrain, kNoTerrain, kNoTerrain);
      mvaddch(a, g, static_cast<chtype>(k));
    }
    a += 1;
  }
  // Each square grows from the square drawn just before it on its line and
  // from three squares of the line drawn before; that line is read once.
  std::vector<int> above(static_cast<size_t>(w));
  for (; a > 1 && a < l - 3; a += line_step) {
    for (int32_t x = 0; x < w; ++x) above[static_cast<size_t>(x)] = screen_char(a - line_step, x);
    int before = screen_char(a, col - col_step);
    for (int32_t g = col; g > 0 && g < w - 1; g += col_step) {
      before = choose_terrain_char(before, above[static_cast<size_t>(g - col_step)],
                                   above[static_cast<size_t>(g)],
                                   above[static_cast<size_t>(g + col_step)]);
      mvaddch(a, g, static_cast<chtype>(before));
    }
  }
  scatter_monsters(5, false);
}
