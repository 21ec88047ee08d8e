/*
 * Tests the lookup of the user's name and home folder, and the running of a shell. The choosing
 * functions get the system's answer as an argument and read the rest from the environment, so
 * tables can cover every fallback; separate tests then call the real lookups. ScopedEnv sets the
 * variables for each case and restores them afterwards, so results do not depend on the user's own
 * settings. The shell tests use small files in a temporary folder to show what ran and in which
 * process.
 */
#include <gtest/gtest.h>
#include <platform/platform.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../../platform/user_detail.h"
#include "support/temp_folder.h"

namespace {

// Sets the listed environment variables for one test and puts them back after.
class ScopedEnv {
 public:
  // An empty optional means the variable is to be unset, which differs from setting it to "". List
  // each name once: a second entry would save the value set by the first and put that back at the
  // end.
  ScopedEnv(std::vector<std::pair<const char *, std::optional<std::string>>> vars) {
    for (auto &[name, value] : vars) {
      const char *old = getenv(name);
      // The old value is copied because the pointer from getenv may stop being valid once the
      // variable is changed. The name is kept only as a pointer, so it must outlive this object,
      // as a literal does.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto &[name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

const std::optional<std::string> unset;

TEST(UserName, FallsBackThroughTheEnvironment) {
  const std::string long_name(300, 'y');
  struct Case {
    const char *system;
    std::optional<std::string> username, logname, user;
    std::string expected;
  } cases[] = {
      {"alice", "bob", "carol", "dave", "alice"},
      {nullptr, "bob", "carol", "dave", "bob"},
      {"", unset, "carol", "dave", "carol"},
      {nullptr, unset, unset, "dave", "dave"},
      {nullptr, unset, unset, unset, "nobody"},
      {nullptr, std::string(100, 'x'), unset, unset, std::string(79, 'x')},
      {long_name.c_str(), unset, unset, unset, std::string(79, 'y')},
  };
  // The order is the system's name, USERNAME, LOGNAME, USER, then "nobody". An empty system name
  // counts as missing, and a name longer than 79 characters is cut to 79, wherever it came from.
  for (const Case &c : cases) {
    ScopedEnv env({{"USERNAME", c.username}, {"LOGNAME", c.logname}, {"USER", c.user}});
    EXPECT_EQ(platform::detail::choose_user_name(c.system), c.expected)
        << "system name " << (c.system ? c.system : "(none)");
  }
}

TEST(UserName, RealLookupGivesAName) {
  std::string name = platform::lookup_user_name();
  EXPECT_FALSE(name.empty());
  // The same limit of 79 characters as in the table above.
  EXPECT_LE(name.size(), 79u);
}

TEST(HomeFolder, EndsInOneSeparator) {
  struct Case {
    std::optional<std::string> home;
    const char *password;
    std::optional<std::string> drive, path;
    std::string expected;
  } cases[] = {
      {"/home/ann", "/root", unset, unset, "/home/ann/"},
      {"/home/ann/", nullptr, unset, unset, "/home/ann/"},
      {unset, "/var/lib/ann", unset, unset, "/var/lib/ann/"},
      {"", "/var/lib/ann", unset, unset, "/var/lib/ann/"},
      {unset, nullptr, unset, unset, ""},
      {unset, "", "/mnt", "/users/ann", "/mnt/users/ann/"},
      {unset, nullptr, "/mnt", unset, "/mnt/"},
      {unset, nullptr, unset, "/users/ann", ""},
      {std::string(258, 'h'), nullptr, unset, unset, std::string(258, 'h') + "/"},
      {std::string(259, 'h'), nullptr, unset, unset, ""},  // no room left for the "/"
      {std::string(258, 'h') + "/", nullptr, unset, unset, std::string(258, 'h') + "/"},
      {std::string(400, 'h'), nullptr, unset, unset, ""},  // never cut to another folder
  };
  // HOME comes first, then the password entry's folder, then HOMEDRIVE followed by HOMEPATH; empty
  // values are passed over. HOMEDRIVE works alone, but HOMEPATH without it gives nothing. The
  // result holds at most 259 characters with its separator: 258 and "/" fit, while 259 without one
  // give an empty string.
  for (const Case &c : cases) {
    ScopedEnv env({{"HOME", c.home}, {"HOMEDRIVE", c.drive}, {"HOMEPATH", c.path}});
    std::string got = platform::detail::choose_home_folder(c.password);
    // Only the first 20 characters are shown, to keep the long cases readable in a failure
    // message.
    EXPECT_EQ(got, c.expected) << "HOME " << c.home.value_or("(unset)").substr(0, 20);
    EXPECT_LE(got.size(), 259u);
  }
}

// HOME names the folder without the password file; an empty or missing
// HOME falls back to the password entry's folder.
TEST(HomeFolder, RealLookupReadsThePasswordEntryOnlyWithoutHome) {
  {
    ScopedEnv env({{"HOME", std::string("/home/ann")}, {"HOMEDRIVE", unset}});
    EXPECT_STREQ(platform::lookup_home_folder(), "/home/ann/");
  }
  // Looked up by the effective user, the identity the process acts under.
  const passwd *entry = getpwuid(geteuid());
  if (entry == nullptr || entry->pw_dir[0] == '\0') GTEST_SKIP() << "no password entry";
  // Copied at once, because getpwuid may reuse its storage when the lookup below calls it again.
  std::string expected = entry->pw_dir;
  if (expected.back() != '/') expected += '/';
  // An empty HOME and a missing one must both lead to the password entry.
  for (const std::optional<std::string> &home : {std::optional<std::string>(""), unset}) {
    ScopedEnv env({{"HOME", home}, {"HOMEDRIVE", unset}});
    EXPECT_EQ(std::string(platform::lookup_home_folder()), expected);
  }
}

TEST(Shell, RunsTheShellFromShellAndWaits) {
  testsupport::TempFolder dir;
  std::string marker = dir.file("ran");
  // The script leaves a file behind as proof that it ran. It puts the path in single quotes, so
  // the path must not contain one.
  dir.write("shell.sh", "#!/bin/sh\necho ran > '" + marker + "'\n");
  // The file must be executable to be started as a program.
  chmod(dir.file("shell.sh").c_str(), 0755);
  // The test names the shell through SHELL alone; COMSPEC is unset so that a value from the user's
  // environment cannot take part.
  ScopedEnv env({{"COMSPEC", unset}, {"SHELL", dir.file("shell.sh")}});
  platform::spawn_shell();
  // The shell has finished by the time the call returns.
  EXPECT_EQ(dir.read("ran"), "ran\n");
}

// Does nothing when called. Its address is what matters, as a handler that can be told from the
// default and from ignoring.
void note_signal(int) {}

// The handler the caller had for `signal_number`.
void (*handler_of(int signal_number))(int) {
  struct sigaction now {};
  // With no new action given, sigaction only reports the current one.
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

// A shell that cannot be started ends the child at once: the call returns in
// the caller's own process, leaves no child behind, and gives the caller back
// its interrupt and quit handlers.
TEST(Shell, MissingShellLeavesTheCallerRunning) {
  testsupport::TempFolder dir;
  ScopedEnv env({{"COMSPEC", dir.file("no-such-shell")}, {"SHELL", unset}});
  struct sigaction noted {
  }, old_int{}, old_quit{};
  // Set before the call for both SIGINT and SIGQUIT, so a handler that was changed and not
  // restored would be seen. The previous actions are saved and put back at the end.
  noted.sa_handler = note_signal;
  sigemptyset(&noted.sa_mask);
  sigaction(SIGINT, &noted, &old_int);
  sigaction(SIGQUIT, &noted, &old_quit);
  const pid_t caller = getpid();
  platform::spawn_shell();
  // Without this check, a child that returned would carry on with the rest of the tests as a
  // second copy. It leaves a file for the parent to find and goes at once.
  if (getpid() != caller) {  // a child that came back from the call
    dir.write("came back", "");
    _exit(0);
  }
  EXPECT_FALSE(dir.exists("came back"));
  // Only -1 with ECHILD means there are no children. A child still running would give 0, and one
  // that ended but was not waited for would give its process id.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(handler_of(SIGINT), &note_signal);
  EXPECT_EQ(handler_of(SIGQUIT), &note_signal);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace
