// The small commands beside the dispatcher: help, identify a screen
// character, climb stairs, name an item kind, show what is in use, the shell
// escape.
#include <commands.h>
#include <curses.h>
#include <endings.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <kinds.h>
#include <levels.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <platform/platform.h>
#include <quit_prompt.h>
#include <squares.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Columns: key, text, shown in the "*" listing.
const HelpRow help_table[] = {
    {'?', "\tprints help", 1},
    {'/', "\tidentify object", 1},
    {'h', "\tleft", 1},
    {'j', "\tdown", 1},
    {'k', "\tup", 1},
    {'l', "\tright", 1},
    {'y', "\tup & left", 1},
    {'u', "\tup & right", 1},
    {'b', "\tdown & left", 1},
    {'n', "\tdown & right", 1},
    {'H', "\trun left", 0},
    {'J', "\trun down", 0},
    {'K', "\trun up", 0},
    {'L', "\trun right", 0},
    {'Y', "\trun up & left", 0},
    {'U', "\trun up & right", 0},
    {'B', "\trun down & left", 0},
    {'N', "\trun down & right", 0},
    {ctrl_key('H'), "\trun left until adjacent", 0},
    {ctrl_key('J'), "\trun down until adjacent", 0},
    {ctrl_key('K'), "\trun up until adjacent", 0},
    {ctrl_key('L'), "\trun right until adjacent", 0},
    {ctrl_key('Y'), "\trun up & left until adjacent", 0},
    {ctrl_key('U'), "\trun up & right until adjacent", 0},
    {ctrl_key('B'), "\trun down & left until adjacent", 0},
    {ctrl_key('N'), "\trun down & right until adjacent", 0},
    {0, "\t<SHIFT><dir>: run that way", 1},
    {0, "\t<CTRL><dir>: run till adjacent", 1},
    {'f', "<dir>\tfight till death or near death", 1},
    {'t', "<dir>\tthrow something", 1},
    {'m', "<dir>\tmove onto without picking up", 1},
    {'z', "<dir>\tzap a wand in a direction", 1},
    {'^', "<dir>\tidentify trap type", 1},
    {'s', "\tsearch for trap/secret door", 1},
    {'>', "\tgo down a staircase", 1},
    {'<', "\tgo up a staircase", 1},
    {'.', "\trest for a turn", 1},
    {',', "\tpick something up", 1},
    {'i', "\tinventory", 1},
    {'I', "\tinventory single item", 1},
    {'q', "\tquaff potion", 1},
    {'r', "\tread scroll", 1},
    {'e', "\teat food", 1},
    {'w', "\twield a weapon", 1},
    {'W', "\twear armor", 1},
    {'T', "\ttake armor off", 1},
    {'P', "\tput on ring", 1},
    {'R', "\tremove ring", 1},
    {'d', "\tdrop object", 1},
    {'c', "\tcall object", 1},
    {'a', "\trepeat last command", 1},
    {')', "\tprint current weapon", 1},
    {']', "\tprint current armor", 1},
    {'=', "\tprint current rings", 1},
    {'@', "\tprint current stats", 1},
    {'D', "\trecall what's been discovered", 1},
    {'o', "\texamine/set options", 1},
    {ctrl_key('R'), "\tredraw screen", 1},
    {ctrl_key('P'), "\trepeat last message", 1},
    {kEscape, "\tcancel command", 1},
    {'S', "\tsave game", 1},
    {'Q', "\tquit", 1},
    {'!', "\tshell escape", 1},
    {'F', "<dir>\tfight till either of you dies", 1},
    {'v', "\tprint version number", 1},
    {0, nullptr, 0},
};

static void show_full_help() {
  int flagged = 0;
  // A null text ends the table, not a zero key: the <SHIFT> and <CTRL> rows also have key 0.
  for (const HelpRow *row = help_table; row->text != nullptr; row++) flagged += row->in_full_list;
  // Rounds up to an even number before halving, so an odd last entry still gets a row: the 49
  // flagged entries need 25 rows. The last screen line is kept for the prompt.
  int rows = (flagged + (flagged % 2)) / 2;
  if (rows > LINES - 1) rows = LINES - 1;
  open_help_window();
  wclear(help_window);
  // One page, the second column at half the screen, rows written whole.
  const platform::HelpColumns columns{rows, COLS / 2, platform::kWholeRows};
  int shown = 0;
  for (const HelpRow *row = help_table; row->text != nullptr && shown < 2 * rows; row++) {
    if (!row->in_full_list) continue;
    // `shown` counts only the rows written, not the table index, so skipped entries leave no gaps
    // in the columns.
    platform::write_help_row(help_window, columns, shown, row->key, row->text);
    shown++;
  }
  platform::write_help_prompt(help_window, LINES - 1);
  wrefresh(help_window);
  wait_for_space(help_window);
  // The help window has covered the screen without stdscr knowing. clearok and touchwin force a
  // full repaint; otherwise curses could find stdscr unchanged and leave the help text standing.
  clearok(stdscr, TRUE);
  clear_message();
  touchwin(stdscr);
  wrefresh(stdscr);
}

void show_help() {
  show_message("character you want help for (* for all): ");
  int key = read_key_or_quit();
  // Zero stands for an empty message line, as in choose_key, so the answer takes the place of the
  // question.
  message_pos = 0;
  if (key == '*') {
    show_full_help();
    return;
  }
  // The listing flag is ignored here, so 'H' can be asked for by name although the "*" page leaves
  // it out.
  for (const HelpRow *row = help_table; row->text != nullptr; row++) {
    if (row->key == key) {
      // The line begins with the key itself, where case matters: 'h' steps left and 'H' runs left.
      // The flag covers this one message only.
      no_capital = true;
      show_message("%s%s", platform::printable_key(key), row->text);
      no_capital = false;
      return;
    }
  }
  show_message("unknown character '%s'", platform::printable_key(key));
}

