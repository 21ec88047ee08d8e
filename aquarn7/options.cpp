// The option table of this game, the option string parser, the option
// screen ("o") and the one-line text editor.
#include <fcntl.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/printable.h>
#include <signals.h>
#include "files.h"
#include "game_state.h"
#include "turn_state.h"
#include "windows.h"
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

// Lets the player set the game's switches and text values, from an option string or on the option
// screen. Both ways go through option_table, whose rows point straight at the variables, so a new
// value is in force as soon as it is stored. parse_option_string matches words against the row
// names and stores switches itself, while text goes through apply_text_option, which can refuse
// it. edit_text_line reads a line at a window's cursor, and edit_score_option builds on it to
// reopen the score file when its path changes.
bool opt_terse = false;
bool opt_flush = false;
bool opt_jump = false;
bool opt_step = false;
bool opt_askme = true;
bool opt_pickup = true;
bool opt_overlay = true;
int32_t class_choice = -1;

// Columns: name, prompt, value, show routine, edit routine.
const OptionRow option_table[kOptionCount] = {
    {"terse", "Terse output: ", &opt_terse, print_bool_option, edit_bool_option},
    {"flush", "Flush typeahead during battle: ", &opt_flush, print_bool_option, edit_bool_option},
    {"jump", "Show position only at end of run: ", &opt_jump, print_bool_option, edit_bool_option},
    {"step", "Do inventories one line at a time: ", &opt_step, print_bool_option, edit_bool_option},
    {"askme", "Ask me about unidentified things: ", &opt_askme, print_bool_option,
     edit_bool_option},
    {"pickup", "Pick things up automatically: ", &opt_pickup, print_bool_option, edit_bool_option},
    {"overlay", "Overlay menu: ", &opt_overlay, print_bool_option, edit_bool_option},
    {"name", "Name: ", player_name, print_string_option, edit_string_option},
    {"file", "Save file: ", save_path, print_string_option, edit_string_option},
    {"score", "Score file: ", score_path, print_string_option, edit_score_option},
    {"class", "Character class: ", &class_choice, print_class_option, show_class_option},
    {"quest", "Quest item: ", &quest_relic, print_quest_option, show_quest_option},
};

// The show routine doubles as the row's type tag: the parser casts value to bool * on the strength
// of it, so a row with print_bool_option must point at a bool.
static bool is_switch(const OptionRow &row) { return row.show_routine == print_bool_option; }

// True when the `len` letters at `word` begin `name`.
static bool is_prefix(const char *word, size_t len, const char *name) {
  // The name may be longer than the word, so abbreviations match: "over" finds "overlay".
  return strncmp(word, name, len) == 0;
}

bool check_option_change(const OptionRow *row) {
  if (!named_game) return true;
  return strcmp(row->name, "name") != 0 && strcmp(row->name, "file") != 0 &&
         strcmp(row->name, "score") != 0;
}

// Applies the value of a text row, already in printable form.
static void apply_text_option(const OptionRow &row, char *value) {
  // Rows are told apart by the address they point at, not by their name.
  if (row.value == &class_choice) {
    size_t len = strlen(value);
    // An empty value names no class.
    if (class_choice != -1 || len == 0) return;
    // Just the first letter is folded to lower case; the rest must match the table's spelling. The
    // first class whose name begins with the value wins, and a value that fits none leaves
    // class_choice at -1.
    value[0] = static_cast<char>(tolower(static_cast<unsigned char>(value[0])));
    for (int i = 0; i < kHeroClasses; i++) {
      if (strncmp(class_kind_table[i].class_name, value, len) == 0) {
        class_choice = i;
        return;
      }
    }
    return;
  }
  if (row.value == &quest_relic) return;  // the quest is never chosen
  if (!check_option_change(&row)) return;
  snprintf(static_cast<char *>(row.value), kOptionTextSize, "%s", value);
}

