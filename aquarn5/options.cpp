// The option table of this game, the option string parser, the option
// screen ("o") and the one-line text editor.
#include <fcntl.h>
#include <game_state.h>
#include <kinds_setup.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/printable.h>
#include <signals.h>
#include <turn_state.h>
#include <unistd.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>

// Every option is a row that ties a name to a variable, a show routine and an edit routine.
// parse_option_string finds rows by abbreviated name and writes through their value pointers,
// while the option screen hands the same table to the shared row editor. Text rows end up in
// edit_text_line, which collects keys in a WorkLine and copies the result out when the edit ends.
// The parser tells switches from text rows by the show routine and picks out the class and quest
// rows by the address of their variable.
bool opt_terse = false;
bool opt_flush = false;
bool opt_jump = false;
bool opt_step = false;
bool opt_askme = true;
bool opt_pickup = true;
int32_t class_choice = -1;

constexpr size_t kWorkSize = kNameSize;  // 79 characters and the terminator
constexpr char kBell = 7;

// Columns: name, prompt, value, show routine, edit routine.
const OptionRow option_table[kOptionCount] = {
    {"terse", "Terse output: ", &opt_terse, print_bool_option, edit_bool_option},
    {"flush", "Flush typeahead during battle: ", &opt_flush, print_bool_option, edit_bool_option},
    {"jump", "Show position only at end of run: ", &opt_jump, print_bool_option, edit_bool_option},
    {"step", "Do inventories one line at a time: ", &opt_step, print_bool_option, edit_bool_option},
    {"askme", "Ask me about unidentified things: ", &opt_askme, print_bool_option,
     edit_bool_option},
    {"pickup", "Pick things up automatically: ", &opt_pickup, print_bool_option, edit_bool_option},
    {"name", "Name: ", player_name, print_string_option, edit_string_option},
    {"fruit", "Fruit: ", fruit_name, print_string_option, edit_fruit_option},
    {"file", "Save file: ", save_path, print_string_option, edit_string_option},
    {"score", "Score file: ", score_path, print_string_option, edit_score_option},
    {"class", "Character class: ", &class_choice, print_class_option, show_class_option},
    {"quest", "Quest item: ", &quest_relic, print_quest_option, show_quest_option},
};

// The class row's value words, compared on the value's length ("magic" on
// at most five letters, so "magician" and "magic user" both match).
constexpr const char *kClassWords[kClassCount] = {"fighter", "magic", "cleric", "thief"};
constexpr size_t kMagicWordLength = 5;
constexpr const char *kClassNames[kClassCount] = {"Fighter", "Magic User", "Cleric", "Thief"};

const char *class_option_name(int32_t class_index) {
  return class_index >= 0 && class_index < kClassCount ? kClassNames[class_index] : "??";
}

// The parser casts `value` to bool for exactly these rows. A new bool row must therefore use
// print_bool_option, or the parser would write a string over the bool.
static bool is_switch(const OptionRow &row) { return row.show_routine == print_bool_option; }

// Names may be shortened, and the first row in table order wins: "f" means flush, and fruit needs
// at least "fr".
static bool is_prefix(const char *word, size_t len, const char *name) {
  return strncmp(word, name, len) == 0;
}

// The first class chosen stays: once class_choice is set, later values are ignored. Only the first
// letter is lowered, so "Thief" and "th" both give 3, but "THIEF" matches nothing.
static void apply_class_value(char *value) {
  size_t len = strlen(value);
  if (class_choice != -1 || len == 0) return;
  value[0] = static_cast<char>(tolower(static_cast<unsigned char>(value[0])));
  for (int i = 0; i < kClassCount; i++) {
    // Comparing the whole length lets an abbreviation match while a longer word fails. Only
    // "magic" is clipped: "Magic User" has 10 characters, is compared on 5 and gives 1.
    size_t n = i == 1 && len > kMagicWordLength ? kMagicWordLength : len;
    if (strncmp(kClassWords[i], value, n) == 0) {
      class_choice = i;
      return;
    }
  }
}

