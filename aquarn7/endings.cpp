// The tombstone, the victory banner with the sale of the pack, and the name
// of what killed the hero.
#include <curses.h>
#include <endings.h>
#include <messages.h>
#include <monster_kinds.h>
#include <platform/platform.h>
#include <quit_ending.h>
#include <records.h>
#include <scores.h>
#include <signals.h>
#include "files.h"
#include "windows.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

bool ending_begun = false;

namespace {

constexpr int kMonsterCauseLimit = 125;
constexpr int kDeathCauses = 20;

// The guild a victorious hero leads, by class.
const char *guild_text(int16_t class_index) {
  switch (class_index) {
    case 0:
      return "fighter's guild.\n";
    case 1:
      return "ranger's guild.\n";
    case 3:
      return "magician's guild.\n";
    case 5:
      return "thief's guild.\n";
    case 6:
      return "assassin's guild.\n";
    case 2:
    case 4:
    case 7:
    case 8:
      return "monastery.\n";
    default:
      return "tavern.\n";
  }
}

// Logs the ending, enters it in the score list and ends the program.
[[noreturn]] void record_and_end(uint32_t score, int32_t reason, int16_t cause) {
  write_log_line(score, reason, cause);
  update_top_ten(score, reason, cause);
  if (!isendwin()) endwin();
  exit(0);
}

}  // namespace

const char *describe_killer(int16_t cause) {
  return name_killer(cause, kMonsterCauseLimit, kDeathCauses);
}

void begin_ending() { ending_begun = true; }

void end_if_terminated() {
  if (pending_signal != SIGTERM && pending_signal != SIGHUP) return;
  platform::end_screen();
  exit(1);
}

// Read from the standard screen: reading through another window would
// paint that window over the picture.
void wait_for_space() {
  for (;;) {
    end_if_terminated();  // recorded before the read, which would wait for a key
    int key = wgetch(stdscr);
    if (key == ' ') return;
    if (key == ERR) {
      end_if_terminated();
      if (pending_signal == 0) return;  // the input is gone
      pending_signal = 0;               // an interrupt is not asked about here
    }
  }
}

void show_death_screen(int16_t cause) {
  begin_ending();
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  uint32_t score = hero.stats.exp;
  draw_tombstone(player_name, score, describe_killer(cause), local.tm_year + 1900);
  move(screen_lines - 1, 0);
  refresh();
  record_and_end(score, kReasonKilled, cause);
}

void show_victory_screen() {
  begin_ending();
  draw_victory_banner();
  addstr(guild_text(hero.class_index));
  mvaddstr(screen_lines - 1, 0, "--Press space to continue--");
  refresh();
  wait_for_space();
  purse += sell_final_pack(hero.pack, purse);
  uint32_t score = hero.stats.exp + static_cast<uint32_t>(purse);
  record_and_end(score, kReasonWon, 0);
}

void end_game_on_quit() {
  begin_ending();
  uint32_t score = hero.stats.exp + static_cast<uint32_t>(purse);
  record_and_end(score, kReasonQuit, 0);
}
