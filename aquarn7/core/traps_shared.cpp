// The trap table lookup, shared in the same form by the advanced games.
// Compiled against each game's own levels.h, which gives the table and its size.
#include <levels.h>
#include <messages.h>
#include <traps.h>
#include <wizard.h>

TrapRec *find_trap_at(int32_t y, int32_t x) {
  for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i)
    if (traps[i].pos == GridPos{x, y}) return &traps[i];
  if (wizard) show_message("Trap at %d,%d not in array", y, x);
  return nullptr;
}
