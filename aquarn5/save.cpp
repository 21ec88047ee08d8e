// Saving and restoring: the "S" command, the save after a termination or
// hang-up, the save file's header, and the restore at start-up.
#include <advanced/save_frame.h>
#include <advanced/scrambler.h>
#include <chance.h>
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <save.h>
#include <signals.h>
#include <startup.h>
#include <state.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// A saved game is a version text, then a fixed-size line with the screen size, then the state, and
// both directions must keep that order. store_game_file writes it; restore_saved_game checks the
// header and the screen before it loads the state, then deletes the file unless wizard is set, and
// starts play. save_path links the parts: the prompt or a restore fills it, and
// save_on_fatal_signal saves there without asking.
constexpr char kVersionText[] = "@(#)vers\t5.8 (Vesk Hold) 1/03/85";
constexpr size_t kVersionSize = sizeof kVersionText;  // 33, with its zero
constexpr size_t kSizeLineSize = sizeof line_buffer;  // 80
constexpr mode_t kPrivateMode = 0600;
constexpr int kLastIgnoredSignal = 22;
// The largest screen a save file may claim.
constexpr int kMostScreenSide = 1000;
constexpr RestoreRefusals kRefusals = {"\nCannot restore from a linked file\n",
                                       "\nNot a save file\n"};

// Closes and deletes a restored save file, trying twice.
bool delete_save_file(int fd, const char *path) {
  chmod(path, kPrivateMode);
  bool gone = unlink(path) == 0;
  // The descriptor is closed whether or not the first unlink worked, so callers must not use it
  // again. Some platforms refuse to delete an open file; there the second try, after the close,
  // can still succeed.
  close(fd);
  if (!gone) {
    chmod(path, kPrivateMode);
    gone = unlink(path) == 0;
  }
  return gone;
}

// Shows the file's name and when it was written while the state is read.
void show_file_line(const char *path, time_t written) {
  char shown[kSavePathSize];
  platform::copy_printable_text(shown, sizeof shown, path, strlen(path));
  char when[64] = "";
  struct tm parts {};
  if (localtime_r(&written, &parts) != nullptr) strftime(when, sizeof when, "%c\n", &parts);
  mvwprintw(view_window, 0, 0, "%s: %s", shown, when);
}

}  // namespace

bool game_under_way = false;

bool ask_save_file_name() {
  show_message("File name: ");
  msg_col = 0;
  char line[kNameSize] = {};
  const bool cancelled = edit_text_line(line, message_window) == kEditCancel;
  show_message("");
  if (cancelled) return false;
  // Copied after the cancel test, so a cancelled prompt keeps the earlier path.
  snprintf(save_path, sizeof save_path, "%s", line);
  return true;
}

bool store_game_file(int fd) {
  wmove(view_window, LINES - 1, 0);
  wrefresh(view_window);
  // The size line is formatted in the line buffer and goes out whole.
  if (!store_save_header(fd, kVersionText, kVersionSize, line_buffer, kSizeLineSize)) return false;
  show_message("");
  return store_game_state(fd) == 0;
}

// Signals 1 to 22 are ignored first, so that a second one of them cannot break into the save;
// SIGKILL and SIGSTOP are skipped because they cannot be ignored. Nothing is written before play,
// without a path or for a dead hero.
void save_on_fatal_signal(int) {
  for (int s = 1; s <= kLastIgnoredSignal; s++)
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_IGN);
  // Nobody is asked here, so a file already at the path is kept.
  if (game_under_way && save_path[0] != '\0' && hero.stats.hp > 0)
    write_save_file(save_path, platform::SaveMode::keep_existing, kPrivateMode);
  platform::end_screen();
  exit(1);
}

SaveHeader read_save_header(int fd, int *lines, int *cols) {
  if (!read_version_matches(fd, kVersionText, kVersionSize)) return SaveHeader::out_of_date;
  // The extra byte keeps a zero after a full line, so sscanf stops inside the buffer. The lines
  // come first: "24 x 80" gives 24 lines and 80 columns.
  char size_line[kSizeLineSize + 1] = {};
  if (read_scrambled_bytes(size_line, kSizeLineSize, fd) != static_cast<int>(kSizeLineSize) ||
      sscanf(size_line, "%d x %d", lines, cols) != 2 || *lines <= 0 || *cols <= 0 ||
      *lines > kMostScreenSide || *cols > kMostScreenSide)
    return SaveHeader::damaged;
  return SaveHeader::good;
}

bool restore_saved_game(const char *path) {
  char used_path[kSavePathSize];
  int fd = -1;
  const RestoreFile opened = open_restore_file(path, used_path, sizeof used_path, &fd, kRefusals);
  // True tells the caller to start a new game, while a restored game ends in the false at the
  // bottom, after start_play returns.
  if (opened != RestoreFile::opened) return opened == RestoreFile::start_new;
  fflush(stdout);
  int saved_lines = 0, saved_cols = 0;
  switch (read_save_header(fd, &saved_lines, &saved_cols)) {
    case SaveHeader::good:
      break;
    case SaveHeader::out_of_date:
      return fail_restore(fd, "Sorry, saved game is out of date.\n");
    case SaveHeader::damaged:
      return fail_restore(fd, "\nCannot restore file\n");
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) return fail_restore(fd, "\nCannot restore file\n");
  fflush(stdout);
  // LINES and COLS hold the terminal's size once curses has started, so this must come before the
  // comparison. A game saved at 24 by 80 is accepted at 30 by 100 but refused at 24 by 79.
  if (stdscr == nullptr) {
    platform::start_screen("aquarn5");
  }
  if (COLS < saved_cols || LINES < saved_lines)
    return fail_restore(fd, "\nCannot restart the game on a smaller screen.\n");

  if (!open_game_windows()) return fail_restore(fd, "\nCannot restore file\n");
  msg_col = 0;
  show_file_line(used_path, info.st_mtime);

  if (load_game_state(fd, saved_lines, saved_cols) != 0)
    return fail_restore(fd, "\nCannot restore file\n");
  // Deleting waits until the state has loaded, so a failed load does not cost the player the file,
  // and comes before play, so the same save cannot be restored again. The -1 passed on failure
  // stands for the descriptor already closed.
  if (!wizard) {
    if (!delete_save_file(fd, used_path)) return fail_restore(-1, "\nCannot unlink file\n");
  }
  if (hero.stats.hp <= 0) return fail_restore(-1, "This character is already dead.\n");
  snprintf(save_path, sizeof save_path, "%s", used_path);
  screen_lines = LINES;
  screen_cols = COLS;
  install_signal_handlers();
  // The next refresh repaints the whole terminal, and touchwin marks all of the view as changed,
  // so nothing drawn during the restore stays behind.
  clearok(curscr, TRUE);
  touchwin(view_window);
  seed_random(static_cast<uint32_t>(getpid()));
  start_play();
  return false;
}
