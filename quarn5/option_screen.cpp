// The "o" command: the option table and its show and edit routines, and the
// options text parser.
#include <files.h>
#include <keys.h>
#include <look_around.h>
#include <messages.h>
#include <option_screen.h>
#include <options.h>
#include <quit_prompt.h>
#include <surroundings.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstring>

// Shows and changes the game's options, from the keyboard or from an options text. Both ways run
// over option_table, whose rows tie a name to the address of a global and to the routines that
// print and edit it. The screen prints all rows first and then edits them from the top, while
// parse_option_string matches words against the row names and stores the values itself. The
// table's order matters to both: it is the order on the screen, and an abbreviated word goes to
// the first row it fits.
const char *const inventory_style_names[3] = {"Overwrite", "Slow", "Clear"};

// Adapts edit_text_line to the untyped value pointer that the table's edit column requires.
static int edit_text_option(void *value, WINDOW *win) {
  return edit_text_line(static_cast<char *>(value), win);
}

// Columns: name, prompt, value, show routine, edit routine.
const OptionRow option_table[kOptionCount] = {
    {"terse", "Terse output", &terse, print_bool_option, edit_bool_option},
    {"flush", "Flush typeahead during battle", &fight_flush, print_bool_option, edit_bool_option},
    {"jump", "Show position only at end of run", &jump, print_bool_option, edit_bool_option},
    {"seefloor", "Show the lamp-illuminated floor", &see_floor, print_bool_option,
     edit_seefloor_option},
    {"passgo", "Follow turnings in passageways", &pass_go, print_bool_option, edit_bool_option},
    {"tombstone", "Print out tombstone when killed", &tombstone, print_bool_option,
     edit_bool_option},
    {"inven", "Inventory style", &inventory_style, print_inven_option, edit_inven_option},
    {"name", "Name", player_name, print_string_option, edit_text_option},
    {"fruit", "Fruit", fruit, print_string_option, edit_text_option},
    {"file", "Save file", save_path, print_string_option, edit_text_option},
};

namespace {

// A named game neither shows, edits nor parses its name and save file.
bool option_in_use(const OptionRow &row) {
  // Rows are recognised by the address of their value, so renaming an option does not affect this
  // test.
  return !(named_game && (row.value == player_name || row.value == save_path));
}

// The print routine marks a row as an int switch. That includes "seefloor", which has its own edit
// routine; a new switch must use print_bool_option or the parser will treat its value as a text
// buffer.
bool is_switch(const OptionRow &row) { return row.show == print_bool_option; }

// A style outside 0..2 is shown as style 0, which keeps the index inside inventory_style_names.
int style_index(int style) { return style >= 0 && style <= 2 ? style : 0; }

// A key for the option screen; the interrupt key runs the quit prompt and
// counts as escape.
int read_option_key(WINDOW *win) {
  int key = read_game_key(win);
  if (key == kInterruptKey) {
    confirm_quit(0);
    return kEscape;
  }
  return key;
}

// Ends without a newline, leaving the cursor where the value belongs. The edit routines take that
// cursor position as the start of their field.
void write_option_start(const OptionRow &row, WINDOW *win) {
  wprintw(win, "%s (\"%s\"): ", row.prompt, row.name);
}

// Stores a text option's value: the home folder when `home` is set, then the
// printable characters of the value, at most 50; never past the buffer.
void store_text_value(char *destination, bool home, const char *value, size_t length) {
  char typed[kTextOptionSize];
  if (length >= sizeof typed) length = sizeof typed - 1;
  memcpy(typed, value, length);
  typed[length] = '\0';
  size_t prefix = 0;
  if (home) {
    snprintf(destination, kTextOptionSize, "%s", home_folder);
    // Measured after the copy, so a home folder that was cut short counts with its stored length
    // and at least one byte is left for the terminator.
    prefix = strlen(destination);
  }
  copy_printable_text(destination + prefix, typed, kTextOptionSize - prefix);
}

// Any beginning of a style name will do: "s" becomes "S" and selects Slow, style 1. Only the first
// letter is capitalised, so the rest must be in lower case. An empty value fits the first name and
// selects Overwrite, and an unknown word leaves the style as it was.
void set_inventory_style(const char *value, size_t length) {
  char word[16];
  if (length >= sizeof word) return;  // longer than every style name: no match
  memcpy(word, value, length);
  word[length] = '\0';
  if (length > 0) word[0] = static_cast<char>(toupper(static_cast<unsigned char>(word[0])));
  for (int style = 0; style < 3; style++) {
    if (strncmp(inventory_style_names[style], word, length) == 0) {
      inventory_style = style;
      return;
    }
  }
}

}  // namespace

