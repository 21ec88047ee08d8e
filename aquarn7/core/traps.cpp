// Traps and shimmering pools. The trap characters and the lookup are whole;
// springing, planting and pools are not built yet.
#include <curses.h>
#include <levels.h>
#include <messages.h>
#include <startup.h>
#include <traps.h>
#include <turns.h>
#include <wizard.h>

bool trap_moved_hero = false;

bool is_trap_char(int ch) {
  switch (ch) {
    case '$':
    case '>':
    case '`':
    case '{':
    case '}':
    case '~':
      return true;
    case '"':
    case '\'':
      return level_type != LEVEL_OUTDOOR;
    default:
      return false;
  }
}

// Not yet built: a trap is found and shown but does nothing, so the creature
// steps onto it.
int spring_trap(CreatureRec *creature, GridPos position) {
  TrapRec *trap = find_trap_at(position.y, position.x);
  if (trap == nullptr) return 0;
  trap->flags |= TRAP_FOUND;
  if (creature == &hero) {
    running = false;
    repeat_count = 0;
    mvwaddch(view_window, position.y, position.x, static_cast<chtype>(trap->kind));
  }
  return 0;
}

// Not yet built: no traps are planted and no pools dipped in; takes no time.
void plant_trap(CreatureRec *, int32_t, int32_t) { took_time = false; }
void dip_in_pool() { took_time = false; }
