// The start of a game's screen: curses on a terminal that can address the
// cursor, its description trimmed (short_motions.cpp); and its end.
#include <platform/platform.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void start_screen(const char *game) {
  initscr();
  // The description initscr has just read, asked before anything is drawn:
  // initscr itself sends nothing to the terminal.
  if (cursor_address == nullptr || cursor_address == reinterpret_cast<char *>(-1)) {
    // Back to the modes the terminal had before initscr.
    reset_shell_mode();
    fprintf(stderr, "%s: this terminal cannot move the cursor (no cursor addressing)\n", game);
    exit(1);
  }
  use_short_cursor_motions();
}

void end_screen() {
  if (stdscr != nullptr && !isendwin()) endwin();
}

}  // namespace platform