// For "noterse,fruit=mango" the first word matches no name, but without its "no" it matches
// "terse", which is set to 0. The comma is skipped, "fruit" finds its row, and "mango" is stored
// as its value.
void parse_option_string(const char *text) {
  if (text == nullptr) return;
  const char *p = text;
  while (*p != '\0') {
    const char *word = p;
    while (isalpha(static_cast<unsigned char>(*p))) p++;
    size_t length = static_cast<size_t>(p - word);
    for (const OptionRow &row : option_table) {
      if (!option_in_use(row)) continue;
      // Compares only as many letters as were typed, so names may be shortened: "fr" reaches
      // "fruit", but "f" stops at "flush", which comes earlier in the table.
      if (strncmp(row.name, word, length) == 0) {
        if (is_switch(row)) {
          *static_cast<int *>(row.value) = 1;
          break;
        }
        // The value begins after the character that follows the word
        // (normally "="); at the end of the text it is empty.
        const char *value = *p != '\0' ? p + 1 : p;
        while (*value == '=') value++;
        // A leading "~" stands for the home folder. The slashes after it are dropped and no
        // separator is added, so the rest is joined directly to home_folder.
        bool home = *value == '~';
        if (home) {
          value++;
          while (*value == '/') value++;
        }
        const char *end = value;
        if (*end != '\0') end++;
        while (*end != '\0' && *end != ',') end++;
        size_t value_length = static_cast<size_t>(end - value);
        if (row.value == &inventory_style)
          set_inventory_style(value, value_length);
        else
          store_text_value(static_cast<char *>(row.value), home, value, value_length);
        // Continues at the comma or the end of the text, so letters inside a value are not read as
        // option names.
        p = end;
        break;
      }
      if (is_switch(row) && length >= 2 && word[0] == 'n' && word[1] == 'o' &&
          strncmp(row.name, word + 2, length - 2) == 0) {
        *static_cast<int *>(row.value) = 0;
        break;
      }
    }
    while (*p != '\0' && !isalpha(static_cast<unsigned char>(*p))) p++;
  }
}

void print_bool_option(void *value, WINDOW *win) {
  waddstr(win, *static_cast<int *>(value) ? "True" : "False");
}

void print_string_option(void *value, WINDOW *win) { waddstr(win, static_cast<char *>(value)); }

void print_inven_option(void *value, WINDOW *win) {
  waddstr(win, inventory_style_names[style_index(*static_cast<int *>(value))]);
}

// Enter keeps the present value, and escape and "-" leave before anything is stored. Any other key
// brings up the hint and the loop asks again at the same place.
int edit_bool_option(void *value, WINDOW *win) {
  int *flag = static_cast<int *>(value);
  int y, x;
  getyx(win, y, x);
  print_bool_option(flag, win);
  for (;;) {
    wmove(win, y, x);
    int key = read_option_key(win);
    if (is_enter(key)) break;
    if (key == kEscape) return 1;
    if (key == '-') return 2;
    if (key == 't' || key == 'T') {
      *flag = 1;
      break;
    }
    if (key == 'f' || key == 'F') {
      *flag = 0;
      break;
    }
    mvwaddstr(win, y, x + 10, "(T or F)");
  }
  wmove(win, y, x);
  // Printing "True" over "False" would leave an "e" behind; the newline clears the rest of the
  // line, including the hint, and moves on to the next option.
  print_bool_option(flag, win);
  waddch(win, '\n');
  return 0;
}

int edit_seefloor_option(void *value, WINDOW *win) {
  // The old value is needed because the map is redrawn only on a real change. The comparison works
  // because the table passes the address of see_floor as the value.
  int before = see_floor;
  int y, x;
  getyx(win, y, x);
  int result = edit_bool_option(value, win);
  if (result == 1) return 1;
  if (result == 2) {
    // "-" does not end the screen here: the value stays and the next option follows.
    wmove(win, y, x);
    print_bool_option(value, win);
    waddch(win, '\n');
  }
  if (see_floor != before) {
    if (see_floor) {
      look_around(0);
    } else {
      // The option is switched back on while the lit floor is erased and takes its new value only
      // afterwards; keep these three lines in this order.
      see_floor = 1;
      erase_lit_floor(hero.c.pos, hero.c.room);
      see_floor = 0;
    }
  }
  return 0;
}

int edit_inven_option(void *value, WINDOW *win) {
  int *style = static_cast<int *>(value);
  int y, x;
  getyx(win, y, x);
  print_inven_option(style, win);
  for (;;) {
    wmove(win, y, x);
    int key = read_option_key(win);
    if (is_enter(key)) break;
    if (key == kEscape) return 1;
    if (key == '-') return 2;
    int lower = tolower(key);
    if (lower == 'o' || lower == 's' || lower == 'c') {
      *style = lower == 'o' ? 0 : lower == 's' ? 1 : 2;
      break;
    }
    mvwaddstr(win, y, x + 15, "(O, S, or C)");
  }
  wmove(win, y, x);
  wprintw(win, "%s\n", inventory_style_names[style_index(*style)]);
  return 0;
}

// The second pass writes the same line starts over the first, which puts the cursor on each value
// in turn. Both loops must skip the same rows, and each accepted edit must end its line, or the
// prompts no longer line up.
void show_options_screen() {
  open_help_window();
  wclear(help_window);
  for (const OptionRow &row : option_table) {
    if (!option_in_use(row)) continue;
    write_option_start(row, help_window);
    row.show(row.value, help_window);
    waddch(help_window, '\n');
  }
  wmove(help_window, 0, 0);
  for (const OptionRow &row : option_table) {
    if (!option_in_use(row)) continue;
    write_option_start(row, help_window);
    // Escape or "-" ends the editing; options accepted before it keep their new values.
    if (row.edit(row.value, help_window) != 0) break;
  }
  mvwaddstr(help_window, LINES - 1, 0, "--Press space to continue--");
  wrefresh(help_window);
  wait_for_space(help_window);
  // The help window has covered the map, so the next refresh is made to repaint the whole screen.
  clearok(curscr, TRUE);
  touchwin(stdscr);
  after = false;
}
