// Helpers for the tests of level building, movement and traps: a fresh level
// from a seed, the map as text, and the squares the hero can reach.
#pragma once

#include <levels.h>
#include <passages.h>
#include <rooms.h>
#include <squares.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"

namespace q5test {

// Frees the level's records, as the next level would.
inline void free_level() {
  auto free_objects = [](EntityRec *rec) {
    while (rec != nullptr) {
      EntityRec *next = rec->next;
      free(rec->o.label);
      free(rec);
      rec = next;
    }
  };
  for (EntityRec *m = monster_list; m != nullptr;) {
    EntityRec *next = m->next;
    free_objects(m->c.pack);
    free(m);
    m = next;
  }
  free_objects(level_objects);
  monster_list = level_objects = nullptr;
}

// Builds level `level` from `start_seed` on a fresh game state.
inline void build_seeded_level(uint32_t start_seed, int level) {
  free_level();
  reset_game_state();
  levels_without_food = 0;  // item making counts levels without food
  next_group = 1;
  depth = max_depth = level;
  seed = start_seed;
  build_level();
}

// Lines 1..22 of the map with the hero, trailing blanks removed; secret doors
// and hidden passages show as they would on screen.
inline std::string map_text() {
  std::string text;
  for (int y = kTopMapRow; y <= kBottomMapRow; y++) {
    std::string line;
    for (int x = 0; x < kMapWidth; x++)
      line += same_pos(hero.c.pos, GridPos{x, y}) ? '@' : static_cast<char>(level_map[x][y].glyph);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// Whether a square can be walked once everything hidden is found.
inline bool walkable(const MapCellRec &cell) {
  if (has_flag(cell.flags, CELL_PASSAGE)) return true;
  switch (cell.glyph) {
    case ' ':
      return false;
    case '-':
    case '|':
      return !has_flag(cell.flags, CELL_REAL);  // a secret door
    default:
      return true;
  }
}

// The squares reachable from the hero by straight steps over walkable squares.
inline std::vector<std::vector<bool>> reachable_squares() {
  std::vector<std::vector<bool>> seen(kMapWidth, std::vector<bool>(kMapHeight, false));
  std::vector<GridPos> todo{hero.c.pos};
  seen[hero.c.pos.x][hero.c.pos.y] = true;
  while (!todo.empty()) {
    GridPos at = todo.back();
    todo.pop_back();
    const GridPos steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const GridPos &s : steps) {
      GridPos to{at.x + s.x, at.y + s.y};
      if (!on_map(to) || seen[to.x][to.y] || !walkable(cell_at(to))) continue;
      seen[to.x][to.y] = true;
      todo.push_back(to);
    }
  }
  return seen;
}

// A game on a null terminal whose level is freed at the end.
class LevelGame : public Game {
 protected:
  void TearDown() override {
    free_level();
    Game::TearDown();
  }
};

}  // namespace q5test
