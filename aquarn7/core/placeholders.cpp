// Placeholders for the modules that are not built yet (see placeholders.h).
// Each does the least sensible thing: commands that cannot work yet take no
// time and never leave an action pending.
#include <curses.h>
#include <lists.h>
#include <messages.h>
#include <placeholders.h>
#include <signals.h>
#include <startup.h>
#include <sys/stat.h>
#include <turns.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

// A command that does nothing yet spends no time.
static void no_time() { took_time = false; }

// --- simple commands ---
// placeholder: asks "Really quit? " and quits on "y", without a score entry.
void confirm_quit() {
  msg_col = 0;
  show_message("Really quit? ");
  int key = read_key(message_window);
  if (key == 'y') {
    clear();
    move(LINES - 1, 0);
    refresh();
    endwin();
    exit(0);
  }
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(true);
  wrefresh(view_window);
  msg_col = 0;
  repeat_count = 0;
  running = false;
}
// placeholder: there are no traps or secret doors to find yet.
void search_surroundings(bool, int32_t) {}
// placeholder: no help table yet.
void show_help() {}
// placeholder: no character names yet.
void identify_map_char(int) {}
// placeholder: nothing to look at yet.
void show_what_is_there() {}
// placeholder: no stairs yet.
void descend_stairs() {}
void ascend_stairs() {}
// placeholder: no shell escape yet.
void escape_to_shell() { no_time(); }
// placeholder: nothing to name yet.
void ask_name_target() { no_time(); }
void name_or_mark_item(ListNode *, bool) { no_time(); }
// placeholder: counting the purse is not built yet.
void tally_purse_gold() { no_time(); }
// placeholder: nobody to steal from yet.
void steal_command() {}

// --- timed effect routines ---
int32_t hunger_state = 1;
// placeholder: the timed routines do nothing yet.
void regenerate_hp(void *) {}
void start_wanderer_daemon(void *) {}
void regain_spell_points(void *) {}
void regain_chant_points(void *) {}
void regain_prayer_points(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
void regain_lost_strength(void *) {}

// --- traps and pools ---
// placeholder: no traps or pools yet.
void plant_trap(CreatureRec *, int32_t, int32_t) { no_time(); }
void dip_in_pool() { no_time(); }

// --- save and restore ---
// placeholder: saving is not built yet.
bool save_command() { return false; }
// placeholder: ends the game without saving, as a failed save would.
void save_on_fatal_signal(int) {
  for (int s = 1; s <= 22; s++) {
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_IGN);
  }
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(1);
}
// placeholder: a named game without a save file starts afresh; restoring a
// file is not built yet.
bool restore_saved_game(const char *path, char **) {
  struct stat info {};
  if (named_game && stat(path, &info) != 0) return true;
  printf("Cannot restore %s: restoring is not built yet.\n", path);
  return false;
}

// --- death, scores and the log ---
bool wizard = false;
int32_t score_seed = 0;
// placeholder: no tombstone yet; the game simply ends.
void show_death_screen(int16_t) {
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}
void leave_on_signal(int) {
  if (stdscr != nullptr && !isendwin()) {
    clear();
    refresh();
    endwin();
  }
  printf("\n");
  fflush(stdout);
  exit(0);
}
// placeholder: the list's heading without entries; no score file is read.
void update_top_ten(uint32_t, int32_t, int32_t) {
  printf("\nTop %d Adventurers:\nRank     Score\tName\n", 10);
  fflush(stdout);
}
