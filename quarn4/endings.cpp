// The quit prompt and the plain exits of the program.
#include <curses.h>
#include <endings.h>
#include <windows.h>
#include <keys.h>
#include <messages.h>
#include <platform/platform.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <scores.h>
#include <status.h>
#include <turn_state.h>
#include <world.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void end_curses() {
  if (stdscr != nullptr && !isendwin()) endwin();
}

void press_return_to_exit() {
  end_curses();
  platform::press_return_to_exit(platform::signal_recorded);
}

void force_game_exit() {
  clear();
  mvaddstr(game_lines - 2, 0, "Ok, if you want to exit that badly, I'll have to allow it\n");
  refresh();
  end_curses();
  exit(0);
}

namespace {

[[noreturn]] void quit_game() {
  clear();
  mvprintw(game_lines - 2, 0, "You quit with %d gold pieces", purse);
  move(game_lines - 1, 0);
  refresh();
  write_log_line(kEndQuit, 0);
  update_top_ten(purse, kEndQuit, 0);
  press_return_to_exit();
}

}  // namespace

void confirm_quit(int sig) {
  // From the interrupt the line is taken over at once, without "--More--".
  if (sig != -1) message_position = 0;
  int old_y, old_x;
  getyx(curscr, old_y, old_x);
  // A message being built waits while the prompt has the line.
  char building[kMessageBufferSize];
  memcpy(building, message_buffer, sizeof building);
  int32_t building_length = message_length;
  message_buffer[0] = '\0';
  message_length = 0;
  show_message("really quit?");
  if (read_key_or_quit(stdscr) == 'y') quit_game();
  move(0, 0);
  clrtoeol();
  draw_status_line();
  move(old_y, old_x);
  refresh();
  message_position = 0;
  repeat_count = 0;
  memcpy(message_buffer, building, sizeof message_buffer);
  message_length = building_length;
}
