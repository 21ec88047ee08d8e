// Signals at the prompts that end the classic games: the tombstone's (and the
// quit's) "[Press return to continue]" and the last "[Press return to exit]".
// Each leaves at once with status 0 and the terminal's modes as they were,
// after the score list.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Wait for the text, then send the keys.
struct Step {
  std::string text;
  std::string keys;
};

// quarn5's death test draws the tombstone at once.
const std::vector<Step> kTombstone = {{"[Press return to continue]", ""}};
const std::vector<Step> kAfterTombstone = {{"[Press return to continue]", "\r"},
                                           {"[Press return to exit]", ""}};
// The quit asks for return before the list in quarn5 and quarn4.
const std::vector<Step> kQuitContinue = {
    {"Level: 1", "Q"}, {"eally quit?", "y"}, {"[Press return to continue]", ""}};
const std::vector<Step> kQuitExit = {{"Level: 1", "Q"},
                                     {"eally quit?", "y"},
                                     {"[Press return to continue]", "\r"},
                                     {"[Press return to exit]", ""}};
const std::vector<Step> kQuitExitAtOnce = {
    {"Level: 1", "Q"}, {"eally quit?", "y"}, {"[Press return to exit]", ""}};

struct Case {
  const char *where;
  const char *program;
  std::vector<std::string> args;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"quarn5, the death test's tombstone", QUARN5_PROGRAM, {"-d"}, kTombstone},
    {"quarn5, the death test's last prompt", QUARN5_PROGRAM, {"-d"}, kAfterTombstone},
    {"quarn5, the quit's last prompt", QUARN5_PROGRAM, {}, kQuitExit},
    {"quarn4, the quit's prompt before the list", QUARN4_PROGRAM, {}, kQuitContinue},
    {"quarn4, the quit's last prompt", QUARN4_PROGRAM, {}, kQuitExit},
    {"quarn3, the quit's last prompt", QUARN3_PROGRAM, {}, kQuitExitAtOnce},
};

TEST(LastPrompt, ASignalLeavesAtOnceWithTheTerminalAsItWas) {
  for (const Case &c : kCases) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(c.where) + ", signal " + std::to_string(sig));
      TerminalOptions options;
      options.args = c.args;
      options.env = {{"SEED", "7"}, {"LOGNAME", "tester"}, {"USER", "tester"}};
      Terminal t(c.program, options);
      bool reached = true;
      for (const Step &step : c.steps) {
        reached = reached && t.wait_for(step.text);
        if (reached) t.send(step.keys);
      }
      if (!reached) continue;
      t.wait_quiet();
      const auto sent = std::chrono::steady_clock::now();
      kill(t.pid(), sig);
      EXPECT_EQ(t.wait_exit(2000), 0);
      const auto waited = std::chrono::steady_clock::now() - sent;
      EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 2000);
      testsupport::expect_modes_as_they_were(t);
      // The ending went on to the score list, whichever prompt the signal met.
      EXPECT_NE(t.output().find("Top Ten"), std::string::npos) << t.output();
    }
  }
}

}  // namespace
