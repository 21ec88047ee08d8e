// Help, identifying a map character, the up stairs, calling an item kind and
// the shell escape.
#include <commands.h>
#include <curses.h>
#include <endings.h>
#include <items.h>
#include <keys.h>
#include <levels.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <platform/platform.h>
#include <text.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// key, text
const HelpRow help_table[] = {
    {'?', "\tprints help"},
    {'/', "\tidentify object"},
    {'h', "\tleft"},
    {'j', "\tdown"},
    {'k', "\tup"},
    {'l', "\tright"},
    {'y', "\tup & left"},
    {'u', "\tup & right"},
    {'b', "\tdown & left"},
    {'n', "\tdown & right"},
    {'H', "\trun left"},
    {'J', "\trun down"},
    {'K', "\trun up"},
    {'L', "\trun right"},
    {'Y', "\trun up & left"},
    {'U', "\trun up & right"},
    {'B', "\trun down & left"},
    {'N', "\trun down & right"},
    {'t', "<dir>\tthrow something"},
    {'f', "<dir>\tforward until find something"},
    {'z', "<dir>\tzap a wand in a direction"},
    {'^', "<dir>\tidentify trap type"},
    {'s', "\tsearch for trap/secret door"},
    {'>', "\tgo down a staircase"},
    {'<', "\tgo up a staircase"},
    {'.', "\trest for a while"},
    {'i', "\tinventory"},
    {'I', "\tinventory single item"},
    {'q', "\tquaff potion"},
    {'r', "\tread paper"},
    {'e', "\teat food"},
    {'w', "\twield a weapon"},
    {'W', "\twear armor"},
    {'T', "\ttake armor off"},
    {'P', "\tput on ring"},
    {'R', "\tremove ring"},
    {'d', "\tdrop object"},
    {'c', "\tcall object"},
    {'D', "\trecall what's been discovered"},
    {'o', "\texamine/set options"},
    {ctrl_key('L'), "\tredraw screen"},
    {ctrl_key('R'), "\trepeat last message"},
    {kEscape, "\tcancel command"},
    {'!', "\tshell escape"},
    {'S', "\tsave game"},
    {'Q', "\tquit"},
    {0, nullptr},
};

namespace {

// The whole table on the help window in two columns; a screen too short for
// 23 rows a column takes more than one page.
void show_all_help() {
  // The row with key 0 ends the table, so the count leaves it out and a new row must go before it.
  int rows = 0;
  while (help_table[rows].key != 0) rows++;
  open_help_window();
  platform::show_help_pages(help_window, help_table, rows, game_lines, game_cols, wait_for_space);
  move(0, 0);
  clrtoeol();
  touchwin(stdscr);
  // The help pages have covered the map, so the next refresh repaints the whole terminal and not
  // just the cells curses thinks have changed.
  clearok(curscr, TRUE);
  refresh();
}

// Map characters and what they are.
struct MapCharName {
  char shown;
  const char *name;
};
// Capital letters are not listed, because identify_map_char sends them to monster_kind_name. Each
// character appears once; the search does not stop at a match, so of two equal rows the later one
// would win.
constexpr MapCharName kMapCharNames[] = {
    {'-', "wall of a room"},
    {'|', "wall of a room"},
    {'*', "gold"},
    {'%', "a staircase"},
    {'+', "door"},
    {'.', "room floor"},
    {'@', "you"},
    {'#', "passage"},
    {'^', "trap"},
    {'!', "potion"},
    {'?', "scroll"},
    {':', "food"},
    {')', "weapon"},
    {' ', "solid rock"},
    {']', "armor"},
    {',', "the Amulet of Zalvek"},
    {'=', "ring"},
    {'/', "wand or staff"},
};

}  // namespace

void show_help() {
  show_message("character you want help for (* for all): ");
  int key = read_key_or_quit(stdscr);
  // The prompt is answered, so the line counts as free and the reply replaces it without waiting
  // for "--More--".
  message_position = 0;
  if (key == '*') {
    show_all_help();
    return;
  }
  move(0, 0);
  for (const HelpRow *row = help_table; row->key != 0; row++) {
    if (row->key == key) {
      show_message("%s%s", platform::printable_key(key), row->text);
      return;
    }
  }
  show_message("unknown character '%s'", platform::printable_key(key));
}

void identify_map_char() {
  show_message("what do you want identified? ");
  int key = read_key_or_quit(stdscr);
  message_position = 0;
  // Escape answers with an empty message, which removes the prompt from the line.
  if (key == kEscape) {
    show_message("");
    return;
  }
  const char *name = "unknown character";
  if (isupper(key)) {
    name = monster_kind_name(key);
  } else {
    for (const MapCharName &row : kMapCharNames)
      if (row.shown == key) name = row.name;
  }
  show_message("'%s': %s", platform::printable_key(key), name);
}

void ascend_stairs() {
  if (map_chars[square_index(hero.c.pos.x, hero.c.pos.y)] != '%') {
    show_message("I see no way up");
    return;
  }
  if (!has_amulet) {
    show_message("your way is magically blocked");
    return;
  }
  // The comparison uses the depth before the step. From depth 5 the level built is 4; from depth 1
  // the victory screen ends the program and build_level is not reached.
  if (depth-- == 1) show_victory_screen();
  build_level();
  show_message("you feel a wrenching sensation in your gut");
}

// The name belongs to the kind and not to the single item, so it is stored in the shared
// KindKnowledge record. An item without such a record, or of a kind already identified, is turned
// away before the prompt.
void name_item_kind() {
  EntityRec *item = choose_pack_item("call", 0);
  if (item == nullptr) return;
  KindKnowledge *knowledge = knowledge_of(*item);
  if (knowledge == nullptr) {
    show_message("you can't call that anything");
    return;
  }
  // The player's own earlier name goes before the disguise, and with neither an empty text is
  // offered. `offered` may point into knowledge->called, so it must not be used once that is
  // freed.
  const char *offered = knowledge->called != nullptr ? knowledge->called : knowledge->disguise;
  if (offered == nullptr) offered = "";
  if (knowledge->known) {
    show_message("that has already been identified");
    return;
  }
  if (!terse) append_message("Was ");
  show_message("called \"%s\"", offered);
  show_message(terse ? "call it: " : "what do you want to call it? ");
  // The old name is put in the buffer as the starting text for the line editor.
  copy_bounded(prompt_buffer, sizeof prompt_buffer, offered);
  // A nonzero result leaves the earlier name as it was.
  if (edit_text_line(prompt_buffer, sizeof prompt_buffer, stdscr) != 0) return;
  // The copy is made before the old name is freed, so a failed allocation loses nothing. The
  // record owns the new string, and the next renaming frees it.
  char *called = strdup(prompt_buffer);
  if (called == nullptr) return;
  free(knowledge->called);
  knowledge->called = called;
}

void escape_to_shell() {
  move(game_lines - 1, 0);
  refresh();
  // Curses has to give the terminal back before the shell starts, and the newlines are flushed so
  // that they appear ahead of the shell's own output.
  endwin();
  printf("\n\n");
  fflush(stdout);
  // Stays set for just the time the shell has the terminal.
  in_shell = 1;
  after = 0;
  platform::spawn_shell();
  // The input modes the game reads keys with are set again after the shell, before any further key
  // is read.
  noecho();
  nonl();
  raw();
  in_shell = 0;
  // The shell has written over the screen without curses knowing, so the next refresh must redraw
  // everything.
  clearok(curscr, TRUE);
  touchwin(stdscr);
}
