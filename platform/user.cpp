// User name, home folder and shell escape on Linux.
#include <platform/platform.h>
#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "user_detail.h"

namespace platform {
namespace {

constexpr size_t kNameSize = 80;
constexpr size_t kPathSize = 260;

// Appends `src` to the NUL-terminated `buf` of `size` bytes, keeping the
// terminator inside the buffer.
void append_bounded(char *buf, size_t size, const char *src) {
  size_t len = strnlen(buf, size - 1);
  while (*src != '\0' && len < size - 1) buf[len++] = *src++;
  buf[len] = '\0';
}

const passwd *own_password_entry() { return getpwuid(geteuid()); }

}  // namespace

namespace detail {

const char *choose_user_name(const char *system_name) {
  static char name[kNameSize];
  const char *source = nullptr;
  if (system_name != nullptr && system_name[0] != '\0') source = system_name;
  if (source == nullptr) source = getenv("USERNAME");
  if (source == nullptr) source = getenv("LOGNAME");
  if (source == nullptr) source = getenv("USER");
  if (source == nullptr) source = "nobody";
  name[0] = '\0';
  append_bounded(name, sizeof name, source);
  return name;
}

const char *choose_home_folder(const char *password_folder) {
  static char home[kPathSize];
  home[0] = '\0';
  const char *drive = "";
  const char *source = getenv("HOME");
  if (source == nullptr || source[0] == '\0') {
    source = password_folder != nullptr ? password_folder : "";
    if (source[0] == '\0' && getenv("HOMEDRIVE") != nullptr) {
      drive = getenv("HOMEDRIVE");
      source = getenv("HOMEPATH");
      if (source == nullptr) source = "";
    }
  }
  size_t drive_length = strlen(drive);
  size_t source_length = strlen(source);
  size_t length = drive_length + source_length;
  if (length == 0) return home;
  char last = source_length > 0 ? source[source_length - 1] : drive[drive_length - 1];
  bool slash = last != '/';
  // A folder cut short would name another folder: one that does not fit with
  // its separator is no home folder at all, and files go to the working one.
  if (length + (slash ? 1 : 0) >= sizeof home) return home;
  snprintf(home, sizeof home, "%s%s%s", drive, source, slash ? "/" : "");
  return home;
}

}  // namespace detail

const char *lookup_user_name() {
  const passwd *pw = own_password_entry();
  return detail::choose_user_name(pw != nullptr ? pw->pw_name : nullptr);
}

const char *lookup_home_folder() {
  // HOME, when set, names the folder: the password file is read only without it.
  const char *home = getenv("HOME");
  const passwd *pw = home != nullptr && home[0] != '\0' ? nullptr : own_password_entry();
  return detail::choose_home_folder(pw != nullptr ? pw->pw_dir : nullptr);
}

void spawn_shell() {
  static char shell[kPathSize];
  const char *source = getenv("COMSPEC");
  if (source == nullptr || source[0] == '\0') source = getenv("SHELL");
  if (source == nullptr || source[0] == '\0') source = "/bin/sh";
  shell[0] = '\0';
  append_bounded(shell, sizeof shell, source);

  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    execl(shell, "shell", static_cast<char *>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace platform
