/*
 * Runs the platform file functions against real files: locks between processes, saves written
 * through a temporary file, opening for restore, score and log files, and the building and
 * cleaning of names. Tests that touch the disk work in a TempFolder of their own; what they share
 * is the process umask, which two of them change and put back. Locking needs a second process, so
 * those tests fork children that leave through _exit and report by exit status, in some cases
 * after a byte down a pipe has said that the lock is held. A save runs from begin_save through
 * writes to its stream to finish_save or abandon_save.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <platform/files.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {

using platform::KeptFile;
using platform::RestoreOpen;
using platform::SaveFile;
using platform::SaveMode;
using platform::SaveResult;
using testsupport::TempFolder;

// Uses the steady clock, so a change of the system time during a test can't upset the measured
// wait. Parts of a millisecond are dropped.
long elapsed_ms(std::chrono::steady_clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - since)
                               .count());
}

// Gives -1 for a child ended by a signal, which no exit status can equal, so a crash never passes
// for a result.
int wait_child(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child holds the lock for about 400 ms while the parent tries twice, first with a wait
// shorter than that and then with a longer one.
TEST(ScoreLock, SecondProcessWaitsForTheFirst) {
  TempFolder folder;
  const std::string path = folder.file("scores");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    bool locked = platform::lock_file(fd, 1000);
    // The child sends its result to the parent, as a failed expectation in the child would not
    // reach the parent's test run.
    char byte = locked ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    usleep(400'000);
    platform::unlock_file(fd);
    _exit(locked ? 0 : 1);
  }
  // Blocks until the child has tried for the lock; without this the parent could get there first.
  // The child has also created the file by then, so the parent's open needs no O_CREAT.
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  int fd = open(path.c_str(), O_RDWR, 0600);
  ASSERT_GE(fd, 0);

  // Too short a wait gives up with ETIMEDOUT; a longer one gets the lock
  // once the holder lets go.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::lock_file(fd, 100));
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_GE(elapsed_ms(start), 90);  // the last retry may fall a little short of the wait
  EXPECT_TRUE(platform::lock_file(fd, 3000));
  // Counted from before the first try. The holder sleeps 400 ms after its byte, so success well
  // before that would mean the lock was shared; the 100 ms of slack allow for a parent that starts
  // its clock late.
  EXPECT_GE(elapsed_ms(start), 300);
  platform::unlock_file(fd);
  close(fd);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(wait_child(holder), 0);
}

// Eight writers with six entries each make 48 different lines. If two writers overlapped, one
// would write back a list without the other's line, and the count at the end would fall short.
TEST(ScoreLock, ConcurrentWritersLoseNoEntry) {
  constexpr int kWriters = 8;
  constexpr int kEntriesEach = 6;
  TempFolder folder;
  const std::string path = folder.file("scores");
  pid_t writers[kWriters];
  for (int w = 0; w < kWriters; w++) {
    writers[w] = fork();
    if (writers[w] != 0) continue;
    // Each writer reads the whole file, adds a line and writes it all back,
    // as a game rewrites its score list.
    for (int e = 0; e < kEntriesEach; e++) {
      int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
      if (fd < 0 || !platform::lock_file(fd)) _exit(1);
      char buffer[4096];
      // Keeps 64 bytes of the buffer free for the line added below. All 48 lines take 4 bytes
      // each, 192 in all, so one read holds the whole file.
      ssize_t got = pread(fd, buffer, sizeof buffer - 64, 0);
      if (got < 0) _exit(1);
      usleep(1000);  // widen the window a lost update needs
      got += snprintf(buffer + got, 64, "%d-%d\n", w, e);
      // The file is empty between these two calls. A writer that read it then, without the lock,
      // would write back its own line alone.
      if (ftruncate(fd, 0) != 0 || pwrite(fd, buffer, static_cast<size_t>(got), 0) != got) _exit(1);
      platform::unlock_file(fd);
      close(fd);
    }
    _exit(0);
  }
  for (pid_t pid : writers) EXPECT_EQ(wait_child(pid), 0);
  std::istringstream lines(folder.read("scores"));
  // Entries differ by writer and turn, so a set counts each one once, and a line written twice
  // can't stand in for a lost one.
  std::set<std::string> entries;
  for (std::string line; std::getline(lines, line);) entries.insert(line);
  EXPECT_EQ(entries.size(), static_cast<size_t>(kWriters * kEntriesEach));
}

// Writes `text` as a save to `target`.
SaveResult save_text(const std::string &target, const std::string &text, SaveMode mode) {
  SaveFile save;
  // Nothing was begun here, so there is no stream to write to and no save to finish.
  if (!platform::begin_save(&save, target.c_str(), 0644)) return SaveResult::failed;
  fputs(text.c_str(), save.stream);
  return platform::finish_save(&save, mode);
}

// `content` is what the target must hold afterwards: a save refused with `exists` leaves the old
// bytes alone. The temporary file has to be gone either way.
TEST(Save, KeepsOrReplacesAnExistingFileAsAsked) {
  struct Case {
    bool existing;
    SaveMode mode;
    SaveResult result;
    const char *content;
  } cases[] = {
      {false, SaveMode::keep_existing, SaveResult::saved, "new"},
      {true, SaveMode::keep_existing, SaveResult::exists, "old"},
      {true, SaveMode::replace, SaveResult::saved, "new"},
  };
  for (const Case &c : cases) {
    // A new folder for each case, or the file saved by the first would be there for the next.
    TempFolder folder;
    if (c.existing) folder.write("game.sav", "old");
    EXPECT_EQ(save_text(folder.file("game.sav"), "new", c.mode), c.result);
    EXPECT_EQ(folder.read("game.sav"), c.content);
    EXPECT_FALSE(folder.exists("game.sav.tmp"));
  }
}

// A target whose name nearly fills a file name still saves: only the
// temporary file's name is cut to leave room for its suffix.
TEST(Save, ATargetWithTheLongestNameSaves) {
  // The suffix ".tmp" takes 4 bytes: a name of NAME_MAX - 4 just fits with it, NAME_MAX - 3 is the
  // first that has to be cut, and NAME_MAX is the longest a target can have.
  for (size_t length : {size_t{NAME_MAX - 4}, size_t{NAME_MAX - 3}, size_t{NAME_MAX}}) {
    TempFolder folder;
    std::string name(length, 'n');
    EXPECT_EQ(save_text(folder.file(name), "new", SaveMode::keep_existing), SaveResult::saved)
        << length;
    EXPECT_EQ(folder.read(name), "new") << length;
    // All three lengths lead to this same temporary name, since the cut leaves NAME_MAX - 4 bytes
    // before the suffix.
    EXPECT_FALSE(folder.exists(name.substr(0, NAME_MAX - 4) + ".tmp")) << length;
  }
}

// The other file arrives after begin_save has succeeded, so a check made only at the start would
// miss it; finish_save has to notice it when it puts the save in place.
TEST(Save, AFileThatAppearsDuringTheSaveIsKept) {
  TempFolder folder;
  SaveFile save;
  ASSERT_TRUE(platform::begin_save(&save, folder.file("game.sav").c_str(), 0644));
  fputs("mine", save.stream);
  folder.write("game.sav", "theirs");
  EXPECT_EQ(platform::finish_save(&save, SaveMode::keep_existing), SaveResult::exists);
  EXPECT_EQ(folder.read("game.sav"), "theirs");
  EXPECT_FALSE(folder.exists("game.sav.tmp"));
}

// A leftover temporary file that no running save holds must not block a new one, unlike the live
// save in the next test, and none of its old bytes may end up in the target.
TEST(Save, RemovesTheTemporaryFileOfAKilledSave) {
  TempFolder folder;
  folder.write("game.sav.tmp", "half a save");
  EXPECT_EQ(save_text(folder.file("game.sav"), "whole", SaveMode::keep_existing),
            SaveResult::saved);
  EXPECT_EQ(folder.read("game.sav"), "whole");
  EXPECT_FALSE(folder.exists("game.sav.tmp"));
}

// Both saves belong to one process, so the refusal must work there too. The refused attempt must
// also leave the first save's temporary file alone, which the later finish and read show.
TEST(Save, ASaveInProgressIsNotTakenOver) {
  TempFolder folder;
  SaveFile first, second;
  ASSERT_TRUE(platform::begin_save(&first, folder.file("game.sav").c_str(), 0644));
  EXPECT_FALSE(platform::begin_save(&second, folder.file("game.sav").c_str(), 0644));
  EXPECT_EQ(errno, EBUSY);
  fputs("first", first.stream);
  EXPECT_EQ(platform::finish_save(&first, SaveMode::keep_existing), SaveResult::saved);
  EXPECT_EQ(folder.read("game.sav"), "first");
}

TEST(Save, HonoursTheUmaskAndReportsFailure) {
  TempFolder folder;
  // The mask takes bits away from the requested mode: 0644 without 027 leaves 0640.
  mode_t old = umask(027);
  EXPECT_EQ(save_text(folder.file("game.sav"), "x", SaveMode::keep_existing), SaveResult::saved);
  // The umask belongs to the whole process, so it is put back before anything else creates a file.
  umask(old);
  struct stat info {};
  ASSERT_EQ(stat(folder.file("game.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  SaveFile save;
  EXPECT_FALSE(platform::begin_save(&save, folder.file("no/such/folder/game.sav").c_str(), 0644));
  EXPECT_EQ(errno, ENOENT);
  // PATH_MAX counts the terminating null, so a path of PATH_MAX characters is one too long.
  const std::string too_long(PATH_MAX, 'a');
  EXPECT_FALSE(platform::begin_save(&save, too_long.c_str(), 0644));
  EXPECT_EQ(errno, ENAMETOOLONG);
}

// Giving up a save removes the temporary file and never creates the target.
TEST(Save, AbandonedSaveLeavesNothing) {
  TempFolder folder;
  SaveFile save;
  ASSERT_TRUE(platform::begin_save(&save, folder.file("game.sav").c_str(), 0644));
  platform::abandon_save(&save);
  EXPECT_FALSE(folder.exists("game.sav.tmp"));
  EXPECT_FALSE(folder.exists("game.sav"));
}

TEST(Restore, OpensOnlyARegularFileWithOneLink) {
  TempFolder folder;
  folder.write("save", "data");
  folder.write("twice", "data");
  // A hard link raises the file's link count to 2. The symbolic link below adds nothing to the
  // count of "save", which therefore still opens under its own name.
  ASSERT_EQ(link(folder.file("twice").c_str(), folder.file("twice2").c_str()), 0);
  ASSERT_EQ(symlink(folder.file("save").c_str(), folder.file("symbolic").c_str()), 0);
  // Nobody writes to this fifo, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.file("folder").c_str(), 0700), 0);
  struct Case {
    std::string path;
    RestoreOpen result;
  } cases[] = {
      {folder.file("save"), RestoreOpen::opened},
      {folder.file("none"), RestoreOpen::missing},
      {folder.file("twice"), RestoreOpen::linked},
      {folder.file("symbolic"), RestoreOpen::linked},
      {folder.file("fifo"), RestoreOpen::not_regular},
      {folder.file("folder"), RestoreOpen::not_regular},
      {"/dev/null", RestoreOpen::not_regular},
  };
  for (const Case &c : cases) {
    // Neither a descriptor nor -1, so the check below proves that a refusal sets `fd` itself.
    int fd = -2;
    EXPECT_EQ(platform::open_for_restore(c.path.c_str(), &fd), c.result) << c.path;
    if (c.result != RestoreOpen::opened) {
      EXPECT_EQ(fd, -1) << c.path;
      continue;
    }
    // Whatever flags the opening used, the caller gets a descriptor whose reads block as usual.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    char buffer[8] = {};
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 4);
    close(fd);
  }
}

// Score and log files: only a regular file (or nothing, then created) is
// opened, never blocking and never through a link; one the player may only
// read is opened for reading.
TEST(KeptFiles, OpenOnlyRegularFiles) {
  TempFolder folder;
  folder.write("scores", "data");
  folder.write("mine", "data");
  // Root may write despite the mode 0444, so the result expected for this file depends on the
  // effective user.
  ASSERT_EQ(chmod(folder.file("mine").c_str(), 0444), 0);
  ASSERT_EQ(symlink(folder.file("scores").c_str(), folder.file("to-file").c_str()), 0);
  // The link points at a name that doesn't exist: an open that creates and follows links would
  // make "made", which is looked for at the end.
  ASSERT_EQ(symlink(folder.file("made").c_str(), folder.file("to-nothing").c_str()), 0);
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.file("folder").c_str(), 0700), 0);
  enum class Open { score, score_without_creating, log };
  struct Case {
    const char *name;
    Open open;
    KeptFile result;
    int access;  // of the descriptor when one is open
  } cases[] = {
      {"scores", Open::score, KeptFile::writable, O_RDWR},
      {"new", Open::score, KeptFile::writable, O_RDWR},
      {"none", Open::score_without_creating, KeptFile::missing, 0},
      {"mine", Open::score, geteuid() == 0 ? KeptFile::writable : KeptFile::read_only,
       geteuid() == 0 ? O_RDWR : O_RDONLY},
      {"to-file", Open::score, KeptFile::linked, 0},
      {"to-nothing", Open::score, KeptFile::linked, 0},
      {"fifo", Open::score, KeptFile::not_regular, 0},
      {"folder", Open::score, KeptFile::not_regular, 0},
      {"log", Open::log, KeptFile::writable, O_WRONLY},
      {"to-nothing", Open::log, KeptFile::linked, 0},
      {"fifo", Open::log, KeptFile::not_regular, 0},
  };
  mode_t mask = umask(027);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(c.name);
    int fd = -2;
    KeptFile result = c.open == Open::log ? platform::open_log_file(path.c_str(), 0666, &fd)
                                          : platform::open_score_file(path.c_str(), 0666,
                                                                      c.open == Open::score, &fd);
    EXPECT_EQ(result, c.result);
    if (c.access == 0) {
      EXPECT_EQ(fd, -1);
      continue;
    }
    ASSERT_GE(fd, 0);
    int flags = fcntl(fd, F_GETFL);
    EXPECT_EQ(flags & O_ACCMODE, c.access);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    // Log writes go to the end of the file. A score list is rewritten from its start, and on Linux
    // O_APPEND would send even a pwrite at offset 0 to the end.
    EXPECT_EQ((flags & O_APPEND) != 0, c.open == Open::log);
    // Close-on-exec belongs to the descriptor and not to the open file, hence F_GETFD; with it
    // set, a program started by exec doesn't inherit the file.
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    close(fd);
  }
  umask(mask);
  struct stat made {};
  ASSERT_EQ(stat(folder.file("new").c_str(), &made), 0);
  // 0666 without the umask 027 leaves 0640.
  EXPECT_EQ(made.st_mode & 0777, 0640u);
  EXPECT_FALSE(folder.exists("made"));  // nothing created through the link
  // Opening an existing list must not truncate it.
  EXPECT_EQ(folder.read("scores"), "data");
}

// A game that only reads the list takes a read lock: it waits for a game
// writing, not for another reader.
TEST(KeptFiles, AReaderWaitsOnlyForAWriter) {
  TempFolder folder;
  folder.write("scores", "data");
  const std::string path = folder.file("scores");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // lock_score_file is given no kind of lock, so the only difference between the rounds is how the
  // holder opened the file.
  for (int writer : {1, 0}) {
    SCOPED_TRACE(writer ? "writer holds it" : "reader holds it");
    pid_t holder = fork();
    if (holder == 0) {
      int fd = open(path.c_str(), writer ? O_RDWR : O_RDONLY);
      char byte = platform::lock_score_file(fd, 1000) ? 'y' : 'n';
      (void)!write(ready[1], &byte, 1);
      // Far longer than the parent's 50 ms wait, so the holder still has the lock during the
      // attempt. Its exit closes the file and so drops the lock.
      usleep(300'000);
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    int fd = open(path.c_str(), O_RDONLY);
    // The parent reads in both rounds: it must time out against the writer and get in beside the
    // reader.
    EXPECT_EQ(platform::lock_score_file(fd, 50), writer == 0);
    close(fd);
    // Waiting here also makes sure that the first holder's lock is gone before the next round.
    EXPECT_EQ(wait_child(holder), 0);
  }
  close(ready[0]);
  close(ready[1]);
}

// `size` includes the terminating null: "/home/a/game.sav" has 16 characters, so 17 bytes are
// enough and 16 are not. A slash is added only after a folder that isn't empty and doesn't already
// end in one.
TEST(JoinPath, NeverCutsThePath) {
  struct Case {
    const char *folder;
    const char *name;
    size_t size;
    bool fits;
    const char *path;
  } cases[] = {
      {"/home/a/", "game.sav", 64, true, "/home/a/game.sav"},
      {"/home/a", "game.sav", 64, true, "/home/a/game.sav"},
      {"", "game.sav", 64, true, "game.sav"},
      {"/home/a/", "game.sav", 17, true, "/home/a/game.sav"},
      {"/home/a/", "game.sav", 16, false, ""},
      {"/home/a", "game.sav", 16, false, ""},
  };
  for (const Case &c : cases) {
    // Filled beforehand to show that a path that doesn't fit leaves an empty string, not old bytes
    // or a cut path.
    char out[64] = "junk";
    EXPECT_EQ(platform::join_path(out, c.size, c.folder, c.name), c.fits) << c.folder << c.size;
    EXPECT_STREQ(out, c.path);
  }
}

// Slashes, backslashes and control bytes, 0x7f and 0x85 among them, each become one underscore,
// while 0xe9 stays. Dots stay inside a name, but "." and ".." alone are refused, as is an empty
// name. `room` limits the length without the null, so the 12 characters of "twelve chars" fail at
// 11; a name too long is refused, not cut.
TEST(CleanFileName, ReplacesUnsafeBytesAndKeepsTheWholeName) {
  const std::string longest(NAME_MAX, 'n');
  struct Case {
    std::string name;
    size_t room;
    bool fits;
    std::string cleaned;
  } cases[] = {
      {"Hero", NAME_MAX, true, "Hero"},
      {"../../etc/passwd", NAME_MAX, true, ".._.._etc_passwd"},
      {"a\\b\x1b[2Jc\x7f\x85\xe9", NAME_MAX, true, "a_b_[2Jc__\xe9"},
      {longest, NAME_MAX, true, longest},
      {longest + "x", NAME_MAX, false, ""},
      {"twelve chars", 11, false, ""},
      {"", NAME_MAX, false, ""},
      {".", NAME_MAX, false, ""},
      {"..", NAME_MAX, false, ""},
  };
  for (const Case &c : cases) {
    char out[NAME_MAX + 1] = "junk";
    EXPECT_EQ(platform::clean_file_name(out, sizeof out, c.name.c_str(), c.room), c.fits) << c.name;
    EXPECT_EQ(std::string(out), c.cleaned);
  }
  // `room` would allow this name, but "four" needs 5 bytes with its null, so the size of the
  // buffer has to be checked as well.
  char small[4];
  EXPECT_FALSE(platform::clean_file_name(small, sizeof small, "four", NAME_MAX));
}

}  // namespace
