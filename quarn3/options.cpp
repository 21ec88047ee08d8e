// The option table, the option string's parser, the options screen and the
// two field editors.
#include <ctype.h>
#include <curses.h>
#include <files.h>
#include <keys.h>
#include <messages.h>
#include <options.h>
#include <platform/printable.h>
#include <turn_state.h>
#include <windows.h>

#include <cstring>

// Holds the player's options in one table and changes them in two ways. parse_option_string reads
// them from a text, matching names by prefix, while show_options_screen lists the rows in the help
// window and then walks them again with an editor on each. A row's flag pointer decides its
// handling: when set, the row is a truth value, otherwise its text buffer is used. In a named game
// both ways pass over the rows marked as hidden. edit_text_line can also work in the hero's
// window, where it keeps the message column up to date.
bool terse;
bool flush_typeahead;
bool jump;
bool step;
bool askme = true;

namespace {

constexpr size_t kMostTyped = 78;  // characters a text field takes
constexpr int kHintColumns = 10;
constexpr int kDelete = 127;     // erases like the terminal's own erase character   // "(T or F)" stands this far right of the value

struct OptionRow {
  const char *name;
  const char *prompt;
  bool *flag;   // a truth value, or none for a text
  char *text;   // a text of `size` bytes, or none
  size_t size;
  bool named_hides;  // left out in a named game
};

// name, prompt, flag, text, text size, hidden in a named game
const OptionRow option_table[] = {
    {"terse", "Terse output: ", &terse, nullptr, 0, false},
    {"flush", "Flush typeahead during battle: ", &flush_typeahead, nullptr, 0, false},
    {"jump", "Show position only at end of run: ", &jump, nullptr, 0, false},
    {"step", "Do inventories one line at a time: ", &step, nullptr, 0, false},
    {"askme", "Ask me about unidentified things: ", &askme, nullptr, 0, false},
    {"name", "Name: ", nullptr, player_name, sizeof player_name, true},
    {"fruit", "Fruit: ", nullptr, fruit_name, sizeof fruit_name, false},
    {"file", "Save file: ", nullptr, save_path, sizeof save_path, true},
};

bool visible(const OptionRow &row) { return !(named_game && row.named_hides); }

bool is_prefix(const char *part, size_t length, const char *whole) {
  return length <= strlen(whole) && strncmp(part, whole, length) == 0;
}

// Stores a text option's value from `s`; returns where the scan goes on.
const char *store_value(const OptionRow &row, const char *s) {
  while (*s == '=') s++;
  char value[kPathSize + kHomeSize];
  size_t length = 0;
  if (*s == '~') {
    s++;
    while (*s == '/') s++;
    // Slashes typed after the "~" are already dropped, so what follows them is joined straight
    // onto home_folder.
    length = strnlen(home_folder, sizeof value - 1);
    memcpy(value, home_folder, length);
  }
  while (*s != '\0' && *s != ',') {
    // An overlong value is cut, but the scan still runs on to the comma, so its tail isn't taken
    // for option names.
    if (length < sizeof value - 1) value[length++] = *s;
    s++;
  }
  value[length] = '\0';
  platform::copy_printable_text(row.text, row.size, value, length);
  return s;
}

void show_value(const OptionRow &row) {
  if (row.flag != nullptr)
    print_bool_option(row.flag);
  else
    print_string_option(row.text);
}

int edit_value(const OptionRow &row) {
  if (row.flag != nullptr) return edit_bool_option(row.flag, help_window);
  return edit_text_line(row.text, row.size, help_window);
}

void write_truth(WINDOW *win, bool flag) { waddstr(win, flag ? "True" : "False"); }

// Takes the last character off the screen, a line back at a line's start.
void erase_echo(WINDOW *win) {
  int y, x;
  getyx(win, y, x);
  if (x > 0) {
    // Moving the cursor is enough here, since edit_text_line clears from the cursor to the line's
    // end after the erase.
    wmove(win, y, x - 1);
  } else if (y > 0) {
    int last = getmaxx(win) - 1;
    mvwaddch(win, y - 1, last, ' ');
    // Writing in the last column moves the cursor off it, so it has to be brought back.
    wmove(win, y - 1, last);
  }
}

}  // namespace

