// A signal at the classic games' victory: the won game must still be entered
// and end at once, as it ends after a space and the last return key.
#pragma once

#include <csignal>

#include "support/terminal.h"

namespace testsupport {

// A signal sent at the victory's "--Press space to continue--", or at the
// quit prompt the interrupt key opens there.
struct VictorySignal {
  int sig;
  bool at_quit_prompt;
};

inline constexpr VictorySignal kVictorySignals[] = {
    {SIGTERM, false}, {SIGHUP, false}, {SIGTERM, true}};

// Climbs the stairs with "<" in the game of `t`, whose hero stands on the
// stairs up from level 1 with the amulet, and sends the signal of `c` at the
// victory. The program must leave within two seconds with status 0 and the
// terminal's modes as they were, after listing the win.
void expect_the_win_kept(Terminal &t, const VictorySignal &c);

}  // namespace testsupport
