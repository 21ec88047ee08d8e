// The file rules every game shares: score and log files opened only when
// regular, score-file locks and notes, saves through a temporary file,
// restores of regular files only, path joins and cleaned file names.
#include <fcntl.h>
#include <platform/files.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

constexpr long kRetryNanoseconds = 10'000'000;  // between lock attempts
constexpr int kTempAttempts = 3;                // stale temporary files removed in a row

long milliseconds_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1'000'000L;
}

flock first_byte(short type) {
  flock region{};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 1;
  return region;
}

// Takes a lock of `type` on the first byte of `fd`, retrying until
// `wait_ms` has passed.
bool take_lock(int fd, short type, int wait_ms) {
  const long deadline = milliseconds_now() + wait_ms;
  for (;;) {
    flock region = first_byte(type);
    if (fcntl(fd, F_SETLK, &region) == 0) return true;
    if (errno != EACCES && errno != EAGAIN && errno != EINTR) return false;
    if (milliseconds_now() >= deadline) {
      errno = ETIMEDOUT;
      return false;
    }
    timespec pause{0, kRetryNanoseconds};
    nanosleep(&pause, nullptr);
  }
}

// Open-file locks on the temporary file: held by the open file itself, so a
// save in progress in this very process counts as busy too.
bool try_lock_open_file(int fd) {
  flock region = first_byte(F_WRLCK);
  return fcntl(fd, F_OFD_SETLK, &region) == 0;
}

bool same_file(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at `path` when no save holds it: the one a
// killed save left. False with EBUSY when a save is writing it.
bool remove_stale_temp(const char *path) {
  int fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    // A link or a FIFO under the temporary name is nobody's save: drop it.
    return unlink(path) == 0 || errno == ENOENT;
  }
  bool removed = false;
  struct stat opened {
  }, named{};
  if (!try_lock_open_file(fd)) {
    errno = EBUSY;
  } else if (fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && !same_file(opened, named)) {
    removed = true;  // replaced meanwhile: look again
  } else {
    removed = unlink(path) == 0 || errno == ENOENT;
  }
  int error = errno;
  close(fd);
  errno = error;
  return removed;
}

// Creates the temporary file and locks it; true with *fd set, false with
// errno set (EAGAIN when another save took the name meanwhile).
bool create_locked_temp(const char *path, mode_t mode, int *fd) {
  int created = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (created < 0) return false;
  struct stat opened {
  }, named{};
  if (try_lock_open_file(created) && fstat(created, &opened) == 0 && lstat(path, &named) == 0 &&
      same_file(opened, named)) {
    *fd = created;
    return true;
  }
  close(created);
  errno = EAGAIN;
  return false;
}

// Syncs the folder holding `path` so a rename in it lasts; best effort.
void sync_folder_of(const char *path) {
  char folder[PATH_MAX];
  snprintf(folder, sizeof folder, "%s", path);
  char *slash = strrchr(folder, '/');
  if (slash == nullptr)
    snprintf(folder, sizeof folder, ".");
  else if (slash == folder)
    slash[1] = '\0';
  else
    *slash = '\0';
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Moves `from` onto `to` only when nothing is at `to`.
SaveResult rename_keeping(const char *from, const char *to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return SaveResult::saved;
  if (errno == EEXIST) return SaveResult::exists;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return SaveResult::failed;
  // The filesystem cannot rename without replacing: a hard link can.
  if (link(from, to) != 0) return errno == EEXIST ? SaveResult::exists : SaveResult::failed;
  unlink(from);
  return SaveResult::saved;
}

// Opens `path` with `flags` when it is a regular file or nothing (then
// created when `flags` has O_CREAT): never blocking on a FIFO or device,
// never following a link. *fd is left blocking again; *links gets its count
// of hard links.
KeptFile open_regular(const char *path, int flags, mode_t mode, int *fd, nlink_t *links) {
  *fd = -1;
  struct stat named {};
  bool there = lstat(path, &named) == 0;
  if (there) {
    if (S_ISLNK(named.st_mode)) return KeptFile::linked;
    if (!S_ISREG(named.st_mode)) return KeptFile::not_regular;
  } else if (errno != ENOENT) {
    return KeptFile::failed;
  } else if ((flags & O_CREAT) == 0) {
    return KeptFile::missing;
  }
  // The flags hold even if a link or a FIFO took the name since the check.
  int opened = open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (opened < 0) {
    if (errno == ELOOP) return KeptFile::linked;
    if (errno == ENXIO) return KeptFile::not_regular;  // a FIFO nobody reads
    return errno == ENOENT ? KeptFile::missing : KeptFile::failed;
  }
  struct stat info {};
  KeptFile result = KeptFile::writable;
  if (fstat(opened, &info) != 0)
    result = KeptFile::failed;
  else if (!S_ISREG(info.st_mode))
    result = KeptFile::not_regular;
  else if (there && !same_file(info, named))
    result = KeptFile::linked;  // another file put in its place meanwhile
  else if (fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK) != 0)
    result = KeptFile::failed;
  if (result != KeptFile::writable) {
    int error = errno;
    close(opened);
    errno = error;
    return result;
  }
  *fd = opened;
  *links = info.st_nlink;
  return result;
}

