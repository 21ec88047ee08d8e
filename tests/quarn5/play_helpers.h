// Helpers for tests that play the real program in a terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace q5test {

// A game with a fixed seed (scoring off) and a fixed player name.
inline testsupport::TerminalOptions seeded_play(
    std::string seed = "7", std::vector<std::string> args = {},
    std::vector<std::pair<std::string, std::string>> more_env = {}, int rows = 24, int cols = 80) {
  testsupport::TerminalOptions opts;
  opts.args = std::move(args);
  opts.env = {{"SEED", std::move(seed)}, {"LOGNAME", "tester"}};
  for (auto &pair : more_env) opts.env.push_back(std::move(pair));
  opts.rows = rows;
  opts.cols = cols;
  return opts;
}

// The hero's square on the screen: (column, line).
inline std::pair<int, int> find_hero(testsupport::Terminal &t) {
  for (int y = 1; y <= 22; y++) {
    size_t x = t.line(y).find('@');
    if (x != std::string::npos) return {static_cast<int>(x), y};
  }
  ADD_FAILURE() << "no hero on the screen:\n" << t.screen();
  return {-1, -1};
}

// The character shown at (column x, line y), a blank off the text.
inline char shown_at(testsupport::Terminal &t, int x, int y) {
  std::string line = t.line(y);
  return x >= 0 && x < static_cast<int>(line.size()) ? line[x] : ' ';
}

}  // namespace q5test