// Applies the value of a text row, already in printable form.
static void apply_text_option(const OptionRow &row, char *value) {
  // The class row holds an int32_t, so it must be caught before the string copy at the end.
  if (row.value == &class_choice) {
    apply_class_value(value);
    return;
  }
  if (row.value == &quest_relic) return;  // the quest is never chosen
  snprintf(static_cast<char *>(row.value), kWorkSize, "%s", value);
}

// Each pass takes one run of letters, tries it against the rows in order and then skips to the
// next letter. "name=Bob,noj" stores "Bob" in player_name, steps over the comma and clears
// opt_jump, because "j" is a prefix of "jump".
void parse_option_string(const char *text) {
  const char *p = text;
  while (*p != '\0') {
    const char *word = p;
    while (isalpha(static_cast<unsigned char>(*p))) p++;
    size_t wlen = static_cast<size_t>(p - word);
    for (const OptionRow &row : option_table) {
      if (is_prefix(word, wlen, row.name)) {
        if (is_switch(row)) {
          *static_cast<bool *>(row.value) = true;
          break;
        }
        // The value follows one separator and any further "=".
        if (*p != '\0') p++;
        while (*p == '=') p++;
        // A value runs to the next comma or the end, so it may hold blanks.
        const char *start = p;
        while (*p != '\0' && *p != ',') p++;
        size_t vlen = static_cast<size_t>(p - start);
        char raw[2 * kWorkSize];
        size_t rlen = 0;
        // A leading "~" stands for home_folder. Slashes after it are dropped, so "~/x" and "~x"
        // give the same path.
        if (vlen > 0 && *start == '~') {
          start++;
          vlen--;
          while (vlen > 0 && *start == '/') {
            start++;
            vlen--;
          }
          size_t hlen = strnlen(home_folder, kNameSize - 1);
          memcpy(raw, home_folder, hlen);
          rlen = hlen;
        }
        // home_folder supplies at most 79 of the 160 bytes, so this subtraction can't wrap and at
        // least 80 bytes remain for the rest of the value.
        if (vlen > sizeof raw - 1 - rlen) vlen = sizeof raw - 1 - rlen;
        memcpy(raw + rlen, start, vlen);
        rlen += vlen;
        char value[kWorkSize];
        platform::copy_printable_text(value, sizeof value, raw, rlen);
        apply_text_option(row, value);
        break;
      }
      // Only switches can be negated. The row's own name has been tried first, and what follows
      // "no" may be shortened too.
      if (is_switch(row) && wlen >= 2 && word[0] == 'n' && word[1] == 'o' &&
          is_prefix(word + 2, wlen - 2, row.name)) {
        *static_cast<bool *>(row.value) = false;
        break;
      }
    }
    while (*p != '\0' && !isalpha(static_cast<unsigned char>(*p))) p++;
  }
}

void show_options_screen() {
  WINDOW *win = overlay_window;
  wclear(win);
  // The bell goes out through stdout and not through curses, so it needs its own flush to sound at
  // once.
  edit_option_rows(win, option_table, kOptionCount, [] {
    putchar(kBell);
    fflush(stdout);
  });
  mvwaddstr(win, getmaxy(win) - 1, 0, "--Press space to continue--");
  wrefresh(win);
  await_key_press(win, ' ');
  // The overlay has covered the map, so the next refresh of view_window must repaint the whole
  // screen, not just the squares that changed.
  clearok(view_window, TRUE);
  touchwin(view_window);
  took_time = false;
}

// Shows the work text from the start of the edit and clears what follows.
static void redraw_work_text(WINDOW *win, int oy, int ox, const char *work) {
  wmove(win, oy, ox);
  waddstr(win, work);
  wclrtoeol(win);
  wrefresh(win);
}

// The line being edited, as printable forms of one or two characters.
struct WorkLine {
  char text[kWorkSize] = "";
  size_t len = 0;
  // The width of each form lets one erase take back a whole key, even when it is shown as two
  // characters.
  uint8_t widths[kWorkSize] = {};
  size_t forms = 0;

