// The option flags and table, the option string parser, the options screen,
// and the line editor of prompts; printable copies of outside texts.
#include <files.h>
#include <keys.h>
#include <messages.h>
#include <options.h>
#include <records.h>
#include <text.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstring>

// Holds the player's options and the ways to change them, all driven by option_table. Each row
// ties a name to a variable and to its show and edit functions, so the parser and the options
// screen work through the same pointers and write straight into the variables. Text from an option
// string goes through copy_printable_span, and typed text is filtered in the same way by
// edit_text_line. Both cut a value to the size of its field.
uint8_t terse;
uint8_t flush_typeahead;
uint8_t jump;
uint8_t step;
uint8_t askme = 1;
uint8_t passgo;

namespace {

constexpr int kCtrlG = 7;
constexpr int kHintColumns = 10;
constexpr int kDelete = 127;
// Room for a home folder, kTypedLimit typed characters and a terminator, so a "~" never uses up
// the typing allowance.
constexpr size_t kWorkSize = kHomeFolderSize + kTypedLimit + 1;

int edit_text_option(const OptionRow &row, WINDOW *win) {
  return edit_text_line(static_cast<char *>(row.value), row.size, win);
}

bool is_flag(const OptionRow &row) { return row.size == 0; }

// A named game neither parses, shows nor edits its name and save file.
bool option_in_use(const OptionRow &row) {
  // The test compares the addresses of the variables, not the option names, so it holds if a row
  // is renamed or moved.
  return !(named_game && (row.value == player_name || row.value == save_path));
}

bool is_enter(int key) { return key == '\n' || key == '\r'; }

// Puts the home folder and a "/" at the start of a field, cut to fit; the
// length written.
size_t put_home_folder(char *destination, size_t size) {
  copy_bounded(destination, size, home_folder);
  size_t used = strlen(destination);
  // The slash goes in only if the terminator still fits. With size 5 and the folder "/abc" there
  // is no slash and the result is 4, which leaves the caller one byte for the terminator.
  if (used + 1 < size) {
    destination[used++] = '/';
    destination[used] = '\0';
  }
  return used;
}

}  // namespace

// name, prompt, value, size, show, edit
const OptionRow option_table[kOptionCount] = {
    {"terse", "Terse output: ", &terse, 0, print_bool_option, edit_bool_option},
    {"flush", "Flush typeahead during battle: ", &flush_typeahead, 0, print_bool_option,
     edit_bool_option},
    {"jump", "Show position only at end of run: ", &jump, 0, print_bool_option, edit_bool_option},
    {"step", "Do inventories one line at a time: ", &step, 0, print_bool_option,
     edit_bool_option},
    {"askme", "Ask me about unidentified things: ", &askme, 0, print_bool_option,
     edit_bool_option},
    {"passgo", "Follow turnings in passageways: ", &passgo, 0, print_bool_option,
     edit_bool_option},
    {"name", "Name: ", player_name, sizeof player_name, print_string_option, edit_text_option},
    {"fruit", "Fruit: ", fruit_name, sizeof fruit_name, print_string_option, edit_text_option},
    {"file", "Save file: ", save_path, sizeof save_path, print_string_option, edit_text_option},
};

// Stops at the length, at a terminator, at kTypedLimit kept characters or when only the terminator
// still fits. Dropped characters do not count towards the limit. A size of 0 writes nothing at
// all.
void copy_printable_span(char *destination, size_t size, const char *source, size_t length) {
  if (size == 0) return;
  size_t used = 0;
  for (size_t i = 0; i < length && source[i] != '\0' && used < kTypedLimit && used + 1 < size;
       i++) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    if (isprint(c) || c == ' ') destination[used++] = static_cast<char>(c);
  }
  destination[used] = '\0';
}

void copy_printable_text(char *destination, const char *source, size_t size) {
  copy_printable_span(destination, size, source, strlen(source));
}

// Splits the text into words of letters and gives each to the first row it matches; the text after
// a text option's name, up to a comma, is its value. Words that match no row are passed over.
void parse_option_string(const char *text) {
  if (text == nullptr) return;
  const char *p = text;
  while (*p != '\0') {
    const char *word = p;
    while (isalpha(static_cast<unsigned char>(*p))) p++;
    size_t length = static_cast<size_t>(p - word);
    for (const OptionRow &row : option_table) {
      if (!option_in_use(row)) continue;
      size_t name_length = strlen(row.name);
      // A word may be any leading part of a name, and table order settles ties: "f" means flush,
      // while fruit needs at least "fr". Reordering the table changes what short forms mean.
      bool direct = length <= name_length && strncmp(row.name, word, length) == 0;
      // Only flags can be negated: "nostep" is compared from its third letter with "step" and
      // stores 0.
      bool negated = !direct && is_flag(row) && length >= 2 && word[0] == 'n' &&
                     word[1] == 'o' && length - 2 <= name_length &&
                     strncmp(row.name, word + 2, length - 2) == 0;
      if (!direct && !negated) continue;
      if (is_flag(row)) {
        *static_cast<uint8_t *>(row.value) = direct ? 1 : 0;
        break;
      }
      // The character after the word separates the value, whatever it is.
      const char *value = *p != '\0' ? p + 1 : p;
      while (*value == '=') value++;
      char *field = static_cast<char *>(row.value);
      size_t prefix = 0;
      if (*value == '~') {
        value++;
        while (*value == '/') value++;
        // The folder is written first and the rest of the value goes behind it. With the folder
        // "/home/u", "file=~/game" gives a prefix of 8 and the field "/home/u/game".
        prefix = put_home_folder(field, row.size);
      }
      const char *end = value;
      if (*end != '\0') end++;
      while (*end != '\0' && *end != ',') end++;
      // The prefix is always less than the row's size, so this subtraction cannot wrap and there
      // is room for the terminator.
      copy_printable_span(field + prefix, row.size - prefix, value,
                          static_cast<size_t>(end - value));
      p = end;
      break;
    }
    while (*p != '\0' && !isalpha(static_cast<unsigned char>(*p))) p++;
  }
}

