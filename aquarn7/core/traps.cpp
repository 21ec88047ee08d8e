// Traps and shimmering pools. The trap characters, names and lookup are whole;
// springing, planting and pools are not built yet.
#include <curses.h>
#include <levels.h>
#include <messages.h>
#include <options.h>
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

namespace {

// kind, terse name, other name
struct TrapName {
  char kind;
  const char *terse;
  const char *full;
};

constexpr TrapName kTrapNames[] = {
    {'>', "A trapdoor.", "You found a trapdoor."},
    {'}', "A beartrap.", "You found a beartrap."},
    {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
    {'{', "An arrow trap.", "You found an arrow trap."},
    {'~', "A teleport trap.", "You found a teleport trap."},
    {'`', "A dart trap.", "You found a poison dart trap."},
    {'"', "A shimmering pool.", "You found a shimmering pool"},
    {'\'', "A maze entrance.", "You found a maze entrance"},
};

}  // namespace

const char *name_trap_kind(int kind) {
  for (const TrapName &row : kTrapNames)
    if (row.kind == kind) return opt_terse ? row.terse : row.full;
  return "";
}

TrapRec *find_trap_at(int32_t y, int32_t x) {
  for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i)
    if (traps[i].pos == GridPos{x, y}) return &traps[i];
  if (wizard) show_message("Trap at %d,%d not in array", y, x);
  return nullptr;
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
