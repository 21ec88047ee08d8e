// Saving and restoring a game: the "S" command, the save on a fatal signal,
// the save file written through a temporary file beside it, and restore.
#include <curses.h>
#include <errno.h>
#include <files.h>
#include <keys.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <records.h>
#include <save.h>
#include <scrambler.h>
#include <startup.h>
#include <state.h>
#include <status.h>
#include <sys/stat.h>
#include <turn_state.h>
#include <unistd.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Writes a game as three scrambled header blocks followed by the state, and reads it back in the
// same order. The player's command and the signal path both go through save_game_to, which fills a
// temporary file by way of store_game_file and then finishes or abandons it; they differ in
// whether an older file may be replaced. Restoring checks the headers, then the screen size, loads
// the state, removes the file and goes on to play. The save path is shared: the command and a
// restore set it, and the signal path uses it without asking.
const char save_version_text[] = "@(#)vers\t3.6 (Tamswick) 4/21/81";

namespace {

// Writer and reader both count on this size: a header text is padded with zero bytes to 80, so the
// three blocks take 240 bytes before the state begins.
constexpr size_t kHeaderBlock = 80;
constexpr int kFormatMajor = 36;
constexpr int kFormatMinor = 2;
// Must name the same numbers as the two constants above, because the reader compares the parsed
// pair with them: "Q36 2" gives 36 and 2.
constexpr char kFormatTag[] = "Q36 2\n";
constexpr mode_t kSaveFileMode = 0644;  // less the umask
constexpr mode_t kOwnerWritable = 0600;

bool is_yes(int key) { return key == 'y' || key == 'Y'; }
bool is_no(int key) { return key == 'n' || key == 'N'; }

// Ends a failed restore: the file closed, the terminal back, one message on
// standard output.
int fail_restore(FILE *file, const char *text) {
  // Callers pass null when no stream was opened or when it is closed already, so that it is not
  // closed twice.
  if (file != nullptr) fclose(file);
  platform::end_screen();
  fputs(text, stdout);
  fflush(stdout);
  return 0;
}

// Pads the text to a whole block and writes it scrambled. A short write is not returned but left
// in restore_error, where the first error stays and later ones are dropped.
void write_header_block(FILE *file, const char *text) {
  char block[kHeaderBlock] = {};
  snprintf(block, sizeof block, "%s", text);
  if (write_scrambled_bytes(block, sizeof block, file) != sizeof block && restore_error == 0)
    restore_error = errno != 0 ? errno : EIO;
}

// Reads a header block as a terminated text; false on a short read.
bool read_header_block(FILE *file, char *block) {
  if (read_scrambled_bytes(block, kHeaderBlock, file) != kHeaderBlock) return false;
  block[kHeaderBlock] = '\0';
  return true;
}

// Asks for a file name to save to; false when the player escaped.
bool ask_file_name() {
  show_message("File name: ");
  message_column = 0;
  char name[kPathSize] = "";
  if (edit_text_line(name, sizeof name, hero_view) == kEditQuit) {
    show_message("");
    return false;
  }
  // The path changes only after the edit was accepted, so an escape leaves the earlier one in
  // place.
  snprintf(save_path, sizeof save_path, "%s", name);
  return true;
}

}  // namespace

int store_game_file(FILE *file) {
  // restore_error is shared with the header writer, so it is cleared first, read after the three
  // blocks and cleared again before the state is written. Clearing errno keeps an old value from
  // being taken for a write error.
  restore_error = 0;
  errno = 0;
  write_header_block(file, save_version_text);
  write_header_block(file, kFormatTag);
  char size_line[kHeaderBlock];
  snprintf(size_line, sizeof size_line, "%d x %d\n", LINES, COLS);
  write_header_block(file, size_line);
  int error = restore_error;
  restore_error = 0;
  return error != 0 ? error : store_game_state(file);
}

SaveOutcome save_game_to(const char *path, platform::SaveMode mode, int *error) {
  wmove(hero_view, getmaxy(hero_view) - 1, 0);
  wrefresh(hero_view);
  platform::SaveFile save;
  if (!platform::begin_save(&save, path, kSaveFileMode)) {
    *error = errno != 0 ? errno : EIO;
    return SaveOutcome::not_opened;
  }
  *error = store_game_file(save.stream);
  // An incomplete temporary file is dropped before it can take the target's name.
  if (*error != 0) {
    platform::abandon_save(&save);
    return SaveOutcome::failed;
  }
  switch (platform::finish_save(&save, mode)) {
    case platform::SaveResult::saved:
      return SaveOutcome::saved;
    case platform::SaveResult::exists:
      *error = EEXIST;
      return SaveOutcome::failed;
    case platform::SaveResult::failed:
      break;
  }
  *error = errno != 0 ? errno : EIO;
  return SaveOutcome::failed;
}

bool save_command() {
  message_column = 0;
  bool ask_name = save_path[0] == '\0';
  // The path may come from outside (the home folder, an option): shown printable.
  char shown[kPathSize];
  platform::copy_printable_text(shown, sizeof shown, save_path, strlen(save_path));
  if (!ask_name) {
    if (named_game)
      show_message("Save game? ");
    else
      show_message("Save file (%s)? ", shown);
    int key;
    do key = read_key_or_quit(hero_view);
    while (!is_yes(key) && !is_no(key));
    message_column = 0;
    if (is_yes(key)) {
      show_message("File name: %s", shown);
    } else {
      if (named_game) return false;
      ask_name = true;
    }
  }
  for (;;) {
    if (ask_name && !ask_file_name()) return false;
    int error = 0;
    // The player named or confirmed this file: an older save there is replaced.
    switch (save_game_to(save_path, platform::SaveMode::replace, &error)) {
      case SaveOutcome::saved:
        return true;
      // When the file cannot be opened, the player is asked for another name and the loop tries
      // again, but a named game gives up. A failed write ends the command at once.
      case SaveOutcome::not_opened:
        message_column = 0;
        show_message("%s", strerror(error));
        if (named_game) return false;
        ask_name = true;
        break;
      case SaveOutcome::failed:
        message_column = 0;
        show_message("Save game failed!");
        return false;
    }
  }
}