void parse_option_string(const char *text) {
  const char *p = text;
  while (*p != '\0') {
    const char *word = p;
    while (isalpha(static_cast<unsigned char>(*p))) p++;
    size_t wlen = static_cast<size_t>(p - word);
    // The first matching row wins, so table order settles short words: "s" means step, not score,
    // and "f" means flush, not file.
    for (const OptionRow &row : option_table) {
      if (is_prefix(word, wlen, row.name)) {
        if (is_switch(row)) {
          *static_cast<bool *>(row.value) = true;
          break;
        }
        // The value follows one separator and any further "=".
        if (*p != '\0') p++;
        while (*p == '=') p++;
        const char *start = p;
        while (*p != '\0' && *p != ',') p++;
        size_t vlen = static_cast<size_t>(p - start);
        // Has room for a home folder of up to kOptionTextSize characters with more text behind it.
        char raw[2 * kOptionTextSize];
        size_t rlen = 0;
        // A leading "~" stands for home_folder. The slashes after it are dropped and none is put
        // back, so "~/a" becomes the folder's text followed directly by "a".
        if (vlen > 0 && *start == '~') {
          start++;
          vlen--;
          while (vlen > 0 && *start == '/') {
            start++;
            vlen--;
          }
          size_t hlen = strnlen(home_folder, kOptionTextSize);
          memcpy(raw, home_folder, hlen);
          rlen = hlen;
        }
        // Clips the value to what is left, keeping a byte for the terminator: after a folder of 20
        // characters, 512 - 1 - 20 = 491 remain.
        if (vlen > sizeof raw - 1 - rlen) vlen = sizeof raw - 1 - rlen;
        memcpy(raw + rlen, start, vlen);
        rlen += vlen;
        raw[rlen] = '\0';
        char value[kOptionTextSize];
        platform::copy_printable_text(value, kOptionTextSize, raw, rlen);
        apply_text_option(row, value);
        break;
      }
      // "no" before a switch name turns it off, as in "nojump". The plain match is tried first on
      // each row.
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
  edit_option_rows(win, option_table, kOptionCount, [] { beep(); });
  mvwaddstr(win, screen_lines - 1, 0, "--Press space to continue--");
  wrefresh(win);
  await_key_press(' ');
  // The option screen covered the map, so the next refresh of view_window must repaint everything.
  clearok(view_window, TRUE);
  touchwin(view_window);
  took_time = false;
}

// Shows the work text from the start of the edit and clears what follows.
static void redraw_work_text(WINDOW *win, int oy, int ox, const char *work, int len) {
  wmove(win, oy, ox);
  for (int i = 0; i < len; i++) waddstr(win, unctrl(static_cast<unsigned char>(work[i])));
  wclrtoeol(win);
  wrefresh(win);
}

// Collects the typing in work and touches buffer only at the end, which is how the old text
// survives when nothing was typed. Returns kEditDone, kEditCancel for Escape or Ctrl-G, or
// kEditBack.
int edit_text_line(char *buffer, WINDOW *win) {
  constexpr int work_size = kOptionTextSize - 1;
  char work[work_size + 1];
  int len = 0;
  int oy, ox;
  getyx(win, oy, ox);
  wrefresh(win);
  int result = kEditDone;
  for (;;) {
    int c = read_command_key(win);
    if (c == '\n' || c == '\r') break;
    if (c == 27 || c == 7) {
      result = kEditCancel;
      break;
    }
    if (c == erasechar() || c == 8 || c == 127) {
      if (len > 0) len--;
    } else if (c == killchar()) {
      len = 0;
    } else if (len == 0 && c == '-' && win == overlay_window) {
      result = kEditBack;
      break;
    } else if (len == 0 && c == '~') {
      size_t hlen = strnlen(home_folder, work_size);
      memcpy(work, home_folder, hlen);
      len = static_cast<int>(hlen);
    } else {
      // The key is stored raw; redraw_work_text shows control characters through unctrl, and the
      // final copy makes the text printable.
      work[len++] = static_cast<char>(c);
    }
    redraw_work_text(win, oy, ox, work, len);
    // A full line ends the edit as Enter would. Stopping at 255 characters also keeps the store
    // above inside work.
    if (len >= work_size) break;
  }
  if (len > 0) platform::copy_printable_text(buffer, kOptionTextSize, work, static_cast<size_t>(len));
  wmove(win, oy, ox);
  waddstr(win, buffer);
  waddch(win, '\n');
  wrefresh(win);
  // Tells the message line how far the typed text has moved its column.
  if (win == message_window) msg_col += len;
  return result;
}

void print_class_option(void *value, WINDOW *win) {
  int32_t c = *static_cast<int32_t *>(value);
  // The range test keeps -1, no class chosen yet, from indexing the table.
  waddstr(win, c >= 0 && c < kHeroClasses ? class_kind_table[c].class_name : "??");
}

void print_quest_option(void *value, WINDOW *win) {
  int32_t r = *static_cast<int32_t *>(value);
  waddstr(win, relic_kind_name(r));
}

int show_class_option(void *value, WINDOW *win) {
  print_class_option(value, win);
  return wait_fixed_option(value, win);
}

void open_score_path() {
  // A negative score_fd means that no score file is open.
  if (score_fd >= 0) close(score_fd);
  score_file_state = platform::open_score_file(score_path, 0666, true, &score_fd);
}

int edit_score_option(void *value, WINDOW *win) {
  if (named_game) return edit_string_option(value, win);
  char old[kOptionTextSize];
  // Keeps the old path, since the editor writes over score_path in place and the file is reopened
  // just when the text differs.
  memcpy(old, score_path, sizeof old);
  int result = edit_text_line(score_path, win);
  if (result == kEditDone && strcmp(old, score_path) != 0) open_score_path();
  return result;
}
