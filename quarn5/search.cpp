// Searching the squares around the hero: hidden passages, secret doors and
// traps.
#include <chance.h>
#include <look_around.h>
#include <messages.h>
#include <options.h>
#include <search.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <world.h>

void search_surroundings() {
  // The handicap is 0, 2, 3 or 5 and widens each roll below: a hidden passage is found 1 time in 3
  // with clear senses, but 1 in 8 when blind and hallucinating.
  int difficulty = (has_flag(hero.c.flags, CF_HALLUCINATING) ? 3 : 0) +
                   (has_flag(hero.c.flags, CF_BLIND) ? 2 : 0);
  bool found = false;
  for (int y = hero.c.pos.y - 1; y <= hero.c.pos.y + 1; y++) {
    for (int x = hero.c.pos.x - 1; x <= hero.c.pos.x + 1; x++) {
      GridPos at{x, y};
      if (same_pos(at, hero.c.pos) || !on_map(at)) continue;
      MapCellRec &cell = cell_at(at);
      // Real cells hide nothing. A failed roll also continues to the next cell, so only a find
      // reaches the code after the switch.
      if (has_flag(cell.flags, CELL_REAL)) continue;
      switch (cell.glyph) {
        case ' ':
          if (random_below(difficulty + 3) != 0) continue;
          cell.glyph = '#';
          break;
        case '-':
        case '|':
          if (random_below(difficulty + 5) != 0) continue;
          cell.glyph = '+';
          show_message("a secret door");
          break;
        case '.':
          if (random_below(difficulty + 2) != 0) continue;
          cell.glyph = '^';
          if (!terse) append_message("you found ");
          // A hallucinating hero gets a random trap name, and the cell is not marked CELL_SEEN.
          if (has_flag(hero.c.flags, CF_HALLUCINATING)) {
            show_message("%s", trap_names[random_below(8)]);
          } else {
            show_message("%s", trap_names[cell.flags & CELL_TRAP_MASK]);
            set_flag(cell.flags, CELL_SEEN);
          }
          break;
        default:
          continue;
      }
      found = true;
      set_flag(cell.flags, CELL_REAL);
      // A find stops a repeated search or a run.
      count = 0;
      running = false;
    }
  }
  if (found) look_around(0);
}
