// A turn that passes without an action of the hero, over the game's own
// timer table: <timers.h> declares PHASE_BEFORE, PHASE_AFTER, run_daemons and
// run_fuses.
#include <classic/idle_turn.h>
#include <timers.h>

void pass_idle_turn() {
  run_daemons(PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
}
