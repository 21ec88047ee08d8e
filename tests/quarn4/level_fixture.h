// Levels built from a seed, the map as text, and what the hero can reach.
#pragma once

#include <levels.h>
#include <passages.h>
#include <squares.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace q4test {

// Builds level `level` from `start` on a fresh game state.
inline void build_seeded_level(int32_t start, int level) {
  free_level_records();
  reset_game_state();
  levels_without_food = 0;
  depth = max_depth = level;
  seed = start;
  build_level();
}

// Lines 0 .. game_lines-1 of the map with the hero and the monsters,
// trailing blanks removed.
inline std::string map_text() {
  std::string text;
  for (int y = 0; y < game_lines; y++) {
    std::string line;
    for (int x = 0; x < kMapWidth; x++)
      line += hero.c.pos.x == x && hero.c.pos.y == y ? '@' : static_cast<char>(char_shown_at(x, y));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// The squares the hero can reach by orthogonal steps, secret doors and
// hidden traps counted as open.
inline std::vector<bool> reachable_squares() {
  std::vector<bool> seen(kMapSquares, false);
  std::vector<GridPos> todo{hero.c.pos};
  seen[square_index(hero.c.pos.x, hero.c.pos.y)] = true;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!todo.empty()) {
    GridPos at = todo.back();
    todo.pop_back();
    for (const auto &step : steps) {
      int x = at.x + step[0], y = at.y + step[1];
      if (!on_map(x, y)) continue;
      int square = square_index(x, y);
      bool open = can_step_onto(map_chars[square]) || (map_flags[square] & SQ_REAL) == 0;
      if (seen[square] || !open) continue;
      seen[square] = true;
      todo.push_back(GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)});
    }
  }
  return seen;
}

}  // namespace q4test
