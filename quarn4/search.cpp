// Searching: hidden walls may turn out doors, hidden floor a trap.
#include <chance.h>
#include <curses.h>
#include <messages.h>
#include <search.h>
#include <traps.h>
#include <turn_state.h>
#include <world.h>

// Each call gives every hidden neighbour of the hero one roll, unless he is blind. A square is
// hidden while SQ_REAL is clear, and its map character decides whether it can become a door or a
// trap.
constexpr int kDoorChance = 5;  // a hidden door shows with 1 chance in 5
constexpr int kTrapChance = 2;  // a hidden trap with 1 in 2

void search_surroundings() {
  if (has_flag(hero.c.flags, CF_BLIND)) return;
  for (int y = hero.c.pos.y - 1; y <= hero.c.pos.y + 1; y++) {
    for (int x = hero.c.pos.x - 1; x <= hero.c.pos.x + 1; x++) {
      if ((x == hero.c.pos.x && y == hero.c.pos.y) || !on_map(x, y)) continue;
      int square = square_index(x, y);
      if ((map_flags[square] & SQ_REAL) != 0) continue;
      uint8_t &shown = map_chars[square];
      bool found = false;
      if (shown == '-' || shown == '|') {
        if (random_below(kDoorChance) == 0) {
          shown = '+';
          found = true;
        }
      } else if (shown == '.') {
        if (random_below(kTrapChance) == 0) {
          shown = '^';
          found = true;
          show_message("%s", name_trap_kind(map_flags[square] & SQ_TRAP_KIND));
        }
      }
      if (!found) continue;
      // Once real, the square is skipped by later searches.
      map_flags[square] |= SQ_REAL;
      mvaddch(y, x, shown);
      // A find interrupts running and a repeated command, so the player can react to it.
      hero_running = 0;
      repeat_count = 0;
    }
  }
}
