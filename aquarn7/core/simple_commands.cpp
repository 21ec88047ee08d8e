// The simple commands. Most are not built yet and stand as stubs that take no
// time and never leave an action pending.
#include <curses.h>
#include <messages.h>
#include <quit_ending.h>
#include <signals.h>
#include <simple_commands.h>
#include <startup.h>
#include <turns.h>

#include <cstdlib>

// Not yet built in full: asks "Really quit? " and quits on "y", which logs
// the game and enters it in the score list.
void confirm_quit() {
  msg_col = 0;
  show_message("Really quit? ");
  int key = read_key(message_window);
  if (key == 'y') {
    clear();
    move(LINES - 1, 0);
    refresh();
    end_game_on_quit();
  }
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(true);
  wrefresh(view_window);
  msg_col = 0;
  repeat_count = 0;
  running = false;
}
// Not yet built: finds nothing.
void search_surroundings(bool, int32_t) {}
// Not yet built: no help table.
void show_help() {}
// Not yet built: no character names.
void identify_map_char(int) {}
// Not yet built: nothing to look at.
void show_what_is_there() {}
// Not yet built: the stairs lead nowhere.
void descend_stairs() {}
void ascend_stairs() {}
// Not yet built: no shell escape; takes no time.
void escape_to_shell() { took_time = false; }
// Not yet built: nothing to name; takes no time.
void ask_name_target() { took_time = false; }
void name_or_mark_item(ListNode *, bool) { took_time = false; }
// Not yet built: the purse is not counted; takes no time.
void tally_purse_gold() { took_time = false; }
// Not yet built: nobody to steal from.
void steal_command() {}
