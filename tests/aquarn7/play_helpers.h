// Helpers for the tests that play the real program in a terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/terminal.h"

// Answers the character creation (a fighter, the most points in order) and
// waits for the first screen of play.
inline void wait_for_play(testsupport::Terminal &t) {
  for (int round = 0; round < 100; round++) {
    t.wait_quiet();
    const std::string screen = t.screen();
    if (screen.find("You have been quested to retrieve the") != std::string::npos) return;
    if (screen.find("What character class") != std::string::npos ||
        screen.find("Please enter a character type") != std::string::npos) {
      t.send("1");
    } else if (screen.find("Is this character okay?") != std::string::npos) {
      t.send("y");
    } else if (screen.find("Minimum:") != std::string::npos) {
      t.send("\x1b");
    }
  }
  ADD_FAILURE() << "no play screen:\n" << t.screen();
}