bool is_unsafe_name_byte(unsigned char c) {
  return c == '/' || c == '\\' || c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0);
}

}  // namespace

bool lock_file(int fd, int wait_ms) { return take_lock(fd, F_WRLCK, wait_ms); }

void unlock_file(int fd) {
  flock region = first_byte(F_UNLCK);
  fcntl(fd, F_SETLK, &region);
}

bool lock_score_file(int fd, int wait_ms) {
  int access = fcntl(fd, F_GETFL);
  if (access < 0) return false;
  return take_lock(fd, (access & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK, wait_ms);
}

KeptFile open_score_file(const char *path, mode_t mode, bool create, int *fd) {
  nlink_t links = 0;
  KeptFile result = open_regular(path, O_RDWR | (create ? O_CREAT : 0), mode, fd, &links);
  if (result != KeptFile::failed || (errno != EACCES && errno != EPERM && errno != EROFS))
    return result;
  // Not the player's to write: the list can still be shown.
  int error = errno;
  result = open_regular(path, O_RDONLY, 0, fd, &links);
  if (result == KeptFile::missing) {  // nothing there, and it could not be made
    errno = error;
    return KeptFile::failed;
  }
  return result == KeptFile::writable ? KeptFile::read_only : result;
}

KeptFile open_log_file(const char *path, mode_t mode, int *fd) {
  nlink_t links = 0;
  return open_regular(path, O_WRONLY | O_APPEND | O_CREAT, mode, fd, &links);
}

namespace {

FILE *stream_of(int fd, const char *access, KeptFile *state) {
  if (fd < 0) return nullptr;
  FILE *stream = fdopen(fd, access);
  if (stream == nullptr) {
    int error = errno;
    close(fd);
    errno = error;
    *state = KeptFile::failed;
  }
  return stream;
}

}  // namespace

FILE *open_score_stream(const char *path, mode_t mode, bool create, KeptFile *state) {
  int fd = -1;
  *state = open_score_file(path, mode, create, &fd);
  return stream_of(fd, *state == KeptFile::writable ? "r+" : "r", state);
}

FILE *open_log_stream(const char *path, mode_t mode, KeptFile *state) {
  int fd = -1;
  *state = open_log_file(path, mode, &fd);
  return stream_of(fd, "a", state);
}

bool say_refused(FILE *out, KeptFile state, const char *what) {
  if (state == KeptFile::linked)
    fprintf(out, "Sorry, the %s is a symbolic link: it is left alone.\n", what);
  else if (state == KeptFile::not_regular)
    fprintf(out, "Sorry, the %s is not a regular file: it is left alone.\n", what);
  else
    return false;
  fflush(out);
  return true;
}

void say_score_notes(FILE *out, bool read_only, ScoreRead read, bool entry_lost) {
  if (read_only) fprintf(out, "Sorry, the score file is read-only: the list cannot be changed.\n");
  if (read == ScoreRead::damaged)
    fprintf(out,
            "Sorry, the score file is damaged: it is shown as far as it reads, not changed.\n");
  if (entry_lost) fprintf(out, "Sorry, your score could not be recorded.\n");
  fflush(out);
}

bool begin_save(SaveFile *save, const char *target, mode_t mode) {
  *save = SaveFile{};
  size_t length = strlen(target);
  if (length == 0 || length + sizeof kSaveTempSuffix > sizeof save->temp_path) {
    errno = length == 0 ? ENOENT : ENAMETOOLONG;
    return false;
  }
  snprintf(save->target_path, sizeof save->target_path, "%s", target);
  // The temporary file's own name must fit a file name too: a target whose
  // name fills it has its name cut for the temporary file only.
  const char *slash = strrchr(target, '/');
  size_t folder = slash == nullptr ? 0 : static_cast<size_t>(slash - target) + 1;
  size_t name = length - folder;
  size_t room = NAME_MAX - (sizeof kSaveTempSuffix - 1);
  int kept = static_cast<int>(folder + (name > room ? room : name));
  snprintf(save->temp_path, sizeof save->temp_path, "%.*s%s", kept, target, kSaveTempSuffix);
  int fd = -1;
  for (int attempt = 0; fd < 0; attempt++) {
    if (create_locked_temp(save->temp_path, mode, &fd)) break;
    if ((errno != EEXIST && errno != EAGAIN) || attempt == kTempAttempts) return false;
    if (!remove_stale_temp(save->temp_path)) return false;
  }
  save->stream = fdopen(fd, "wb");
  if (save->stream == nullptr) {
    int error = errno;
    unlink(save->temp_path);
    close(fd);
    errno = error;
    return false;
  }
  return true;
}

SaveResult finish_save(SaveFile *save, SaveMode mode) {
  int error = 0;
  if (fflush(save->stream) != 0 || ferror(save->stream)) error = errno != 0 ? errno : EIO;
  if (fsync(fileno(save->stream)) != 0 && error == 0) error = errno;
  // The lock goes with the close, so the name is settled first.
  SaveResult result = SaveResult::failed;
  if (error == 0) {
    if (mode == SaveMode::replace)
      result =
          rename(save->temp_path, save->target_path) == 0 ? SaveResult::saved : SaveResult::failed;
    else
      result = rename_keeping(save->temp_path, save->target_path);
    if (result == SaveResult::failed) error = errno;
  }
  if (result != SaveResult::saved) unlink(save->temp_path);
  fclose(save->stream);  // synced already: a close error now loses nothing
  save->stream = nullptr;
  if (result == SaveResult::saved) sync_folder_of(save->target_path);
  errno = error;
  return result;
}

void abandon_save(SaveFile *save) {
  if (save->stream == nullptr) return;
  unlink(save->temp_path);
  fclose(save->stream);
  save->stream = nullptr;
}

RestoreOpen open_for_restore(const char *path, int *fd) {
  nlink_t links = 0;
  switch (open_regular(path, O_RDONLY, 0, fd, &links)) {
    case KeptFile::writable:
      break;
    case KeptFile::missing:
      return RestoreOpen::missing;
    case KeptFile::linked:
      return RestoreOpen::linked;
    case KeptFile::not_regular:
      return RestoreOpen::not_regular;
    default:
      return RestoreOpen::failed;
  }
  if (links == 1) return RestoreOpen::opened;
  close(*fd);
  *fd = -1;
  return RestoreOpen::linked;
}

bool join_path(char *out, size_t size, const char *folder, const char *name) {
  size_t folder_length = strlen(folder);
  bool slash = folder_length > 0 && folder[folder_length - 1] != '/';
  int needed = snprintf(out, size, "%s%s%s", folder, slash ? "/" : "", name);
  if (needed >= 0 && static_cast<size_t>(needed) < size) return true;
  if (size > 0) out[0] = '\0';
  return false;
}

bool clean_file_name(char *out, size_t size, const char *name, size_t room) {
  size_t length = strnlen(name, room + 1);
  bool dots = strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
  if (length == 0 || length > room || length >= size || dots) {
    if (size > 0) out[0] = '\0';
    return false;
  }
  for (size_t i = 0; i < length; i++) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    out[i] = is_unsafe_name_byte(c) ? '_' : static_cast<char>(c);
  }
  out[length] = '\0';
  return true;
}

}  // namespace platform
