// Saving and restoring a game: the "S" command, the save on a fatal signal,
// the save file written through a temporary file, and restore.
#include <curses.h>
#include <emergency_save.h>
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
#include <status.h>
#include <sys/stat.h>
#include <text.h>
#include <unistd.h>
#include <windows.h>
#include <world.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

// The text takes 31 characters and its terminator, exactly kSaveVersionSize. A longer text would
// not compile, and any change makes restore refuse older saves, since all 32 bytes are compared.
const char save_version_text[kSaveVersionSize] = "@(#)vers\t5.2 (Tamswick) 4/11/82";

namespace {

constexpr mode_t kSaveFileMode = 0644;  // less the umask
constexpr mode_t kRestoredFileMode = 0600;

enum class Answer { kYes, kNo, kEscape };

// Reads keys with `reader` until "y", "n" (either case) or escape; after any
// other key `again` is shown. Escape clears the top line.
Answer ask_yes_or_no(int (*reader)(WINDOW *), const char *again) {
  for (;;) {
    int key = reader(stdscr);
    message_position = 0;
    // Escape is told apart from "n" because save_command gives up on escape, while "n" leads it to
    // another question.
    if (key == kEscape) {
      show_message("");
      return Answer::kEscape;
    }
    if (key == 'y' || key == 'Y') return Answer::kYes;
    if (key == 'n' || key == 'N') return Answer::kNo;
    show_message("%s", again);
  }
}

// A path as it may be shown: printable characters only.
void printable_path(char *shown, size_t size, const char *path) {
  copy_printable_span(shown, size, path, strlen(path));
}

// Ends a failed restore: terminal back, one message on standard output.
bool fail_restore(FILE *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
// A caller's arguments, such as strerror(errno), are worked out before fclose can change errno.
// The screen is ended before printing so that the message lands on the ordinary terminal, and the
// fixed false lets a caller return the call itself.
bool fail_restore(FILE *file, const char *format, ...) {
  if (file != nullptr) fclose(file);
  platform::end_screen();
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  fflush(stdout);
  return false;
}

// What a state reader's fault is told as.
const char *fault_text(FILE *file) {
  // A message left by refuse_stream names the exact trouble, so it comes before the two general
  // texts. `file` must still be open here for ferror.
  if (stream_message[0] != '\0') return stream_message;
  if (stream_fault == StreamFault::no_memory || ferror(file))
    return "read error has occurred. restore short-circuited.\n";
  return "game format invalid. restore short-circuited.\n";
}

}  // namespace

int write_save_file(const char *path, platform::SaveMode mode) {
  platform::SaveFile save;
  // To the callers 0 means saved, so a failure that left errno at 0 becomes EIO.
  if (!platform::begin_save(&save, path, kSaveFileMode)) return errno != 0 ? errno : EIO;
  FILE *file = save.stream;
  // A fault left from earlier would make the writes below do nothing.
  reset_stream();
  int cursor_y = 0, cursor_x = 0;
  if (stdscr != nullptr) {
    getyx(stdscr, cursor_y, cursor_x);
    move(LINES - 1, 0);
    refresh();
  }
  // The header is the 32 version bytes and two ints of four bytes, 40 bytes in all;
  // restore_saved_game must read the same pieces in the same order.
  write_scrambled_bytes(save_version_text, sizeof save_version_text, file);
  store_int_field(file, game_lines);
  store_int_field(file, game_cols);
  if (stdscr != nullptr) {
    // The saved screen leaves out the question on the top line.
    move(0, 0);
    clrtoeol();
    move(cursor_y, cursor_x);
  }
  bool written = store_game_state(file);
  // The error is taken before reset_stream clears stream_errno.
  int error = written ? 0 : stream_errno != 0 ? stream_errno : EIO;
  reset_stream();
  if (!written) {
    platform::abandon_save(&save);
    return error;
  }
  switch (platform::finish_save(&save, mode)) {
    case platform::SaveResult::saved:
      return 0;
    // save_command looks for EEXIST to ask the overwrite question again.
    case platform::SaveResult::exists:
      return EEXIST;
    case platform::SaveResult::failed:
      break;
  }
  return errno != 0 ? errno : EIO;
}

int store_game_file(const char *path, platform::SaveMode mode) {
  // On an error the score file stays open, since the game goes on and update_top_ten still needs
  // it.
  int error = write_save_file(path, mode);
  if (error != 0) return error;
  // The program ends after a save: the score file is not used again.
  if (score_fd >= 0) close(score_fd);
  score_fd = -1;
  return 0;
}

bool save_command() {
  message_position = 0;
  // kAsk and kName both lead to kExists, which leads to kWrite. A "no" or a failed write can lead
  // back to a question, so the loop ends only by a return.
  enum class Step { kAsk, kName, kExists, kWrite };
  Step step = save_path[0] != '\0' ? Step::kAsk : Step::kName;
  char name[kSavePathSize];
  char shown[kSavePathSize];
  // Only a player who answered the overwrite question replaces a file.
  platform::SaveMode mode = platform::SaveMode::keep_existing;
  for (;;) {
    switch (step) {
      case Step::kAsk: {
        printable_path(shown, sizeof shown, save_path);
        if (named_game)
          show_message("Save game? ");
        else
          show_message("save file (%s)? ", shown);
        Answer answer = ask_yes_or_no(read_game_key, "please answer Y or N");
        if (answer == Answer::kEscape) return false;
        if (answer == Answer::kYes) {
          copy_bounded(name, sizeof name, save_path);
          step = Step::kExists;
        } else {
          step = Step::kName;
        }
        break;
      }
      case Step::kName:
        if (named_game) {
          show_message("");
          return false;
        }
        show_message("file name: ");
        name[0] = '\0';
        if (edit_text_line(name, sizeof name, stdscr) == 1) {
          show_message("");
          return false;
        }
        step = Step::kExists;
        break;
      case Step::kExists: {
        // A yes given for an earlier name must not carry over to this one.
        mode = platform::SaveMode::keep_existing;
        struct stat info;
        // lstat looks at a link itself, so a link whose target is gone still counts as an existing
        // file.
        if (lstat(name, &info) != 0) {
          step = Step::kWrite;
          break;
        }
        message_position = 0;
        show_message("File exists.  Do you wish to overwrite it?");
        Answer answer = ask_yes_or_no(read_key_or_quit, "Please answer Y or N");
        if (answer == Answer::kEscape) return false;
        if (answer == Answer::kYes) {
          printable_path(shown, sizeof shown, name);
          show_message("file name: %s", shown);
          mode = platform::SaveMode::replace;
          step = Step::kWrite;
        } else {
          step = save_path[0] != '\0' ? Step::kAsk : Step::kName;
        }
        break;
      }
      case Step::kWrite: {
        // save_path takes the new name before the write and keeps it if the write fails;
        // save_on_fatal_signal would then save there.
        copy_bounded(save_path, sizeof save_path, name);
        int error = store_game_file(save_path, mode);
        if (error == 0) return true;
        // Nothing was saved, any older file is kept and the game goes on.
        if (error == EEXIST && mode == platform::SaveMode::keep_existing) {
          step = Step::kExists;  // a file appeared since the question
          break;
        }
        message_position = 0;
        show_message("%s", strerror(error));
        // For a named game, going on to kName would blank the error text at once.
        if (named_game) return false;
        step = Step::kName;
        break;
      }
    }
  }
}

void save_on_fatal_signal(int) {
  // A further hangup or terminate request could otherwise break into the half-written save.
  for (int sig : {SIGABRT, SIGFPE, SIGILL, SIGINT, SIGSEGV, SIGTERM, SIGHUP}) signal(sig, SIG_IGN);
  int error = 0;
  // Nobody is asked here, so a file at the path is kept.
  if (save_path[0] != '\0') error = store_game_file(save_path, platform::SaveMode::keep_existing);
  platform::end_screen();
  if (error != 0) printf("\nThe game could not be saved: %s\n", strerror(error));
  fflush(stdout);
  // _exit does not flush stdio, hence the fflush before it.
  _exit(1);
}

bool restore_saved_game(const char *path) {
  if (strcmp(path, "-r") == 0) path = save_path;
  char used_path[kSavePathSize];
  char shown[kSavePathSize];
  printable_path(shown, sizeof shown, path);
  // A longer path would not fit used_path whole, and a cut name could be that of another file,
  // which would then be read and unlinked.
  if (strlen(path) >= sizeof used_path)
    return fail_restore(nullptr, "%s: %s\n", shown, strerror(ENAMETOOLONG));
  copy_bounded(used_path, sizeof used_path, path);
  int fd = -1;
  switch (platform::open_for_restore(used_path, &fd)) {
    case platform::RestoreOpen::opened:
      break;
    case platform::RestoreOpen::missing:
      // The one case that returns true: no message is given and the screen is left alone.
      if (named_game) return true;
      return fail_restore(nullptr, "%s: %s\n", shown, strerror(ENOENT));
    case platform::RestoreOpen::linked:
      return fail_restore(nullptr, "Cannot restore from a linked file\n");
    case platform::RestoreOpen::not_regular:
      return fail_restore(nullptr, "Not a save file\n");
    case platform::RestoreOpen::failed:
      return fail_restore(nullptr, "%s: %s\n", shown, strerror(errno));
  }
  // From here the stream owns fd, so later failures hand `file` to fail_restore instead of closing
  // fd.
  FILE *file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return fail_restore(nullptr, "%s: %s\n", shown, strerror(errno));
  }
  fflush(stdout);

