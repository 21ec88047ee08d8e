// Saving and restoring a game: the "S" command, the save on a fatal signal,
// the save file written through a temporary file, and restore.
#include <curses.h>
#include <emergency_save.h>
#include <errno.h>
#include <files.h>
#include <keys.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <save.h>
#include <scrambler.h>
#include <startup.h>
#include <state.h>
#include <sys/stat.h>
#include <turn_state.h>
#include <unistd.h>
#include <windows.h>
#include <world.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Writes the running game to disk and brings it back. A save file holds the version text, a
// fixed-length line with the screen size and then the game state; restore reads them in that order
// and stops at the first that does not fit. The command and the signal handler both go through
// store_game_file, which exits on success, so code after that call runs only when the save failed.
// Restore puts the file's path into save_path, where the next save finds it.
const char save_version_text[28] = "quarn (plimbworks) 09/05/07";

namespace {

constexpr size_t kSizeLineLength = 80;
constexpr mode_t kSaveFileMode = 0644;  // less the umask

bool is_yes(int key) { return key == 'y' || key == 'Y'; }
bool is_no(int key) { return key == 'n' || key == 'N'; }

// Ends curses as a save or a failed restore leaves the screen.
void leave_curses() {
  // The isendwin test lets exit paths call this one after another, and a program that never
  // started curses is left alone. The cursor goes to the bottom left first, so later output starts
  // below the old screen.
  if (stdscr != nullptr && !isendwin()) {
    mvcur(0, COLS - 1, LINES - 1, 0);
    endwin();
  }
}

// Ends a failed restore: terminal back, one message on standard output.
int fail_restore(FILE *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Closes `file` for the caller; null means there is none or it is closed already. The constant 0
// lets restore_saved_game return this call as its reported failure.
int fail_restore(FILE *file, const char *format, ...) {
  if (file != nullptr) fclose(file);
  leave_curses();
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  fflush(stdout);
  return 0;
}

// The limit is the size of the global save_path, since `destination` is only a pointer here: it
// must have room for that many bytes. A longer source is cut but still terminated.
void copy_path(char *destination, const char *source) {
  snprintf(destination, sizeof save_path, "%s", source);
}

}  // namespace

int write_save_file(const char *path, platform::SaveMode mode) {
  platform::SaveFile save;
  if (!platform::begin_save(&save, path, kSaveFileMode)) return errno;
  FILE *file = save.stream;
  // The scrambled writers do nothing while stream_error is set, so an old error would silently
  // drop the header. One look after both writes is enough, because the first error sticks.
  stream_error = 0;
  write_scrambled_bytes(save_version_text, sizeof save_version_text, file);
  char size_line[kSizeLineLength] = {};
  snprintf(size_line, sizeof size_line, "%d x %d\n", LINES, COLS);
  // All 80 bytes go out because restore reads a fixed count: "24 x 80" and its newline fill 8 of
  // them and 72 stay zero.
  write_scrambled_bytes(size_line, sizeof size_line, file);
  int error = stream_error;
  stream_error = 0;
  if (error == 0) error = store_game_state(file);
  if (error != 0) {
    platform::abandon_save(&save);
    return error;
  }
  switch (platform::finish_save(&save, mode)) {
    case platform::SaveResult::saved:
      return 0;
    case platform::SaveResult::exists:
      return EEXIST;
    case platform::SaveResult::failed:
      break;
  }
  // A failure that left errno at 0 must still return non-zero, or the caller would take the game
  // for saved.
  return errno != 0 ? errno : EIO;
}

int store_game_file(const char *path, platform::SaveMode mode) {
  int error = write_save_file(path, mode);
  if (error != 0) return error;
  leave_curses();
  printf("\nSee you soon, %s!\n", player_name);
  fflush(stdout);
  exit(0);
}

void save_command() {
  after = false;
  message_pos = 0;
  // kAsk offers the path in save_path, kName reads a new one, kExists asks about a file already
  // there and kWrite tries the save. `name` carries the choice and reaches save_path only in
  // kWrite, so giving up earlier leaves the remembered path alone.
  enum class Step { kAsk, kName, kExists, kWrite };
  Step step = save_path[0] != '\0' ? Step::kAsk : Step::kName;
  char name[sizeof save_path];
  bool after_error = false;
  // Only a player who answered the overwrite prompt replaces a file.
  platform::SaveMode mode = platform::SaveMode::keep_existing;
  for (;;) {
    switch (step) {
      case Step::kAsk: {
        if (named_game)
          show_message("Save game? ");
        else
          show_message("Save file (%s)? ", save_path);
        for (;;) {
          int key = read_key_or_quit();
          if (key == kEscape) {
            clear_message();
            return;
          }
          if (is_yes(key)) {
            addstr("Yes\n");
            refresh();
            copy_path(name, save_path);
            mode = platform::SaveMode::keep_existing;
            // A named game skips the overwrite question at first; if its file exists, the write
            // returns EEXIST and the question comes then.
            step = named_game ? Step::kWrite : Step::kExists;
            break;
          }
          if (is_no(key)) {
            step = Step::kName;
            break;
          }
          message_pos = 0;
          show_message("please answer Y or N");
        }
        break;
      }
      case Step::kName:
        if (named_game) {
          clear_message();
          return;
        }
        // After a failed write the error stays until the player has seen it.
        if (!after_error) message_pos = 0;
        after_error = false;
        show_message("file name: ");
        name[0] = '\0';
        if (edit_text_line(name, stdscr) == 1) {
          clear_message();
          return;
        }
        mode = platform::SaveMode::keep_existing;
        step = Step::kExists;
        break;
      case Step::kExists: {
        struct stat info;
        // Any stat failure counts as no file. The mode is still keep_existing here, so a file that
        // stat missed is not replaced.
        if (stat(name, &info) != 0) {
          step = Step::kWrite;
          break;
        }
        message_pos = 0;
        show_message("File exists.  Do you wish to overwrite it?");
        for (;;) {
          int key = read_key_or_quit();
          if (key == kEscape) {
            clear_message();
            return;
          }
          if (is_no(key)) {
            step = Step::kAsk;
            break;
          }
          if (is_yes(key)) {
            message_pos = 0;
            show_message("file name: %s", name);
            mode = platform::SaveMode::replace;
            step = Step::kWrite;
            break;
          }
          message_pos = 0;
          show_message("Please answer Y or N");
        }
        if (step == Step::kAsk && save_path[0] == '\0') step = Step::kName;
        break;
      }
      case Step::kWrite: {
        copy_path(save_path, name);
        clear_message();
        int error = store_game_file(save_path, mode);
        // Still here: nothing was saved and the game goes on.
        if (error == EEXIST && mode == platform::SaveMode::keep_existing) {
          // A file appeared since the question: ask about it.
          step = Step::kExists;
          break;
        }
        show_message("%s", strerror(error));
        if (named_game) return;
        after_error = true;
        step = Step::kName;
        break;
      }
    }
  }
}

void save_on_fatal_signal(int) {
  // A second signal must not cut into the save, so those that can be ignored are.
  for (int sig = 1; sig < NSIG; sig++) signal(sig, SIG_IGN);
  if (save_path[0] != '\0') {
    // Nobody is asked here, so a file at the path is kept.
    int error = store_game_file(save_path, platform::SaveMode::keep_existing);
    leave_curses();
    printf("\nThe game could not be saved: %s\n", strerror(error));
    fflush(stdout);
    exit(1);
  }
  leave_curses();
  exit(0);
}

int restore_saved_game(const char *path) {
  if (strcmp(path, "-r") == 0) path = save_path;
  char used_path[sizeof save_path];
  // The terminating zero needs a place too, so a path of exactly the buffer's size is refused.
  // Cutting it could open a different file.
  if (strlen(path) >= sizeof used_path) {
    errno = ENAMETOOLONG;
    perror(path);
    return 0;
  }
  copy_path(used_path, path);
  int fd = -1;
  switch (platform::open_for_restore(used_path, &fd)) {
    case platform::RestoreOpen::opened:
      break;
    case platform::RestoreOpen::missing:
      if (named_game) return 1;
      errno = ENOENT;
      perror(used_path);
      return 0;
    case platform::RestoreOpen::linked:
      return fail_restore(nullptr, "\nCannot restore from a linked file\n");
    case platform::RestoreOpen::not_regular:
      return fail_restore(nullptr, "Not a save file\n");
    case platform::RestoreOpen::failed:
      perror(used_path);
      return 0;
  }
  FILE *file = fdopen(fd, "rb");
  if (file == nullptr) {
    perror(used_path);
    close(fd);
    return 0;
  }
  fflush(stdout);

  stream_error = 0;
  char version[sizeof save_version_text] = {};
  read_scrambled_bytes(version, sizeof version, file);
  if (stream_error != 0 || memcmp(version, save_version_text, sizeof version) != 0) {
    stream_error = 0;
    return fail_restore(file, "Sorry, saved game is out of date.\n");
  }
  // The extra zero byte ends the text for sscanf even when the 80 bytes read hold none.
  char size_line[kSizeLineLength + 1] = {};
  read_scrambled_bytes(size_line, kSizeLineLength, file);
  int saved_lines = 0, saved_cols = 0;
  if (stream_error != 0 || sscanf(size_line, "%d x %d\n", &saved_lines, &saved_cols) != 2 ||
      saved_lines <= 0 || saved_cols <= 0) {
    stream_error = 0;
    return fail_restore(file, "Sorry, saved game is damaged.\n");
  }

  if (stdscr == nullptr) {
    platform::start_screen("quarn5");
  }
  keypad(stdscr, TRUE);
  // Only a smaller screen is refused: a game saved at 24 x 80 loads on 30 x 100 but not on 20 x
  // 100.
  if (saved_lines > LINES)
    return fail_restore(file,
                        "Sorry, original game was played on a screen with %d lines.\n"
                        "Current screen only has %d lines. Unable to restore game\n",
                        saved_lines, LINES);
  if (saved_cols > COLS)
    return fail_restore(file,
                        "Sorry, original game was played on a screen with %d columns.\n"
                        "Current screen only has %d columns. Unable to restore game\n",
                        saved_cols, COLS);

  int error = load_game_state(file);
  if (error == kStreamNoMemory)
    return fail_restore(file, "Sorry, not enough memory to restore the game.\n");
  if (error == kStreamBadData || error == EIO)
    return fail_restore(file, "Sorry, saved game is damaged.\n");
  if (error != 0)
    return fail_restore(file, "Sorry, saved game could not be read: %s\n", strerror(error));
  fclose(file);

  chmod(used_path, 0600);
  // The file must be gone before play starts: a save on a signal keeps an existing file, so it
  // would find its own path taken and fail. A dead hero's file goes too, since his check comes
  // after.
  if (unlink(used_path) != 0) return fail_restore(nullptr, "Cannot unlink file\n");
  message_pos = 0;
  clearok(stdscr, TRUE);
  if (hero.c.stats.hp <= 0) return fail_restore(nullptr, "\n\"He's dead, Dobbo\"\n");

  copy_path(save_path, used_path);
  // Only a game that came back whole saves itself on a signal.
  install_signal_handlers();
  clearok(curscr, TRUE);
  show_message("file name: %s", used_path);
  start_play();
}