void print_bool_option(const OptionRow &row, WINDOW *win) {
  waddstr(win, *static_cast<const uint8_t *>(row.value) ? "True" : "False");
}

void print_string_option(const OptionRow &row, WINDOW *win) {
  waddstr(win, static_cast<const char *>(row.value));
}

int edit_bool_option(const OptionRow &row, WINDOW *win) {
  uint8_t *flag = static_cast<uint8_t *>(row.value);
  int y, x;
  getyx(win, y, x);
  print_bool_option(row, win);
  for (;;) {
    // The hint below moves the cursor, so each pass puts it back on the value before reading a
    // key.
    wmove(win, y, x);
    int key = read_key_or_quit(win);
    if (key == kEscape || key == kCtrlG) return 1;
    if (key == '-') return 2;
    if (key == 't' || key == 'T') {
      *flag = 1;
    } else if (key == 'f' || key == 'F') {
      *flag = 0;
    } else if (!is_enter(key)) {
      mvwaddstr(win, y, x + kHintColumns, "(T or F)");
      continue;
    }
    break;
  }
  wmove(win, y, x);
  // Clears the hint and the tail of a longer old value, such as the last letter of "False" under
  // "True".
  wclrtoeol(win);
  print_bool_option(row, win);
  waddch(win, '\n');
  return 0;
}

int edit_text_line(char *buffer, size_t size, WINDOW *win) {
  int y, x;
  getyx(win, y, x);
  char work[kWorkSize];
  size_t length = 0;
  // It never exceeds length: erasing lowers both until typed reaches 0, after which only
  // characters of the home folder are left.
  size_t typed = 0;  // characters typed, the home folder not counted
  int result = 0;
  for (;;) {
    wrefresh(win);
    int key = read_key_or_quit(win);
    if (is_enter(key)) break;
    if (key == kEscape) {
      result = 1;
      break;
    }
    if (key == erasechar() || key == '\b' || key == kDelete) {
      if (length > 0) {
        length--;
        if (typed > 0) typed--;
        // A control character from the home folder is drawn by unctrl as two columns, so the
        // cursor must go back by the drawn width, not by one.
        int width = static_cast<int>(strlen(unctrl(static_cast<chtype>(work[length]))));
        int cy, cx;
        getyx(win, cy, cx);
        wmove(win, cy, cx >= width ? cx - width : 0);
        wclrtoeol(win);
      }
      continue;
    }
    if (key == killchar()) {
      length = typed = 0;
      wmove(win, y, x);
      wclrtoeol(win);
      continue;
    }
    // Only an empty line in a window treats "-" as a command; on stdscr, or after other
    // characters, it is ordinary text.
    if (length == 0 && key == '-' && win != stdscr) {
      result = 2;
      break;
    }
    if (length == 0 && key == '~') {
      copy_bounded(work, kHomeFolderSize, home_folder);
      length = strlen(work);
      waddstr(win, work);
      continue;
    }
    if (typed >= kTypedLimit || length + 1 >= sizeof work || !(isprint(key) || key == ' ')) {
      beep();
      continue;
    }
    work[length++] = static_cast<char>(key);
    typed++;
    waddstr(win, unctrl(static_cast<chtype>(key)));
  }
  // An empty line leaves the buffer as it was, so Return alone keeps the old value.
  if (length > 0) {
    // Printable characters only; the home folder and 50 typed characters fit
    // the work buffer, the field takes what fits.
    size_t out = 0;
    for (size_t i = 0; i < length && out + 1 < size; i++) {
      unsigned char c = static_cast<unsigned char>(work[i]);
      if (isprint(c) || c == ' ') buffer[out++] = static_cast<char>(c);
    }
    if (size > 0) buffer[out] = '\0';
  }
  wmove(win, y, x);
  wclrtoeol(win);
  // Shows the buffer rather than the typed line, so the player sees what the field really took or
  // the old value that was kept.
  waddstr(win, buffer);
  waddch(win, '\n');
  wrefresh(win);
  if (win == stdscr) message_position += static_cast<int32_t>(typed);
  return result;
}

// The first pass draws every row in use with its value, the second edits them from the top. Both
// must skip the same rows, or the cursor would land on the wrong line. A nonzero result from an
// editor ends the second pass, and values accepted before it stay, since they were stored at once.
void show_options_screen() {
  open_help_window();
  werase(help_window);
  int line = 0;
  for (const OptionRow &row : option_table) {
    if (!option_in_use(row)) continue;
    wmove(help_window, line++, 0);
    waddstr(help_window, row.prompt);
    row.show(row, help_window);
  }
  line = 0;
  for (const OptionRow &row : option_table) {
    if (!option_in_use(row)) continue;
    wmove(help_window, line++, 0);
    waddstr(help_window, row.prompt);
    if (row.edit(row, help_window) != 0) break;
  }
  show_help_window_page();
  after = 0;
}