// Names of the screen characters other than monster letters.
struct GlyphName {
  int glyph;
  const char *name;
};
// Searched from the top until a glyph matches. No glyph appears twice, so the order is free, but
// an item class without a row here is reported as an unknown character.
static const GlyphName kGlyphNames[] = {
    {'|', "wall of a room"},
    {'-', "wall of a room"},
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

void identify_map_char() {
  show_message("what do you want identified? ");
  // Unlike show_help this reads the plain key, so the interrupt key arrives here and must be
  // handled below. A player who declines to quit also leaves the command.
  int key = read_game_key(stdscr);
  message_pos = 0;
  if (key == kInterruptKey) {
    confirm_quit(0);
    clear_message();
    return;
  }
  if (key == kEscape) {
    clear_message();
    return;
  }
  const char *name = "unknown character";
  // Capitals are monster letters and go to the monster table; other keys are looked up among the
  // glyphs and keep "unknown character" when no row fits.
  if (key >= 'A' && key <= 'Z') {
    name = monster_kind_name(key);
  } else {
    for (const GlyphName &row : kGlyphNames) {
      if (row.glyph == key) {
        name = row.name;
        break;
      }
    }
  }
  show_message("'%s': %s", platform::printable_key(key), name);
}

void ascend_stairs() {
  if (has_flag(hero.c.flags, CF_LEVITATING)) {
    show_message("You can't.  You're floating off the ground!");
    return;
  }
  if (cell_at(hero.c.pos).glyph != '%') {
    show_message("I see no way up");
    return;
  }
  // Without the amulet the stairs lead only down.
  if (!amulet) {
    show_message("your way is magically blocked");
    return;
  }
  // The level is lowered before the test: from level 1 it reaches 0 and the victory screen comes,
  // from level 5 it becomes 4 and a level is built for it.
  if (--depth == 0) show_victory_screen();
  build_level();
  show_message("you feel a wrenching sensation in your gut");
}

void name_item_kind() {
  EntityRec *item = choose_pack_item("call", 0);
  if (item == nullptr) return;
  ItemKind *kind = nullptr;
  const char *current = nullptr;  // the player's name for it, if any
  char text[1024];
  // A name for a potion, scroll, ring or wand is stored in its kind and so holds for all items of
  // that kind. Other items carry the name in their own label; food takes none.
  switch (item->o.item_class) {
    case '!':
    case '?':
    case '=':
    case '/':
      kind = find_item_kind(item);
      if (kind == nullptr) return;
      if (kind->known) {
        show_message("that has already been identified");
        return;
      }
      current = kind->called;
      // The line editor starts from the old name or, when there is none, from the kind's
      // appearance.
      snprintf(text, sizeof text, "%s", current != nullptr ? current : kind_appearance(item));
      break;
    case ':':
      show_message("you can't call that anything");
      return;
    default:
      current = item->o.label;
      snprintf(text, sizeof text, "%s", current != nullptr ? current : "");
      break;
  }
  // `current` points into the string that is freed further down, so it may be used only before the
  // new name is stored.
  if (current != nullptr) {
    if (!terse) append_message("Was ");
    show_message("called \"%s\"", current);
  }
  show_message("%s", terse ? "call it: " : "what do you want to call it? ");
  // Only a result of 0 stores the text; otherwise the old name stays.
  if (edit_text_line(text, stdscr) == 0) {
    // The copy is made before the old name is freed, so a failed strdup loses nothing. The kind or
    // the item owns its name, which must therefore come from malloc or strdup; freeing a null one
    // does nothing.
    char *copy = strdup(text);
    if (copy != nullptr) {
      if (kind != nullptr) {
        free(kind->called);
        kind->called = copy;
      } else {
        free(item->o.label);
        item->o.label = copy;
      }
    }
  }
  clear_message();
}

void show_current_item(EntityRec *item, const char *verb, const char *where) {
  after = false;
  if (item != nullptr) {
    if (!terse) append_message("you are %s (", verb);
    // The sentence already says how the item is used, so the note is turned off for this
    // description and must be turned on again for later ones.
    show_in_use_note = false;
    append_message("%c) %s", item->o.pack_letter, describe_item(item, 1));
    show_in_use_note = true;
  } else {
    // An empty left hand reads "you are wearing nothing on left hand", or "wearing nothing (L)"
    // when terse.
    if (!terse) append_message("you are ");
    append_message("%s nothing", verb);
  }
  if (where != nullptr) append_message(" %s", where);
  flush_message();
}

void escape_to_shell() {
  // Parks the cursor on the bottom line, so that the shell's output starts below the map once
  // endwin gives the terminal back.
  move(LINES - 1, 0);
  refresh();
  endwin();
  putchar('\n');
  after = false;
  // The newline sits in the stdio buffer and must go out before the shell starts writing.
  fflush(stdout);
  platform::spawn_shell();
  // Sets the input modes again for the game after the shell, then asks for a full repaint at the
  // next refresh, because curses does not know what the shell wrote on the screen.
  noecho();
  raw();
  nonl();
  keypad(stdscr, TRUE);
  clearok(stdscr, TRUE);
}
