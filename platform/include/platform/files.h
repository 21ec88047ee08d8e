// The rules every game follows for the files it keeps: score files changed
// under a lock, saves that never replace a file by accident, restores that
// open only regular files, paths that are never cut and file names built
// from a player's name that stay in their folder.
#pragma once

#include <limits.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

namespace platform {

// How long a game waits for another game to let go of the score file.
constexpr int kLockWaitMilliseconds = 5000;

// Takes an fcntl write lock on the first byte of `fd` (open for writing),
// retrying until `wait_ms` has passed. Every game locks the same byte, which
// serialises whole-file rewrites; hold it from before the read until after
// the write. False with errno set (ETIMEDOUT when another holder kept it)
// when the lock was not taken.
bool lock_file(int fd, int wait_ms = kLockWaitMilliseconds);

// Lets go of the lock lock_file took.
void unlock_file(int fd);

// Whether a save may replace a file already at its target.
enum class SaveMode { keep_existing, replace };

enum class SaveResult {
  saved,   // the target now holds the new file
  exists,  // keep_existing and a file was there: it is untouched
  failed,  // errno says why; any older file is untouched
};

// A save being written: write through `stream`, then finish_save or
// abandon_save.
struct SaveFile {
  FILE *stream = nullptr;
  char temp_path[PATH_MAX] = {};
  char target_path[PATH_MAX] = {};
};

// What begin_save puts behind the target's name for its temporary file; a
// game leaves room for it in its file names.
constexpr char kSaveTempSuffix[] = ".tmp";

// Opens the temporary file beside `target` (target + kSaveTempSuffix) for a new save,
// created with `mode` less the umask. A temporary file left by a save that
// was killed is removed first; one another game is writing right now gives
// false with errno EBUSY. False with errno set on any failure.
bool begin_save(SaveFile *save, const char *target, mode_t mode);

// Flushes, syncs and closes the stream, then moves the temporary file onto
// the target: with keep_existing never over a file that is there (even one
// that appeared meanwhile). The temporary file is removed unless saved.
SaveResult finish_save(SaveFile *save, SaveMode mode);

// Closes and removes the temporary file of a save the game gave up.
void abandon_save(SaveFile *save);

enum class RestoreOpen {
  opened,       // *fd is open for reading, blocking, on a regular file
  missing,      // nothing at the path
  linked,       // a symbolic link, or a file with another hard link
  not_regular,  // a FIFO, folder, device or socket: "Not a save file"
  failed,       // errno says why
};

// Opens `path` for a restore without ever blocking on it: only a regular
// file with a single link is opened.
RestoreOpen open_for_restore(const char *path, int *fd);

// Writes `folder` followed by `name` into `out` (`size` bytes), with a "/"
// between them when the folder has none at its end; an empty folder gives
// the name alone. False, with `out` empty, when the whole path would not
// fit: it is never cut, so the caller can fall back to the working folder.
bool join_path(char *out, size_t size, const char *folder, const char *name);

// Copies a player's `name` into `out` as a file-name part, with path
// separators and control characters replaced by "_" so it can never point
// outside its folder. The whole name is kept: false, with `out` empty, when
// the name is longer than `room` characters (what the game's file name
// leaves it within NAME_MAX) or than `out` holds, or is empty, "." or "..".
bool clean_file_name(char *out, size_t size, const char *name, size_t room = NAME_MAX);

}  // namespace platform
