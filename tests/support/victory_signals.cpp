// The victory of a restored classic game played out to a signal.
#include "support/victory_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

namespace testsupport {

void expect_the_win_kept(Terminal &t, const VictorySignal &c) {
  t.wait_quiet();
  t.send("<");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  t.wait_quiet();
  if (c.at_quit_prompt) {
    t.send("\x03");
    ASSERT_TRUE(t.wait_for("eally quit?"));
    t.wait_quiet();
  }
  kill(t.pid(), c.sig);
  EXPECT_EQ(t.wait_exit(2000), 0);
  expect_modes_as_they_were(t);
  EXPECT_NE(t.output().find("A total winner on level 1."), std::string::npos) << t.output();
}

}  // namespace testsupport
