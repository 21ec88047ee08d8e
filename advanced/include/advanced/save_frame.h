// The save frame the advanced games share: the "S" command with its
// questions, the save through a temporary file moved into place, and the end
// of a failed restore, over each game's file names and windows.
#pragma once

#include <files.h>
#include <messages.h>
#include <platform/files.h>
#include <signals.h>
#include <sys/types.h>
#include <windows.h>

#include <cstddef>

// What write_save_file gives for a file that was not written whole.
constexpr int kSaveNotWritten = -1;

// The "S" command; true when the game has been saved.
bool save_command();
// Each game's own: writes the header and the whole state to `fd`; true when
// all went out.
bool store_game_file(int fd);

// Each game's own: asks for the save file's name on the message line and
// puts it in save_path; false when the player cancels.
bool ask_save_file_name();
// Writes the game to a temporary file beside `path` and moves it there.
// Returns 0, kSaveNotWritten, or the errno of a file that could not be made
// (EEXIST when `mode` keeps a file that is there).
int write_save_file(const char *path, platform::SaveMode mode, mode_t file_mode);
// Ends a failed restore: closes `fd` (when it is 0 or more), gives the
// terminal back and prints `text`; false.
bool fail_restore(int fd, const char *text);

// Writes the save header at the start of `fd`: `version` (`version_size`
// bytes), then the terminal's size as "LINES x COLS" formatted into
// `size_line` and written whole (`line_size` bytes); false on a short write.
bool store_save_header(int fd, const char *version, size_t version_size, char *size_line,
                       size_t line_size);
// Whether the next `version_size` bytes of `fd` are `version`.
bool read_version_matches(int fd, const char *version, size_t version_size);

// How the file a restore names opened: ready to read, missing for a named
// game (which then starts anew), or refused with its message shown.
enum class RestoreFile { opened, start_new, refused };
// The game's own texts for a linked file and for one that is not a file.
struct RestoreRefusals {
  const char *linked;
  const char *not_regular;
};
// Opens the file `path` names ("-r" for save_path) into *fd, its path copied
// into `used` of `size` bytes; a path too long for it is refused.
RestoreFile open_restore_file(const char *path, char *used, size_t size, int *fd,
                              const RestoreRefusals &texts);
