// Searching: secret doors become doors, hidden traps are found and named.
#include <chance.h>
#include <messages.h>
#include <records.h>
#include <search.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>

// Tests the hero's square and the eight around it, each with its own draw, turning secret doors
// into doors on the level map and marking traps that the hero's view does not show yet.
constexpr int kSecretDoorChance = 20;  // percent, below
constexpr int kTrapFindChance = 50;    // percent, at most

void search_surroundings() {
  if (hero.flags & CF_BLIND) return;
  for (int x = hero.pos.x - 1; x <= hero.pos.x + 1; x++) {
    for (int y = hero.pos.y - 1; y <= hero.pos.y + 1; y++) {
      int here = char_at(y, x);
      if (here == '&') {
        if (random_below(100) < kSecretDoorChance) {
          mvaddch(y, x, '+');
          count = 0;
        }
      } else if (here == '^' && view_char_at(y, x) != '^') {
        // Draws 0 to 50 find the trap, 51 in a hundred; others leave it for a later search.
        if (random_below(100) > kTrapFindChance) continue;
        TrapRec *trap = trap_at_or_fatal(y, x);
        trap->flags |= TF_FOUND;
        mvwaddch(hero_view, y, x, '^');
        count = 0;
        hero_running = false;
        show_message("%s", name_trap_kind(trap->kind));
      }
    }
  }
}
