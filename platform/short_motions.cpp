// The trim of the terminal description curses works from to what a game's
// screen updates need. A file of its own: the test that the trim changes no
// screen builds each game a second time with a stand-in for it.
#include <platform/platform.h>
#include <term.h>

namespace platform {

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
