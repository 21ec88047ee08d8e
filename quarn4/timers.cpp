// The timer table of daemons and fuses.
#include <timers.h>

// Placeholder until the timer table: no daemon runs.
void run_daemons(int) {}

// Placeholder until the timer table: no fuse counts down.
void run_fuses(int) {}

// Placeholder until the timer table: nothing is registered.
bool register_daemon(TimedRoutine, int, int) { return false; }

// Placeholder until the timer table: nothing is registered.
bool register_fuse(TimedRoutine, int, int, int) { return false; }
