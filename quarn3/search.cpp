// Searching: secret doors become doors, hidden traps are found and named.
#include <chance.h>
#include <fatal.h>
#include <messages.h>
#include <records.h>
#include <search.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>

#include <cstdio>

constexpr int kSecretDoorChance = 20;  // percent, below
constexpr int kTrapFindChance = 50;    // percent, at most

// The trap at a square, or none; only the table's used slots are looked at.
static TrapRec *find_trap_at(int y, int x) {
  int used = trap_count < 0 ? 0 : trap_count > kTrapSlots ? kTrapSlots : trap_count;
  for (int i = 0; i < used; i++)
    if (traps[i].pos.y == y && traps[i].pos.x == x) return &traps[i];
  return nullptr;
}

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
        if (random_below(100) > kTrapFindChance) continue;
        TrapRec *trap = find_trap_at(y, x);
        if (trap == nullptr) {
          char text[64];
          snprintf(text, sizeof text, "Trap at %d,%d not in array", y, x);
          exit_with_message(text);
        }
        trap->flags |= TF_FOUND;
        mvwaddch(hero_view, y, x, '^');
        count = 0;
        hero_running = false;
        show_message("%s", name_trap_kind(trap->kind));
      }
    }
  }
}
