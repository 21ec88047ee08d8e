// The option show and edit routines both advanced games give their rows.
// Each game's options.h declares edit_text_line and print_quest_option, its
// signals.h read_command_key.
#include <advanced/options.h>
#include <curses.h>
#include <files.h>  // named_game
#include <options.h>
#include <signals.h>

// Shows a table of options on a window and lets the player step through them. edit_option_rows
// prints the rows, then runs each row's edit routine, whose result moves forward, moves back or
// stops. Values travel as untyped pointers, so a row must pair its value with routines that cast
// it to the right type. Edits go straight into the value, and cancelling later does not undo them.
void print_bool_option(void *value, WINDOW *win) {
  waddstr(win, *static_cast<bool *>(value) ? "True" : "False");
}

void print_string_option(void *value, WINDOW *win) { waddstr(win, static_cast<char *>(value)); }

int edit_bool_option(void *value, WINDOW *win) {
  bool *flag = static_cast<bool *>(value);
  int oy, ox;
  // The start position is kept because each retry and the final redraw return to it.
  getyx(win, oy, ox);
  waddstr(win, *flag ? "True" : "False");
  for (;;) {
    wmove(win, oy, ox);
    wrefresh(win);
    int c = read_command_key(win);
    if (c == 't' || c == 'T') {
      *flag = true;
      break;
    }
    if (c == 'f' || c == 'F') {
      *flag = false;
      break;
    }
    // Enter accepts the value as it stands.
    if (c == '\n' || c == '\r') break;
    // 27 is Escape and 7 is Ctrl-G.
    if (c == 27 || c == 7) return kEditCancel;
    if (c == '-') return kEditBack;
    mvwaddstr(win, oy, ox + 10, "(T or F)");
  }
  wmove(win, oy, ox);
  waddstr(win, *flag ? "True" : "False");
  // In curses a newline also clears the rest of the line, removing the hint and the last letter of
  // "False" when "True" replaces it.
  waddch(win, '\n');
  return kEditDone;
}

int wait_fixed_option(void *, WINDOW *win) {
  int oy, ox;
  getyx(win, oy, ox);
  for (;;) {
    wmove(win, oy, ox);
    wrefresh(win);
    int c = read_command_key(win);
    if (c == '\n' || c == '\r') {
      wmove(win, oy, ox + 5);
      wclrtoeol(win);
      waddch(win, '\n');
      return kEditDone;
    }
    if (c == 27 || c == 7) return kEditCancel;
    if (c == '-') return kEditBack;
    mvwaddstr(win, oy, ox + 5, "(no change allowed)");
  }
}

int edit_string_option(void *value, WINDOW *win) {
  if (named_game) {
    waddstr(win, static_cast<char *>(value));
    // The value is printed first because the wait takes the current cursor position as its base.
    return wait_fixed_option(value, win);
  }
  return edit_text_line(static_cast<char *>(value), win);
}

int show_quest_option(void *value, WINDOW *win) {
  print_quest_option(value, win);
  return wait_fixed_option(value, win);
}

void edit_option_rows(WINDOW *win, const OptionRow *rows, int count, void (*ring)()) {
  for (int i = 0; i < count; i++) {
    waddstr(win, rows[i].prompt);
    rows[i].show_routine(rows[i].value, win);
    waddch(win, '\n');
  }
  int i = 0;
  while (i < count) {
    const OptionRow &row = rows[i];
    // Row i sits on window line i, so the table must start at the top of the window.
    wmove(win, i, 0);
    waddstr(win, row.prompt);
    int result = row.edit_routine(row.value, win);
    if (result == kEditDone) {
      i++;
    } else if (result == kEditCancel) {
      break;
    } else if (i > 0) {
      i--;
    } else {
      // Going back from the first row only signals; that row is then edited again.
      ring();
    }
  }
}
