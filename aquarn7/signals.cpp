// Signal set-up and the key reads that act on recorded signals.
#include <emergency_save.h>
#include <messages.h>
#include <platform/platform.h>
#include <quit_prompt.h>
#include <signals.h>

volatile sig_atomic_t pending_signal = 0;

// This many failed reads in a row, with no signal behind them, mean the
// input is gone. Each one on its own comes back as an escape.
constexpr int kFailedReadLimit = 100;
static int failed_reads = 0;

// Set when the terminal changed its size since the screen was last repainted.
static volatile sig_atomic_t terminal_resized = 0;

// An interrupt never takes the place of a termination still to be acted on.
static void record_signal(int signal_number) {
  if (pending_signal != SIGTERM && pending_signal != SIGHUP) pending_signal = signal_number;
}

static void record_resize(int) { terminal_resized = 1; }

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked key read returns at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // The map is kept in the curses screens, so they keep the size the game
  // started with: curses must not cut them to a smaller terminal. A change
  // of size only has the screen repainted at the next key read.
  action.sa_handler = record_resize;
  sigaction(SIGWINCH, &action, nullptr);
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

// Curses queues the failure of a read cut short by a signal and hands it to
// the next read at once, which would then answer a prompt without a key.
// Takes it out; a real key read in its place is put back.
static void drop_interrupted_read(WINDOW *win) {
  nodelay(win, TRUE);
  int key = wgetch(win);
  nodelay(win, FALSE);
  if (key != ERR) ungetch(key);
}

// Repaints the whole screen after the terminal changed its size.
static void repaint_after_resize(WINDOW *win) {
  if (terminal_resized == 0) return;
  terminal_resized = 0;
  clearok(curscr, TRUE);
  wrefresh(win);
}

int read_key(WINDOW *win) {
  for (;;) {
    // The quit prompt draws over the window being read: touched, it is
    // drawn again by the read, so a menu or a form comes back.
    if (pending_signal != 0) touchwin(win);
    act_on_pending_signal();
    repaint_after_resize(win);
    int key = platform::read_game_key(win);
    bool failed = platform::game_key_read_failed();
    if (pending_signal != 0 || terminal_resized != 0) {
      drop_interrupted_read(win);
      if (failed) {
        // The read was cut short by the signal: act on it and read again.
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
