// Saving and restoring: the "S" command, the save after a termination
// signal, the save file's header, and the restore at start-up.
#include <curses.h>
#include <endings.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <random.h>
#include <records.h>
#include <save.h>
#include <scrambler.h>
#include <signals.h>
#include <simple_commands.h>
#include <startup.h>
#include <state.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vers.h>
#include <wizard.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char **environ;

namespace {

constexpr size_t kVersionSize = sizeof kVersionText;  // 34, with its zero
constexpr size_t kSizeLineSize = 80;
constexpr mode_t kCommandSaveMode = 0666;  // less the umask
constexpr mode_t kSignalSaveMode = 0600;
constexpr int kLastIgnoredSignal = 22;
constexpr int kNotWritten = -1;  // the save file could not be written whole

// Writes the game to a temporary file beside `path` and moves it there.
// Returns 0, kNotWritten, or the errno of a file that could not be made
// (EEXIST when `mode` keeps a file that is there).
int write_save_file(const char *path, platform::SaveMode mode, mode_t file_mode) {
  platform::SaveFile save;
  if (!platform::begin_save(&save, path, file_mode)) return errno != 0 ? errno : EIO;
  if (!store_game_file(fileno(save.stream))) {
    platform::abandon_save(&save);
    return kNotWritten;
  }
  switch (platform::finish_save(&save, mode)) {
    case platform::SaveResult::saved:
      return 0;
    case platform::SaveResult::exists:
      return EEXIST;
    case platform::SaveResult::failed:
      break;
  }
  return kNotWritten;
}

void end_curses() {
  if (stdscr != nullptr && !isendwin()) endwin();
}

// Ends a failed restore: the terminal back, then the one message.
bool fail_restore(int fd, const char *text) {
  if (fd >= 0) close(fd);
  end_curses();
  fputs(text, stdout);
  fflush(stdout);
  return false;
}

// Asks for a file name on the message line; false when the player cancels.
bool ask_file_name(char *name) {
  show_message("File name: ");
  msg_col = 0;
  char line[kOptionTextSize] = {};
  if (edit_text_line(line, message_window) == kEditCancel) {
    show_message("");
    return false;
  }
  snprintf(name, kPathSize, "%s", line);
  return true;
}

// The answer to "Save file (%s)? ": 'y', 'n', or escape.
int ask_save_question() {
  if (named_game)
    show_message("Save game? ");
  else
    show_message("Save file (%s)? ", save_path);
  for (;;) {
    int key = read_command_key(view_window);  // control-C asks to quit
    if (key == 'y' || key == 'Y') return 'y';
    if (key == 'n' || key == 'N') return 'n';
    if (key == kEscape) return kEscape;
  }
}

}  // namespace

bool store_game_file(int fd) {
  wmove(view_window, screen_lines - 1, 0);
  wrefresh(view_window);
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  if (write_scrambled_bytes(kVersionText, kVersionSize, fd) != static_cast<int>(kVersionSize))
    return false;
  char size_line[kSizeLineSize] = {};
  snprintf(size_line, sizeof size_line, "%d x %d\n", LINES, COLS);
  if (write_scrambled_bytes(size_line, sizeof size_line, fd) != static_cast<int>(sizeof size_line))
    return false;
  return store_game_state(fd) == 0;
}

bool save_command() {
  msg_col = 0;
  // Only the save file the player said yes to may be replaced; a typed
  // name never replaces a file that is there.
  platform::SaveMode mode = platform::SaveMode::keep_existing;
  bool ask_name = save_path[0] == '\0';
  if (!ask_name) {
    int answer = ask_save_question();
    if (answer == kEscape) return false;
    msg_col = 0;
    if (answer == 'y') {
      show_message("File name: %s", save_path);
      mode = platform::SaveMode::replace;
    } else {
      ask_name = true;
    }
  }
  for (;;) {
    if (ask_name) {
      if (named_game) {
        show_message("");
        return false;
      }
      char name[kPathSize];
      if (!ask_file_name(name)) return false;
      snprintf(save_path, sizeof save_path, "%s", name);
      mode = platform::SaveMode::keep_existing;
    }
    int result = write_save_file(save_path, mode, kCommandSaveMode);
    if (result == 0) return true;
    msg_col = 0;  // the line holds the question and its answer
    if (result == kNotWritten) {
      show_message("Cannot create save file.");
      return false;
    }
    show_message("%s", strerror(result));
    if (named_game) return false;
    ask_name = true;
  }
}

void save_on_fatal_signal(int) {
  for (int s = 1; s <= kLastIgnoredSignal; s++)
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_IGN);
  // Nobody is asked here, so a file already at the path is kept.
  if (!ending_begun && save_path[0] != '\0' && hero.stats.hp > 0)
    write_save_file(save_path, platform::SaveMode::keep_existing, kSignalSaveMode);
  end_curses();
  exit(1);
}

SaveHeader read_save_header(int fd, int *lines, int *cols) {
  char version[kVersionSize + 1] = {};
  if (read_scrambled_bytes(version, kVersionSize, fd) != static_cast<int>(kVersionSize) ||
      memcmp(version, kVersionText, kVersionSize) != 0)
    return SaveHeader::out_of_date;
  char size_line[kSizeLineSize + 1] = {};
  if (read_scrambled_bytes(size_line, kSizeLineSize, fd) != static_cast<int>(kSizeLineSize))
    return SaveHeader::out_of_date;
  if (sscanf(size_line, "%d x %d", lines, cols) != 2) return SaveHeader::out_of_date;
  return SaveHeader::good;
}

bool restore_saved_game(const char *path, char **environment) {
  if (strcmp(path, "-r") == 0) path = save_path;
  char used_path[kPathSize];
  if (strlen(path) >= sizeof used_path) {
    errno = ENAMETOOLONG;
    perror(path);
    return false;
  }
  snprintf(used_path, sizeof used_path, "%s", path);
  int fd = -1;
  switch (platform::open_for_restore(used_path, &fd)) {
    case platform::RestoreOpen::opened:
      break;
    case platform::RestoreOpen::missing:
      if (named_game) return true;
      errno = ENOENT;
      perror(used_path);
      return false;
    case platform::RestoreOpen::linked:
      return fail_restore(-1, "Cannot restore from a linked file\n");
    case platform::RestoreOpen::not_regular:
      return fail_restore(-1, "Not a save file\n");
    case platform::RestoreOpen::failed:
      perror(used_path);
      return false;
  }
  fflush(stdout);
  int saved_lines = 0, saved_cols = 0;
  if (read_save_header(fd, &saved_lines, &saved_cols) != SaveHeader::good)
    return fail_restore(fd, "Sorry, saved game is out of date.\n");
  fflush(stdout);
  if (stdscr == nullptr) initscr();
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
  if (!wizard) {
    close(fd);
    chmod(used_path, 0600);
    if (unlink(used_path) != 0) return fail_restore(-1, "Cannot unlink file\n");
  }
  environ = environment;
  snprintf(save_path, sizeof save_path, "%s", used_path);
  install_signal_handlers();
  clearok(curscr, TRUE);
  touchwin(view_window);
  seed_random(static_cast<uint32_t>(getpid()));
  start_play();
}
