// The rules every game follows for the files it keeps: score and log files
// that are only ever regular files, score files changed under a lock and
// never written when damaged, saves that never replace a file by accident,
// restores that open only regular files, paths that are never cut and file
// names built from a player's name that stay in their folder.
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

// What begin_save puts behind the target's name for its temporary file (the
// name cut first where it would not fit a file name with it).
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

// What opening a score or log file gave.
enum class KeptFile {
  writable,     // *fd open for reading and writing (a log: for appending)
  read_only,    // *fd open for reading only: the player may not write the file
  missing,      // nothing at the path, and it was not to be created
  linked,       // a symbolic link: refused, never followed
  not_regular,  // a FIFO, folder, device or socket: refused, never opened
  failed,       // errno says why
};

// Opens the score file at `path` for reading and writing, creating it with
// `mode` less the umask when nothing is there and `create` is set. It never
// blocks and never follows a symbolic link: only a regular file is opened
// (*fd then blocking again, close-on-exec). A file the player may read but
// not write is opened for reading only.
KeptFile open_score_file(const char *path, mode_t mode, bool create, int *fd);

// Opens the log at `path` for appending, created with `mode` less the umask,
// with the same refusals; never read_only or missing.
KeptFile open_log_file(const char *path, mode_t mode, int *fd);

// open_score_file and open_log_file giving a stream ("r+" or "r"; "a"):
// null when there is none, *state saying why.
FILE *open_score_stream(const char *path, mode_t mode, bool create, KeptFile *state);
FILE *open_log_stream(const char *path, mode_t mode, KeptFile *state);

// For a refused file (linked or not_regular) prints on `out` the line that
// says so ("Sorry, the score file is a symbolic link: it is left alone.",
// `what` being "score file" or "log file") and returns true; false and
// nothing printed for any other state.
bool say_refused(FILE *out, KeptFile state, const char *what);

// Locks the score file behind `fd` for a read and the rewrite after it: a
// write lock when `fd` is open for writing, a read lock (which waits only
// for a game writing) when it is open for reading only. As lock_file.
bool lock_score_file(int fd, int wait_ms = kLockWaitMilliseconds);

// How much of a score file was read: nothing (a new, empty file), all of
// it, or less, in which case it is damaged and never written.
enum class ScoreRead { empty, whole, damaged };

// The lines every game prints under its score list: that the file is
// read-only, that it is damaged, and (with `entry_lost`, an ending the file
// could not take) that the score was not recorded.
void say_score_notes(FILE *out, bool read_only, ScoreRead read, bool entry_lost);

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
