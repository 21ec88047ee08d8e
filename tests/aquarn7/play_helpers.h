// Helpers for the tests that play the real program in a terminal.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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

// Walking among the items of the map.
inline constexpr int kFirstMapRow = 1;
inline constexpr int kLastMapRow = 21;
inline constexpr const char *kItemChars = "!?:)]=/;";

inline char at(testsupport::Terminal &t, int row, int col) {
  const std::string line = t.line(row);
  return col >= 0 && col < static_cast<int>(line.size()) ? line[col] : ' ';
}

inline std::pair<int, int> hero_square(testsupport::Terminal &t) {
  t.wait_quiet();
  return t.cursor();
}

// Squares the hero may cross on the way: floor and items.
inline bool passable(char c) { return c == '.' || c == '*' || strchr(kItemChars, c) != nullptr; }

// Whether the hero reaches (row, col) along his line and then its column.
inline bool straight_path(testsupport::Terminal &t, std::pair<int, int> from, int row, int col) {
  for (int c = from.second; c != col; c += col > from.second ? 1 : -1)
    if (c != from.second && !passable(at(t, from.first, c))) return false;
  for (int r = from.first; r != row; r += row > from.first ? 1 : -1)
    if (!passable(at(t, r, col))) return false;
  return true;
}

// Steps toward the square, the column first, until the hero stands on it; a step spent fighting
// a monster in the way is taken again, and a fight's "-- More --" answered.
// False when the hero never gets there (held, asleep, or still fighting).
inline bool walk_to(testsupport::Terminal &t, int row, int col) {
  for (int step = 0; step < 100; step++) {
    if (t.line(0).find("-- More --") != std::string::npos) {
      t.send(" ");
      continue;
    }
    const auto at = hero_square(t);
    if (at.first == row && at.second == col) return true;
    if (at.second != col)
      t.send(col > at.second ? "l" : "h");
    else
      t.send(row > at.first ? "j" : "k");
    t.wait_quiet();
  }
  return false;
}

// The first square showing one of `chars` that the hero can walk to.
inline bool find_target(testsupport::Terminal &t, const char *chars, std::pair<int, int> *target) {
  const auto from = hero_square(t);
  for (int r = kFirstMapRow; r <= kLastMapRow; r++) {
    const std::string line = t.line(r);
    for (int c = 0; c < static_cast<int>(line.size()); c++) {
      if (strchr(chars, line[c]) == nullptr || !straight_path(t, from, r, c)) continue;
      *target = {r, c};
      return true;
    }
  }
  return false;
}

// In the Equipage: walks to the first weapon or armour in a straight walk and
// has it priced; the quote line, or "" when there is none to walk to.
inline std::string price_weapon_or_armour(testsupport::Terminal &t) {
  EXPECT_TRUE(t.wait_for("You are welcome to spend whatever you have.")) << t.screen();
  t.send(" ");
  std::pair<int, int> target;
  if (!find_target(t, ")]", &target) || !walk_to(t, target.first, target.second)) return "";
  t.send("$");
  if (!t.wait_for("pieces of gold")) return "";
  return t.line(0);
}