  // Appends the printable form of `c`; false when it would not fit whole.
  bool add(char c) {
    // Room for the longest form, two characters, and its terminator.
    char form[3];
    platform::copy_printable_text(form, sizeof form, &c, 1);
    size_t n = strlen(form);
    if (len + n > kWorkSize - 1) return false;
    // The extra byte copies the terminator, so `text` is a complete string after every key.
    memcpy(text + len, form, n + 1);
    len += n;
    widths[forms++] = static_cast<uint8_t>(n);
    return true;
  }
  void erase_one() {
    if (forms == 0) return;
    len -= widths[--forms];
    text[len] = '\0';
  }
  void clear() {
    len = forms = 0;
    text[0] = '\0';
  }
};

// The work text starts empty and `buffer` is written only at the end, so an empty line leaves the
// old text in place. Keys are echoed by redrawing the whole work text from the starting cursor
// position.
int edit_text_line(char *buffer, size_t size, WINDOW *win) {
  WorkLine work;
  int typed = 0;
  int oy, ox;
  getyx(win, oy, ox);
  wrefresh(win);
  int result = kEditDone;
  for (;;) {
    int c = read_command_key(win);
    if (c == '\n' || c == '\r') break;
    if (c == kEscape || c == kBell) {
      result = kEditCancel;
      break;
    }
    // Backspace (8) and delete (127) both erase, whatever the terminal's own erase character is.
    if (c == erasechar() || c == 8 || c == 127) {
      work.erase_one();
    } else if (c == killchar()) {
      // "-" goes back only on an empty line of the overlay. In another window or after other text
      // it is an ordinary character.
      work.clear();
    } else if (work.len == 0 && c == '-' && win == overlay_window) {
      result = kEditBack;
      break;
    } else if (work.len == 0 && c == '~') {
      // The expansion stops quietly when the line is full. Its characters are not counted in
      // `typed`.
      for (const char *h = home_folder; *h != '\0' && work.add(*h); h++) {
      }
    } else {
      // A form that doesn't fit ends the edit as if return had been pressed, and so does reaching
      // 79 characters below.
      if (!work.add(static_cast<char>(c))) break;
      typed++;
    }
    redraw_work_text(win, oy, ox, work.text);
    if (work.len >= kWorkSize - 1) break;
  }
  if (work.len > 0 && size > 0) snprintf(buffer, size, "%s", work.text);
  // The line is written again from `buffer`, so it shows the text really kept: the old one after
  // an empty line, or one cut to `size`.
  wmove(win, oy, ox);
  waddstr(win, buffer);
  waddch(win, '\n');
  wrefresh(win);
  if (win == view_window) msg_col += typed;
  return result;
}

void print_class_option(void *value, WINDOW *win) {
  waddstr(win, class_option_name(*static_cast<int32_t *>(value)));
}

void print_quest_option(void *value, WINDOW *win) {
  waddstr(win, relic_name(*static_cast<int32_t *>(value)));
}

// The class is only displayed here, so it can't be changed from the option screen.
int show_class_option(void *value, WINDOW *win) {
  print_class_option(value, win);
  return wait_fixed_option(value, win);
}

// The fruit may be renamed in a named game too.
int edit_fruit_option(void *value, WINDOW *win) {
  return edit_text_line(static_cast<char *>(value), win);
}

void open_score_path() {
  // The old descriptor is closed first because the call below overwrites score_fd. A negative
  // value means none is open.
  if (score_fd >= 0) close(score_fd);
  score_file_state = platform::open_score_file(score_path, 0666, true, &score_fd);
}

int edit_score_option(void *value, WINDOW *win) {
  if (named_game) return edit_string_option(value, win);
  char old[kNameSize];
  // edit_text_line changes score_path in place, so a copy is needed to see whether the path
  // differs. An unchanged path keeps the open file.
  snprintf(old, sizeof old, "%s", score_path);
  int result = edit_text_line(score_path, win);
  if (result == kEditDone && strcmp(old, score_path) != 0) open_score_path();
  return result;
}
