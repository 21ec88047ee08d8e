// The start of a game's screen: curses on a terminal that can address the
// cursor, its description trimmed to what the screen updates need.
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

void use_short_cursor_motions() {
  if (cur_term == nullptr) return;
  // Curses weighs every cursor motion by formatting each candidate sequence
  // in full, and by stepping along from the line's start after a carriage
  // return. Without the parameterised relative motions and the carriage
  // return it picks between direct addressing and single steps from where
  // the cursor is, and without clearing to the start of a line it no longer
  // scans each changed line's leading blanks: the same screens for about
  // half the work of a key.
  column_address = nullptr;
  row_address = nullptr;
  parm_left_cursor = nullptr;
  parm_right_cursor = nullptr;
  parm_up_cursor = nullptr;
  parm_down_cursor = nullptr;
  clr_bol = nullptr;
  carriage_return = nullptr;
  // A run of like characters (a wall, a line of blanks) then goes out as it
  // is instead of as a formatted repeat or erase sequence.
  repeat_char = nullptr;
  erase_chars = nullptr;
}

}  // namespace platform
