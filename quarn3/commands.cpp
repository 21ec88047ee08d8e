// The quit prompt and the small commands: help, identify, the stairs up, the
// shell escape and calling an item kind.
#include <commands.h>
#include <endings.h>
#include <files.h>
#include <help_table.h>
#include <item_kinds.h>
#include <keys.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <platform/platform.h>
#include <quit_prompt.h>
#include <records.h>
#include <scores.h>
#include <squares.h>
#include <status.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// These small commands each prompt on the message line, read one key or a line of text, and then
// act on it. The help and shell commands borrow the help window and afterwards redraw the hero's
// view, because their output covered it. The quit prompt can come up in the middle of other work,
// so it puts back the cursor and the half-built message when the answer is no. Naming an item goes
// through the name, guess and known slots that the kind tables hand out, so a name given here
// applies to the whole kind.
struct CharName {
  int glyph;
  const char *name;
};
// screen character, what it is
constexpr CharName kCharNames[] = {
    {' ', "solid rock"},     {'!', "potion"},
    {'#', "passage"},        {'%', "passage leading down"},
    {')', "weapon"},         {'*', "gold"},
    {'+', "door"},           {',', "The Amulet of Zalvek"},
    {'-', "wall of a room"}, {'|', "wall of a room"},
    {'.', "room floor"},     {'/', "wand or staff"},
    {':', "food"},           {'=', "ring"},
    {'?', "scroll"},         {'@', "you"},
    {']', "armor"},          {'^', "trap"},
};

// Curses is shut down before the log line and the score list, so what they print goes to a plain
// terminal. The last call does not return, which is what lets confirm_quit carry on below it for
// any answer but y.
[[noreturn]] void quit_game() {
  clear();
  move(LINES - 1, 0);
  refresh();
  endwin();
  write_log_line(kEndQuit, 0);
  update_top_ten(purse, kEndQuit, 0);
  press_return_to_exit();
}

void wait_for_space(WINDOW *win) { await_key_press(win, ' '); }

// Every help row, on as many pages as the window needs.
void show_all_help() {
  open_help_window();
  platform::show_help_pages(help_window, help_table, kHelpRows, getmaxy(help_window),
                            getmaxx(help_window), wait_for_space);
  // The help window is blanked after the last page, and then the message line, status line and map
  // are drawn again, since the pages covered all three.
  wclear(help_window);
  wrefresh(help_window);
  show_message("");
  draw_status_line();
  redraw_hero_view();
}

}  // namespace

void confirm_quit(int signal) {
  // A call with a nonzero signal number starts the message line afresh, whatever was standing on
  // it.
  if (signal != 0) message_column = 0;
  int old_y, old_x;
  getyx(hero_view, old_y, old_x);
  // A message being built waits while the prompt has the line.
  char building[kMessageBufferSize];
  // The text and its end position are saved as a pair and restored as a pair at the bottom.
  // Restoring one alone would leave an end that doesn't match the text.
  memcpy(building, message_buffer, sizeof building);
  int32_t building_end = message_end;
  message_buffer[0] = '\0';
  message_end = 0;
  show_message("Really quit?");
  wrefresh(hero_view);
  // The earlier value is kept rather than assumed false, so a prompt that comes up inside another
  // leaves the outer one's flag set.
  bool asked_before = quit_asked;
  quit_asked = true;
  int answer = read_key_or_quit(hero_view);
  quit_asked = asked_before;
  if (answer == 'y') quit_game();
  show_message("");
  draw_status_line();
  wmove(hero_view, old_y, old_x);
  wrefresh(hero_view);
  message_column = 0;
  // Declining also drops any repeat count still running.
  count = 0;
  memcpy(message_buffer, building, sizeof message_buffer);
  message_end = building_end;
}

void show_help() {
  show_message("Character you want help for (* for all): ");
  int key = read_key_or_quit(hero_view);
  message_column = 0;
  if (key == '*') {
    show_all_help();
    return;
  }
  // The closing row with key 0 ends the search, so a key without a row falls through to the
  // unknown message.
  for (const HelpRow *row = help_table; row->key != 0; row++) {
    if (row->key == key) {
      show_message("%s%s", platform::printable_key(key), row->text);
      return;
    }
  }
  show_message("Unknown character '%s'", platform::printable_key(key));
}

void identify_map_char() {
  show_message("What do you want identified? ");
  int key = read_key_or_quit(hero_view);
  message_column = 0;
  if (key == kEscape) {
    show_message("");
    return;
  }
  const char *name = "unknown character";
  if (isupper(key)) {
    // Capitals index the monster table directly: A is row 0 and K is row 10, so that table has to
    // stay in letter order.
    name = monster_kind_table[key - 'A'].name;
  } else {
    for (const CharName &row : kCharNames)
      if (row.glyph == key) name = row.name;
  }
  show_message("'%s' : %s", platform::printable_key(key), name);
}

void ascend_stairs() {
  if (char_at(hero.pos.y, hero.pos.x) == '%' && has_amulet()) {
    // The depth drops before the level is built, so build_level sees the new one: from 5 it builds
    // level 4. At depth 1 the victory screen takes over and does not return.
    if (depth-- == 1) show_victory_screen();
    build_level();
    show_message("You feel a wrenching sensation in your gut.");
  } else {
    show_message("I see no way up.");
  }
}

void escape_to_shell() {
  open_help_window();
  wclear(help_window);
  wmove(help_window, getmaxy(help_window) - 1, 0);
  wrefresh(help_window);
  // Curses gives up the terminal before the shell starts, and in_shell stays set until the key
  // modes are back.
  endwin();
  in_shell = true;
  fflush(stdout);
  platform::spawn_shell();
  printf("\n[Press return to continue]");
  fflush(stdout);
  noecho();
  cbreak();
  in_shell = false;
  await_key_press(hero_view, '\n');
  redraw_hero_view();
  wrefresh(hero_view);
}

void name_item_kind() {
  ListNode *node = choose_pack_item("call", 0);
  if (node == nullptr) return;
  const auto *item = static_cast<const ItemRec *>(node->data);
  KindNames names{};
  // Classes without looks, such as food, weapons and armour, are refused here, and names is filled
  // only on success.
  if (!kind_names_of(item->cls, item->kind, &names)) {
    show_message("You can't call that anything");
    return;
  }
  if (*names.known) {
    show_message("That has already been identified");
    return;
  }
  const char *current = *names.guess != nullptr ? *names.guess : names.look;
  // The two halves join into one message: "Was c" and "alled" give "Was called", and the terse
  // form gives "Called".
  append_message("%s", terse ? "C" : "Was c");
  show_message("alled \"%s\"", current);
  show_message("%s", terse ? "Call it: " : "What do you want to call it? ");
  char edited[kNameSize];
  // The edit starts from the present name, cut to 79 characters if longer. A result of 1 from the
  // editor leaves the old name as it was.
  snprintf(edited, sizeof edited, "%s", current);
  if (edit_text_line(edited, sizeof edited, hero_view) == 1) return;
  char *copy = strdup(edited);
  if (copy == nullptr) exit_out_of_memory();
  // The copy is made before the old guess is freed, so running out of memory doesn't leave a
  // dangling slot. The slot owns its string, and freeing a null one does nothing.
  free(*names.guess);
  *names.guess = copy;
}
