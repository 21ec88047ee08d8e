// The game's signal routes, and acting on a recorded termination.
#include <emergency_save.h>
#include <platform/signals.h>
#include <signals.h>

#include <csignal>

namespace {

// A fault cannot be resumed: the game is saved on the spot. The handler is
// reset first, so a fault inside the save ends the process.
void save_on_fault(int sig) { save_on_fatal_signal(sig); }

}  // namespace

void route_early_signals() {
  platform::route_signals({SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGHUP},
                          platform::end_with_signal_status);
}

void route_game_signals() {
  platform::route_signals({SIGILL, SIGFPE, SIGSEGV}, save_on_fault, SA_RESETHAND | SA_NODEFER);
  platform::record_stop_signals();
}

void route_ending_signals() { platform::record_ending_signals(); }

void act_on_pending_termination() {
  int sig = platform::recorded_termination();
  if (sig != 0 && !platform::termination_at_ending()) save_on_fatal_signal(sig);
}
