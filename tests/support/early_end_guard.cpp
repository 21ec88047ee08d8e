// Fails a test that ends its process before the test itself ends.
// The games leave through exit() on a fatal save, a death screen or a quit;
// a test that reaches one of those by accident would otherwise pass, since the
// test runner counts a process that exits with status 0 as a passing test.
// Children made by fork() (death tests, tests that drive a game in a child)
// exit as they like: only the process that started the test is watched.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

pid_t watched_pid = 0;
char running_test[512];

void on_exit_check() {
  if (watched_pid == 0 || getpid() != watched_pid) return;
  if (::testing::internal::InDeathTestChild()) return;
  std::fprintf(stderr, "\n%s ended its process before the test ended\n", running_test);
  std::fflush(stderr);
  _exit(1);
}

class EarlyEndGuard : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& info) override {
    std::snprintf(running_test, sizeof running_test, "%s.%s", info.test_suite_name(), info.name());
    watched_pid = getpid();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { watched_pid = 0; }
};

struct Installer {
  Installer() {
    std::atexit(on_exit_check);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlyEndGuard);
  }
};

Installer installer;

}  // namespace
