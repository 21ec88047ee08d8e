// Signal set-up and the key reads that act on recorded signals.
#include <messages.h>
#include <placeholders.h>
#include <platform/platform.h>
#include <signals.h>

volatile sig_atomic_t pending_signal = 0;

// This many failed reads in a row, with no signal behind them, mean the
// input is gone. Each one on its own comes back as an escape.
constexpr int kFailedReadLimit = 100;
static int failed_reads = 0;

static void record_signal(int signal_number) { pending_signal = signal_number; }

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked key read returns at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  raw();
  noecho();
  nonl();
}

void act_on_pending_signal() {
  int signal_number = pending_signal;
  if (signal_number == 0) return;
  pending_signal = 0;
  if (signal_number == SIGINT) {
    msg_col = 0;
    confirm_quit();
    return;
  }
  save_on_fatal_signal(signal_number);
}

int read_key(WINDOW *win) {
  for (;;) {
    act_on_pending_signal();
    int key = platform::read_game_key(win);
    if (!platform::game_key_read_failed()) {
      failed_reads = 0;
      return key;
    }
    if (pending_signal != 0) {
      // The read was cut short by the signal: act on it and read again.
      failed_reads = 0;
      continue;
    }
    if (++failed_reads >= kFailedReadLimit) {
      failed_reads = 0;
      save_on_fatal_signal(SIGTERM);
    }
    return key;  // escape, as the key reader gives it
  }
}

int read_command_key(WINDOW *win) {
  int key = read_key(win);
  if (key == 3 || key == 0) {
    confirm_quit();
    return 27;
  }
  return key;
}
