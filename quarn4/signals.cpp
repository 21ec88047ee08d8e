// Signal handlers that only record, and the routing of each signal.
#include <emergency_save.h>
#include <signals.h>
#include <unistd.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t pending_interrupt;
volatile sig_atomic_t pending_termination;

void record_signal(int sig) {
  if (sig == SIGINT)
    pending_interrupt = 1;
  else
    pending_termination = sig;
}

// A fault cannot be resumed, so the game is saved on the spot; the handler
// is reset first, so a fault inside the save ends the process.
void save_on_fault(int sig) { save_on_fatal_signal(sig); }

void end_with_signal_status(int sig) { _exit(sig); }

void route(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a recorded signal ends the waiting key read.
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void route_early_signals() {
  for (int sig : {SIGILL, SIGFPE, SIGSEGV}) route(sig, end_with_signal_status, 0);
}

void route_game_signals() {
  for (int sig : {SIGILL, SIGFPE}) route(sig, save_on_fault, SA_RESETHAND | SA_NODEFER);
  route(SIGSEGV, SIG_DFL, 0);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) route(sig, record_signal, 0);
}

void route_ending_signals() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) route(sig, record_signal, 0);
}

bool signal_recorded() { return pending_interrupt || pending_termination != 0; }

void ignore_interrupts() { route(SIGINT, SIG_IGN, 0); }

bool take_pending_interrupt() {
  if (!pending_interrupt) return false;
  pending_interrupt = 0;
  return true;
}

int take_pending_termination() {
  int sig = pending_termination;
  pending_termination = 0;
  return sig;
}