void parse_option_string(const char *s) {
  while (*s != '\0') {
    const char *name = s;
    while (isalpha(static_cast<unsigned char>(*s))) s++;
    size_t length = static_cast<size_t>(s - name);
    for (const OptionRow &row : option_table) {
      if (!visible(row)) continue;
      // The first row that fits wins, so the table's order settles short names: "f" sets flush,
      // and fruit needs at least "fr".
      if (is_prefix(name, length, row.name)) {
        if (row.flag != nullptr) {
          *row.flag = true;
        } else {
          // The character after the name is skipped whatever it is.
          if (*s != '\0') s++;
          s = store_value(row, s);
        }
        break;
      }
      // "nojump" fits no name as it stands; with "no" taken off, "jump" fits the third row and
      // clears its flag. Text rows can't be switched off this way.
      if (row.flag != nullptr && length >= 2 && strncmp(name, "no", 2) == 0 &&
          is_prefix(name + 2, length - 2, row.name)) {
        *row.flag = false;
        break;
      }
    }
    while (*s != '\0' && !isalpha(static_cast<unsigned char>(*s))) s++;
  }
}

void print_bool_option(const bool *flag) { write_truth(help_window, *flag); }

void print_string_option(const char *text) { waddstr(help_window, text); }

void show_options_screen() {
  open_help_window();
  wclear(help_window);
  for (const OptionRow &row : option_table) {
    if (!visible(row)) continue;
    waddstr(help_window, row.prompt);
    show_value(row);
    waddch(help_window, '\n');
  }
  // The second pass goes over the same lines from the top. Each editor ends a finished value with
  // a line feed, which puts the cursor where the next prompt is written again.
  wmove(help_window, 0, 0);
  for (const OptionRow &row : option_table) {
    if (!visible(row)) continue;
    waddstr(help_window, row.prompt);
    // A "-" ends the editing just as escape does, and the rows below keep their values.
    if (edit_value(row) != kEditDone) break;
  }
  mvwaddstr(help_window, getmaxy(help_window) - 1, 0, "--Press space to continue--");
  wrefresh(help_window);
  await_key_press(help_window, ' ');
  redraw_hero_view();
  after = false;
}

int edit_bool_option(bool *flag, WINDOW *win) {
  int y, x;
  getyx(win, y, x);
  write_truth(win, *flag);
  for (;;) {
    wmove(win, y, x);
    wrefresh(win);
    int key = read_key_or_quit(win);
    if (key == kEscape || key == ctrl_key('G')) return kEditQuit;
    if (key == '-') return kEditMinus;
    if (key == 'T' || key == 't') *flag = true;
    if (key == 'F' || key == 'f') *flag = false;
    // strchr finds the terminating NUL when asked for 0, so that key is ruled out separately.
    if (strchr("\n\rTtFf", key) != nullptr && key != 0) {
      wmove(win, y, x);
      write_truth(win, *flag);
      // The line feed also clears the rest of the line, which takes away a "(T or F)" hint left
      // there.
      waddch(win, '\n');
      return kEditDone;
    }
    mvwaddstr(win, y, x + kHintColumns, "(T or F)");
  }
}

int edit_text_line(char *buffer, size_t size, WINDOW *win) {
  wrefresh(win);
  int y, x;
  getyx(win, y, x);
  char typed[kMostTyped + 1];
  size_t length = 0;
  int result = kEditDone;
  for (;;) {
    int key = read_key_or_quit(win);
    if (key == '\n') break;
    if (key == ctrl_key('G') || key == kEscape) {
      result = kEditQuit;
      break;
    }
    if (key == '\r') break;
    if (key == -1) continue;
    if (key == erasechar() || key == '\b' || key == kDelete) {
      if (length > 0) {
        // A control character is echoed as two, such as "^A", so taking back one typed character
        // can mean erasing more than one column.
        size_t shown = strlen(unctrl(static_cast<chtype>(typed[--length])));
        while (shown-- > 0) erase_echo(win);
      }
    } else if (key == killchar() && key > 0) {
      wmove(win, y, x);
      length = 0;
    } else if (length == 0 && key == '-') {
      result = kEditMinus;
      break;
    } else if (length == 0 && key == '~') {
      for (const char *c = home_folder; *c != '\0' && length < kMostTyped; c++) {
        typed[length++] = *c;
        waddstr(win, unctrl(static_cast<chtype>(static_cast<unsigned char>(*c))));
      }
    } else if (length < kMostTyped) {
      typed[length++] = static_cast<char>(key);
      waddstr(win, unctrl(static_cast<chtype>(key)));
    }
    wclrtoeol(win);
    wrefresh(win);
  }
  // An empty entry leaves the buffer alone, so pressing return at once keeps the old value, which
  // is then written out again.
  if (length > 0) platform::copy_printable_text(buffer, size, typed, length);
  wmove(win, y, x);
  waddstr(win, buffer);
  waddch(win, '\n');
  wrefresh(win);
  // In the hero's window the typed text shares the message row, so the column grows by its length
  // and the next "--More--" is placed further along.
  if (win == hero_view) message_column += static_cast<int32_t>(length);
  return result;
}
