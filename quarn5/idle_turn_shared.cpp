// A turn that passes without an action of the hero. This file is compiled
// into every classic game against that game's own headers: <timers.h> must
// declare PHASE_BEFORE, PHASE_AFTER, run_daemons, run_fuses and pass_idle_turn.
#include <timers.h>

void pass_idle_turn() {
  run_daemons(PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
}
