// Signal handlers that only record, and the questions about what they
// recorded.
#include <platform/signals.h>
#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

// Installs handlers that do no more than set a flag or end the process, and lets ordinary code ask
// for the flags later. Interrupts and terminations are recorded apart, so taking one leaves the
// other pending. Both are volatile sig_atomic_t because a handler may write them between any two
// steps of the code that reads them.
volatile sig_atomic_t pending_interrupt;
volatile sig_atomic_t pending_termination;
// A plain bool is enough: no handler here touches it.
bool game_over = false;

}  // namespace

void route_signal(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

void route_signals(std::initializer_list<int> signals, void (*handler)(int), int flags) {
  for (int sig : signals) route_signal(sig, handler, flags);
}

void record_signal(int sig) {
  if (sig == SIGINT)
    pending_interrupt = 1;
  else
    pending_termination = sig;
}

void record_stop_signals() { route_signals({SIGTERM, SIGHUP, SIGINT}, record_signal); }

void record_ending_signals() {
  game_over = true;
  record_stop_signals();
}

// _exit may be called from a handler; exit may not, as it runs atexit functions and flushes stdio.
void end_with_signal_status(int sig) { _exit(sig); }

bool signal_recorded() { return pending_interrupt || pending_termination != 0; }

int recorded_termination() { return pending_termination; }

bool termination_at_ending() { return game_over && pending_termination != 0; }

bool take_pending_interrupt() {
  // Several interrupts before this call count as one.
  if (!pending_interrupt) return false;
  pending_interrupt = 0;
  return true;
}

int take_pending_termination() {
  int sig = pending_termination;
  pending_termination = 0;
  return sig;
}

}  // namespace platform