  reset_stream();
  char version[kSaveVersionSize] = {};
  read_scrambled_bytes(version, sizeof version, file);
  // A file shorter than the version text is also told as out of date, because the failed read
  // marks the stream.
  if (!stream_good() || memcmp(version, save_version_text, sizeof version) != 0)
    return fail_restore(file, "Sorry, saved game is out of date.\n");
  struct stat info {};
  if (fstat(fd, &info) != 0) return fail_restore(file, "%s: %s\n", shown, strerror(errno));
  int32_t saved_lines = load_int_field(file);
  int32_t saved_cols = load_int_field(file);
  if (!stream_good()) return fail_restore(file, "%s", fault_text(file));

  // LINES and COLS get their values when curses starts, so the size checks follow it. A larger
  // screen is accepted: a game saved on 24 lines restores on 40, but not on 20.
  if (stdscr == nullptr) {
    platform::start_screen("quarn4");
  }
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
  keypad(stdscr, TRUE);
  message_position = 0;
  time_t modified = info.st_mtime;
  const char *when = ctime(&modified);
  // ctime's text ends in a newline, which the fallback copies.
  mvprintw(0, 0, "%s: %s", shown, when != nullptr ? when : "\n");

  if (!load_game_state(file)) return fail_restore(file, "%s", fault_text(file));
  fclose(file);
  reset_stream();

  chmod(used_path, kRestoredFileMode);
  // Unlinking comes after the whole load and before play: a file that fails to load is kept, and a
  // game whose file cannot be removed is not played.
  if (unlink(used_path) != 0) return fail_restore(nullptr, "Cannot unlink file\n");
  // This test follows the unlink, so the file of a dead character is gone as well.
  if (hero.c.stats.hit_points <= 0)
    return fail_restore(nullptr, "This character is already dead.\n");

  // `path` may be save_path itself and the load ran in between, so the name comes back from the
  // private copy.
  copy_bounded(save_path, sizeof save_path, used_path);
  // Only a game that came back whole saves itself on a signal.
  install_signal_handlers();
  // clearok on curscr makes the next refresh repaint the whole terminal instead of just the
  // differences.
  clearok(curscr, TRUE);
  touchwin(stdscr);
  show_message("file name: %s", shown);
  reset_status_line();
  draw_status_line();
  start_play();
}
