// The save frame shared in the same form by the advanced games: "S" with its
// questions, the save written beside its file and moved into place, and the
// end of a failed restore.
#include <advanced/save_frame.h>
#include <advanced/scrambler.h>
#include <curses.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr mode_t kCommandSaveMode = 0666;  // less the umask

// The save path comes from the home folder or the command line: it is shown
// through the printable rule. A control character takes two places.
struct ShownPath {
  char text[2 * sizeof save_path];
  ShownPath() { platform::copy_printable_text(text, sizeof text, save_path, strnlen(save_path, sizeof save_path)); }
};

// The answer to "Save file (%s)? ": 'y', 'n', or escape.
int ask_save_question() {
  if (named_game)
    show_message("Save game? ");
  else
    show_message("Save file (%s)? ", ShownPath().text);
  for (;;) {
    int key = read_command_key(view_window);  // control-C asks to quit
    if (key == 'y' || key == 'Y') return 'y';
    if (key == 'n' || key == 'N') return 'n';
    if (key == kEscape) return kEscape;
  }
}

}  // namespace

int write_save_file(const char *path, platform::SaveMode mode, mode_t file_mode) {
  platform::SaveFile save;
  if (!platform::begin_save(&save, path, file_mode)) return errno != 0 ? errno : EIO;
  if (!store_game_file(fileno(save.stream))) {
    platform::abandon_save(&save);
    return kSaveNotWritten;
  }
  switch (platform::finish_save(&save, mode)) {
    case platform::SaveResult::saved:
      return 0;
    case platform::SaveResult::exists:
      return EEXIST;
    case platform::SaveResult::failed:
      break;
  }
  return kSaveNotWritten;
}

bool fail_restore(int fd, const char *text) {
  if (fd >= 0) close(fd);
  platform::end_screen();
  fputs(text, stdout);
  fflush(stdout);
  return false;
}

bool store_save_header(int fd, const char *version, size_t version_size, char *size_line,
                       size_t line_size) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  // Each header part is one call, so each starts at key byte 0.
  if (write_scrambled_bytes(version, version_size, fd) != static_cast<int>(version_size))
    return false;
  snprintf(size_line, line_size, "%d x %d\n", LINES, COLS);
  return write_scrambled_bytes(size_line, line_size, fd) == static_cast<int>(line_size);
}

bool read_version_matches(int fd, const char *version, size_t version_size) {
  std::vector<char> read(version_size);
  return read_scrambled_bytes(read.data(), version_size, fd) == static_cast<int>(version_size) &&
         memcmp(read.data(), version, version_size) == 0;
}

RestoreFile open_restore_file(const char *path, char *used, size_t size, int *fd,
                              const RestoreRefusals &texts) {
  if (strcmp(path, "-r") == 0) path = save_path;
  if (strlen(path) >= size) {
    errno = ENAMETOOLONG;
    perror(path);
    return RestoreFile::refused;
  }
  snprintf(used, size, "%s", path);
  switch (platform::open_for_restore(used, fd)) {
    case platform::RestoreOpen::opened:
      return RestoreFile::opened;
    case platform::RestoreOpen::missing:
      if (named_game) return RestoreFile::start_new;
      errno = ENOENT;
      perror(used);
      return RestoreFile::refused;
    case platform::RestoreOpen::linked:
      fail_restore(-1, texts.linked);
      return RestoreFile::refused;
    case platform::RestoreOpen::not_regular:
      fail_restore(-1, texts.not_regular);
      return RestoreFile::refused;
    case platform::RestoreOpen::failed:
      break;
  }
  perror(used);
  return RestoreFile::refused;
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
      show_message("File name: %s", ShownPath().text);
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
      if (!ask_save_file_name()) return false;
      mode = platform::SaveMode::keep_existing;
    }
    int result = write_save_file(save_path, mode, kCommandSaveMode);
    if (result == 0) return true;
    msg_col = 0;  // the line holds the question and its answer
    if (result == kSaveNotWritten) {
      show_message("Cannot create save file.");
      return false;
    }
    show_message("%s", strerror(result));
    if (named_game) return false;
    ask_name = true;
  }
}