void save_on_fatal_signal(int) {
  // Ignoring the signals comes first, so that a second one cannot break into this save. KILL and
  // STOP cannot be ignored.
  for (int sig = 1; sig < NSIG; sig++)
    if (sig != SIGKILL && sig != SIGSTOP) signal(sig, SIG_IGN);
  // The question ends with this game: a restored one must not show it.
  if (quit_asked && hero_view != nullptr) {
    wmove(hero_view, 0, 0);
    wclrtoeol(hero_view);
  }
  int error = 0;
  // Nobody is asked here, so a file already at the path is kept.
  bool saved = save_path[0] != '\0' &&
               save_game_to(save_path, platform::SaveMode::keep_existing, &error) == SaveOutcome::saved;
  platform::end_screen();
  if (save_path[0] != '\0' && !saved) printf("The game could not be saved: %s\n", strerror(error));
  fflush(stdout);
  exit(1);
}

// Reads the blocks in the order store_game_file wrote them and stops at the first that does not
// fit. On good, the stream stands at the start of the state, ready for load_game_state.
SaveHeader read_save_headers(FILE *file, int *lines, int *cols) {
  char block[kHeaderBlock + 1];
  if (!read_header_block(file, block)) return SaveHeader::damaged;
  if (strcmp(block, save_version_text) != 0) return SaveHeader::version_out_of_date;
  if (!read_header_block(file, block)) return SaveHeader::damaged;
  int major = 0, minor = 0;
  if (sscanf(block, "Q%d %d\n", &major, &minor) != 2 || major != kFormatMajor ||
      minor != kFormatMinor)
    return SaveHeader::format_out_of_date;
  if (!read_header_block(file, block)) return SaveHeader::damaged;
  if (sscanf(block, "%d x %d\n", lines, cols) != 2 || *lines < 1 || *cols < 1)
    return SaveHeader::damaged;
  return SaveHeader::good;
}

int restore_saved_game(const char *path) {
  if (strcmp(path, "-r") == 0) path = save_path;
  // A separate copy is needed because path may be save_path itself, which is written from this
  // copy near the end. A name too long for it is refused, not cut short.
  char used_path[kPathSize];
  if (strlen(path) >= sizeof used_path) {
    errno = ENAMETOOLONG;
    perror(path);
    return 0;
  }
  snprintf(used_path, sizeof used_path, "%s", path);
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
      return fail_restore(nullptr, "Cannot restore from a linked file\n");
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

  int saved_lines = 0, saved_cols = 0;
  switch (read_save_headers(file, &saved_lines, &saved_cols)) {
    case SaveHeader::good:
      break;
    case SaveHeader::version_out_of_date:
      return fail_restore(file, "Sorry, saved game is out of date.\n");
    case SaveHeader::format_out_of_date:
      return fail_restore(file, "Sorry, saved game format is out of date.\n");
    case SaveHeader::damaged:
      return fail_restore(file, "Cannot restore file\n");
  }
  // LINES and COLS are set when curses starts, so the size check has to come after this. A game
  // saved at 24 lines is refused on 20 and accepted on 30.
  if (stdscr == nullptr) start_curses();
  char text[2 * kHeaderBlock];
  if (LINES < saved_lines) {
    snprintf(text, sizeof text,
             "Sorry, original game was played on a screen with %d lines.\n"
             "Current screen only has %d lines. Unable to restore game\n",
             saved_lines, LINES);
    return fail_restore(file, text);
  }
  if (COLS < saved_cols) {
    snprintf(text, sizeof text,
             "Sorry, original game was played on a screen with %d columns.\n"
             "Current screen only has %d columns. Unable to restore game\n",
             saved_cols, COLS);
    return fail_restore(file, text);
  }
  create_game_windows();
  nonl();
  message_column = 0;
  char shown[kPathSize];
  platform::copy_printable_text(shown, sizeof shown, used_path, strlen(used_path));
  mvwaddstr(hero_view, 0, 0, shown);

  if (load_game_state(file) != 0) return fail_restore(file, "Cannot restore file\n");
  fclose(file);
  // A wizard's file stays for another restore.
  if (!wizard_mode) {
    chmod(used_path, kOwnerWritable);
    if (unlink(used_path) != 0) return fail_restore(nullptr, "Cannot unlink file\n");
  }
  // Tested after the file was removed, so a dead hero's save is gone too, except in wizard mode.
  if (hero.stats.hp <= 0) return fail_restore(nullptr, "This character is already dead.\n");

  // A later signal saves back to this path. The file was unlinked above, so keep_existing finds
  // the name free unless a new file has appeared or a wizard's file was left there.
  snprintf(save_path, sizeof save_path, "%s", used_path);
  // Only a game that came back whole saves itself on a signal.
  install_signal_handlers();
  clearok(curscr, TRUE);
  redraw_hero_view();
  draw_status_line();
  start_play();
}
