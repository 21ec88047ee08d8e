// The game's signal routes, and whether a signal came during an ending.
#include <lost_input.h>
#include <platform/signals.h>
#include <signals.h>

#include <csignal>

namespace {

bool in_ending = false;

// A fault cannot be resumed; the handler is reset first, so a fault inside
// the save ends the process.
void save_on_fault(int sig) { end_on_lost_input(sig); }

}  // namespace

void route_early_signals() {
  platform::route_signals({SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGHUP},
                          platform::end_with_signal_status);
}

void route_game_signals() {
  platform::route_signals({SIGILL, SIGFPE, SIGSEGV}, save_on_fault, SA_RESETHAND | SA_NODEFER);
  platform::record_stop_signals();
}

void route_ending_signals() {
  in_ending = true;
  platform::record_stop_signals();
}

bool ending_signal_recorded() { return in_ending && platform::signal_recorded(); }

void route_victory_signals() { platform::record_ending_signals(); }
