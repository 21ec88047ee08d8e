// The routing of each signal the game names.
#include <emergency_save.h>
#include <platform/signals.h>
#include <signals.h>

#include <csignal>

namespace {

// A fault cannot be resumed, so the game is saved on the spot; the handler
// is reset first, so a fault inside the save ends the process.
void save_on_fault(int sig) { save_on_fatal_signal(sig); }

}  // namespace

void route_early_signals() {
  platform::route_signals({SIGILL, SIGFPE, SIGSEGV}, platform::end_with_signal_status);
}

void route_game_signals() {
  platform::route_signals({SIGILL, SIGFPE}, save_on_fault, SA_RESETHAND | SA_NODEFER);
  platform::route_signal(SIGSEGV, SIG_DFL);
  platform::record_stop_signals();
}

void route_ending_signals() { platform::record_ending_signals(); }
