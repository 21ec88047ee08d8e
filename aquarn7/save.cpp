// Saving and restoring: the "S" command, the save after a termination
// signal, the save file's header, and the restore at start-up.
#include <advanced/save_frame.h>
#include <advanced/scrambler.h>
#include <chance.h>
#include <curses.h>
#include <endings.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <records.h>
#include <save.h>
#include <signals.h>
#include <startup.h>
#include <state.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vers.h>
#include <wizard.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Writes a running game to a file and brings it back. A save holds a version text, a line with the
// screen size and then the game state, and restoring reads them in that same order, refusing the
// file at the first part that does not fit. The path in save_path links both directions: the
// player's answer or a restored file sets it, and the save on a signal writes to it. Restoring
// builds the windows before loading the state and enters play last.
extern char **environ;

namespace {

constexpr size_t kVersionSize = sizeof kVersionText;  // 34, with its zero
constexpr size_t kSizeLineSize = 80;
constexpr mode_t kSignalSaveMode = 0600;
constexpr int kLastIgnoredSignal = 22;
constexpr RestoreRefusals kRefusals = {"Cannot restore from a linked file\n", "Not a save file\n"};

}  // namespace

bool game_under_way = false;

bool ask_save_file_name() {
  show_message("File name: ");
  msg_col = 0;
  char line[kOptionTextSize] = {};
  // Cancelling returns before save_path is touched, so the earlier name stays in force.
  if (edit_text_line(line, message_window) == kEditCancel) {
    show_message("");
    return false;
  }
  snprintf(save_path, sizeof save_path, "%s", line);
  return true;
}

bool store_game_file(int fd) {
  wmove(view_window, screen_lines - 1, 0);
  wrefresh(view_window);
  char size_line[kSizeLineSize] = {};
  if (!store_save_header(fd, kVersionText, kVersionSize, size_line, sizeof size_line)) return false;
  return store_game_state(fd) == 0;
}

void save_on_fatal_signal(int) {
  // Further signals are ignored first so that a second one cannot break into the save. SIGKILL and
  // SIGSTOP are left out because the system does not let a program ignore them.
  for (int s = 1; s <= kLastIgnoredSignal; s++)
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_IGN);
  // Nobody is asked here, so a file already at the path is kept.
  if (!ending_begun && game_under_way && save_path[0] != '\0' && hero.stats.hp > 0)
    write_save_file(save_path, platform::SaveMode::keep_existing, kSignalSaveMode);
  platform::end_screen();
  exit(1);
}

SaveHeader read_save_header(int fd, int *lines, int *cols) {
  if (!read_version_matches(fd, kVersionText, kVersionSize)) return SaveHeader::out_of_date;
  // The extra zero byte ends the text for sscanf even when all 80 bytes read are in use.
  char size_line[kSizeLineSize + 1] = {};
  if (read_scrambled_bytes(size_line, kSizeLineSize, fd) != static_cast<int>(kSizeLineSize))
    return SaveHeader::out_of_date;
  if (sscanf(size_line, "%d x %d", lines, cols) != 2) return SaveHeader::out_of_date;
  return SaveHeader::good;
}

bool restore_saved_game(const char *path, char **environment) {
  char used_path[kPathSize];
  int fd = -1;
  const RestoreFile opened = open_restore_file(path, used_path, sizeof used_path, &fd, kRefusals);
  if (opened != RestoreFile::opened) return opened == RestoreFile::start_new;
  fflush(stdout);
  int saved_lines = 0, saved_cols = 0;
  if (read_save_header(fd, &saved_lines, &saved_cols) != SaveHeader::good)
    return fail_restore(fd, "Sorry, saved game is out of date.\n");
  fflush(stdout);
  // Curses has to be running before the size check below, since starting it is what sets LINES and
  // COLS.
  if (stdscr == nullptr) {
    platform::start_screen("aquarn7");
  }
  if (COLS < saved_cols || LINES < saved_lines)
    return fail_restore(fd, "Cannot restart the game on a smaller screen.\n");

  install_signal_handlers();
  // The whole terminal, as the game's size is only known once the state
  // is back.
  view_window = newwin(0, 0, 0, 0);
  monster_window = newwin(0, 0, 0, 0);
  overlay_window = newwin(0, 0, 0, 0);
  message_window = newwin(4, 0, 0, 0);
  if (view_window == nullptr || monster_window == nullptr || overlay_window == nullptr ||
      message_window == nullptr)
    return fail_restore(fd, "Cannot restore file\n");
  keypad(view_window, TRUE);
  keypad(message_window, TRUE);

  if (!load_game_state(fd)) return fail_restore(fd, "Cannot restore file\n");
  msg_col = 0;
  fit_screen_size(LINES, COLS);
  show_message("");
  // Outside wizard mode the file is removed before play resumes, so one save cannot be restored
  // repeatedly; if it cannot be removed, the restore fails.
  if (!wizard) {
    close(fd);
    chmod(used_path, 0600);
    if (unlink(used_path) != 0) return fail_restore(-1, "Cannot unlink file\n");
  }
  environ = environment;
  snprintf(save_path, sizeof save_path, "%s", used_path);
  install_signal_handlers();
  // Forces a full repaint at the next refresh, as what the terminal shows has nothing to do with
  // the loaded windows.
  clearok(curscr, TRUE);
  touchwin(view_window);
  seed_random(static_cast<uint32_t>(getpid()));
  start_play();
}
