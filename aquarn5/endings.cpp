// The tombstone, the victory screen with the sale of the pack, the name of
// what killed the hero and the key reads of an ending.
#include <curses.h>
#include <endings.h>
#include <files.h>
#include <game_state.h>
#include <monster_kinds.h>
#include <scores.h>
#include <signals.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int16_t kLastMonsterCause = kMonsterKinds - 1;
constexpr int kDeathCauses = 17;

// The guild a victorious hero leads, by class.
const char *guild_text(int16_t class_index) {
  switch (class_index) {
    case 0:
      return "fighters guild.\n";
    case 1:
      return "magic user's guild.\n";
    case 2:
      return "monastery.\n";
    case 3:
      return "thief's guild.\n";
    default:
      return "tavern.\n";
  }
}

// A key typed on `win`; on the input's end ERR. An interrupt leaves the game
// as its handler during an ending does; a termination or hang-up ends it
// unsaved with status 1.
int read_ending_key(WINDOW *win) {
  for (;;) {
    // A signal recorded before the read is acted on first: the read would
    // wait for a key.
    int signal_number = pending_signal;
    if (signal_number == 0) {
      const int key = wgetch(win);
      if (key != ERR) return key;
      signal_number = pending_signal;
    }
    pending_signal = 0;
    if (signal_number == SIGINT) leave_on_signal(0);
    if (signal_number == SIGTERM || signal_number == SIGHUP) {
      if (!isendwin()) endwin();
      exit(1);
    }
    if (signal_number == 0) return ERR;  // the input is gone
  }
}

// Logs the ending, enters it in the score list and ends the program.
[[noreturn]] void record_and_end(uint32_t score, int32_t reason, int16_t cause) {
  write_log_line(score, reason, cause);
  update_top_ten(score, reason, cause);
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}

}  // namespace

const char *describe_killer(int16_t cause) {
  return name_killer(cause, kLastMonsterCause, kDeathCauses);
}

void wait_for_space() {
  for (;;) {
    const int key = read_ending_key(stdscr);
    if (key == ' ' || key == ERR) return;
  }
}

void read_ending_line(WINDOW *win, char *buffer, size_t size) {
  size_t length = 0;
  for (;;) {
    const int key = read_ending_key(win);
    if (key == ERR || key == '\n' || key == '\r' || key == KEY_ENTER) break;
    if ((key == '\b' || key == KEY_BACKSPACE || key == 127) && length > 0) {
      length--;
      waddstr(win, "\b \b");
    } else if (key >= ' ' && key < 127 && length + 1 < size) {
      buffer[length++] = static_cast<char>(key);
      waddch(win, static_cast<chtype>(key));
    }
    wrefresh(win);
  }
  buffer[length] = '\0';
}

void show_death_screen(int16_t cause) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  const uint32_t score = hero.stats.exp;
  draw_tombstone(player_name, score, describe_killer(cause), local.tm_year + 1900);
  move(LINES - 1, 0);
  refresh();
  record_and_end(score, kReasonKilled, cause);
}

void show_victory_screen() {
  draw_victory_banner();
  addstr(guild_text(hero.class_index));
  mvaddstr(LINES - 1, 0, "--Press space to continue--");
  refresh();
  wait_for_space();
  purse += sell_final_pack(hero.pack, purse);
  const uint32_t score = hero.stats.exp + static_cast<uint32_t>(purse);
  record_and_end(score, kReasonWon, 0);
}
