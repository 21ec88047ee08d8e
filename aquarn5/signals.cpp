// Signal set-up and the key reads that act on recorded signals.
#include <platform/platform.h>
#include <signal_actions.h>
#include <signals.h>

volatile sig_atomic_t pending_signal = 0;

// This many failed reads in a row, with no signal behind them, mean the
// input is gone.
constexpr int kFailedReadLimit = 100;
static int failed_reads = 0;

static volatile sig_atomic_t terminal_resized = 0;

// An interrupt never takes the place of a termination still to be acted on.
static void record_signal(int signal_number) {
  if (pending_signal != SIGTERM && pending_signal != SIGHUP) pending_signal = signal_number;
}

static void record_resize(int) { terminal_resized = 1; }

// An illegal instruction cannot be resumed: the handler goes back to the
// default and the game ends now.
static void illegal_instruction(int signal_number) {
  signal(signal_number, SIG_DFL);
  act_on_game_signal(signal_number);
}

void install_signal_handlers() {
  struct sigaction action {};  // an empty mask
  action.sa_flags = 0;         // no restart: a blocked key read returns at once
  action.sa_handler = record_signal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // The screens keep the size the game started with; a resize only has the
  // screen repainted at the next key read.
  action.sa_handler = record_resize;
  sigaction(SIGWINCH, &action, nullptr);
  action.sa_handler = illegal_instruction;
  sigaction(SIGILL, &action, nullptr);
  nonl();
  cbreak();
  noecho();
}

// Takes out the failure curses queued for a read cut short by a signal.
static void drop_interrupted_read(WINDOW *win) {
  nodelay(win, TRUE);
  int key = wgetch(win);
  nodelay(win, FALSE);
  if (key != ERR) ungetch(key);
}

static void act_on_pending_signal() {
  int signal_number = pending_signal;
  if (signal_number == 0) return;
  pending_signal = 0;
  act_on_game_signal(signal_number);
}

int read_key(WINDOW *win) {
  for (;;) {
    if (pending_signal != 0) touchwin(win);
    act_on_pending_signal();
    if (terminal_resized != 0) {
      terminal_resized = 0;
      clearok(curscr, TRUE);
      wrefresh(win);
    }
    int key = platform::read_game_key(win);
    bool failed = platform::game_key_read_failed();
    if (pending_signal != 0 || terminal_resized != 0) {
      drop_interrupted_read(win);
      if (failed) {
        failed_reads = 0;
        continue;
      }
    }
    if (!failed) {
      failed_reads = 0;
      return key;
    }
    if (++failed_reads >= kFailedReadLimit) {
      failed_reads = 0;
      act_on_game_signal(SIGTERM);
    }
    return key;  // escape, as the key reader gives it
  }
}

int read_command_key(WINDOW *win) {
  int key = read_key(win);
  if (key == 3 || key == 0) {
    act_on_game_signal(kQuitKey);
    return kEscape;
  }
  return key;
}
