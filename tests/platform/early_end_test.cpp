// The guard linked into every test program: a test that ends its process
// before its end fails, whatever the exit status says.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set for the copy of this program that plays the test that leaves early.
constexpr const char *kChildVariable = "QUARN_GUARD_CHILD";

TEST(EarlyEndGuard, ATestThatEndsItsProcessWithStatusZeroFails) {
  if (std::getenv(kChildVariable) != nullptr) std::exit(0);  // the way a game leaves
  const std::string command =
      std::string(kChildVariable) +
      "=1 /proc/" + std::to_string(getpid()) +
      "/exe --gtest_filter=EarlyEndGuard.ATestThatEndsItsProcessWithStatusZeroFails 2>&1";
  FILE *child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  char chunk[256];
  while (fgets(chunk, sizeof chunk, child) != nullptr) output += chunk;
  const int status = pclose(child);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("EarlyEndGuard.ATestThatEndsItsProcessWithStatusZeroFails ended its "
                        "process before the test ended"),
            std::string::npos)
      << output;
}

}  // namespace
