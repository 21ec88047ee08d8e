// The game's options, the printable rule for texts from outside, and the
// one-line text editor.
#include <files.h>
#include <keys.h>
#include <messages.h>
#include <options.h>
#include <quit_prompt.h>
#include <records.h>

#include <cctype>
#include <cstdio>
#include <cstring>

// Holds the option values as globals with their starting values, and the routines that take in
// text for them. Everything is off or 0 at the start except see_floor and tombstone.
// edit_text_line collects keys in a buffer of its own and changes the target only when input ends,
// passing the typed part through copy_printable_text.
int terse;
int fight_flush;
int jump;
int see_floor = 1;
int pass_go;
int tombstone = 1;
int inventory_style;
char fruit[1024] = "slime-mold";

// The limit counts characters read, not characters kept, so dropped ones use it up: with a limit
// of 3, "a", a tab, "b", "c" gives "ab". The result is terminated unless size is 0, when nothing
// is written.
void copy_printable_text(char *destination, const char *source, size_t size, size_t limit) {
  if (size == 0) return;
  size_t room = size - 1 < limit ? size - 1 : limit;
  size_t out = 0;
  for (size_t in = 0; source[in] != '\0' && in < limit && out < room; in++) {
    unsigned char c = static_cast<unsigned char>(source[in]);
    if (isprint(c) || c == ' ') destination[out++] = static_cast<char>(c);
  }
  destination[out] = '\0';
}

bool is_enter(int key) { return key == '\r' || key == '\n'; }

int edit_text_line(char *text, WINDOW *win) {
  int y, x;
  getyx(win, y, x);
  char buffer[kTextOptionSize];
  size_t length = 0;
  size_t prefix = 0;  // characters of the home folder at the start
  int result = 0;
  for (;;) {
    wrefresh(win);
    int key = read_game_key(win);
    if (key == kInterruptKey) {
      confirm_quit(0);
      key = kEscape;
    }
    if (is_enter(key)) break;
    if (key == kEscape) {
      result = 1;
      break;
    }
    if (key == erasechar() || key == '\b' || key == 127) {
      if (length > 0) {
        length--;
        // Erasing into the home folder shortens the prefix too, so that length - prefix, the count
        // of typed characters, cannot fall below zero.
        if (prefix > length) prefix = length;
        int cy, cx;
        getyx(win, cy, cx);
        if (cx > 0) wmove(win, cy, cx - 1);
        wclrtoeol(win);
      }
      continue;
    }
    if (key == killchar()) {
      length = 0;
      prefix = 0;
      wmove(win, y, x);
      wclrtoeol(win);
      continue;
    }
    // "-" is a command only as the first key and outside the main screen; elsewhere it is ordinary
    // text.
    if (length == 0 && key == '-' && win != stdscr) {
      result = 2;
      break;
    }
    if (length == 0 && key == '~') {
      snprintf(buffer, sizeof buffer, "%s", home_folder);
      length = prefix = strlen(buffer);
      waddstr(win, buffer);
      continue;
    }
    if (length - prefix >= kTypedLimit || !(isprint(key) || key == ' ')) {
      beep();
      continue;
    }
    buffer[length++] = static_cast<char>(key);
    waddstr(win, unctrl(static_cast<chtype>(key)));
  }
  // With nothing typed the old text stays and is printed again below.
  if (length > 0) {
    buffer[length] = '\0';
    snprintf(text, kTextOptionSize, "%.*s", static_cast<int>(prefix), buffer);
    copy_printable_text(text + prefix, buffer + prefix, kTextOptionSize - prefix);
  }
  wmove(win, y, x);
  wprintw(win, "%s\n", text);
  wrefresh(win);
  // On the main screen the typed text lengthens the top line, so message_pos has to move along
  // with it.
  if (win == stdscr) message_pos += static_cast<int>(length);
  return result;
}
