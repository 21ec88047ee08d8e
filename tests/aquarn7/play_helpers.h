// Helpers for the tests that play the real program in a terminal.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A new game begins in the Equipage: walks to its stairs ("%") and goes down
// to the first dungeon level. False when the hero does not get there.
inline bool go_down_from_the_equipage(testsupport::Terminal &t) {
  t.send(" ");
  t.wait_quiet();
  int row = -1, col = -1;
  for (int r = 1; r < 22 && row < 0; r++) {
    const std::string line = t.line(r);
    const size_t at = line.find('%');
    if (at != std::string::npos) row = r, col = static_cast<int>(at);
  }
  if (row < 0) return false;
  for (int step = 0; step < 200; step++) {
    t.wait_quiet();
    const auto at = t.cursor();
    if (at.first == row && at.second == col) {
      t.send(">");
      t.wait_quiet();
      return t.screen().find("Equipage") == std::string::npos;
    }
    if (t.line(0).find("-- More --") != std::string::npos)
      t.send(" ");
    else if (at.second != col)
      t.send(col > at.second ? "l" : "h");
    else
      t.send(row > at.first ? "j" : "k");
  }
  return false;
}

// Answers the two prompts of the score list after a game has ended.
inline void answer_score_list(testsupport::Terminal &t) {
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  t.send("\r");
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
}

// The process id of this test's child, the program in the terminal; -1 when
// there is none.
inline pid_t program_pid() {
  for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    // "pid (command) state ppid ...": the command may hold blanks.
    size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
        parent == static_cast<long>(getpid()))
      return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}
