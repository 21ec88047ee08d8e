// The real program started for tests that play a few turns. A new game is
// seeded from the clock, so a monster may stand beside the hero from the first
// turn and put its attacks between a command and what the command says.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "support/terminal.h"

namespace calm {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Games started before giving up on one with no monster in sight.
inline constexpr int kStartTries = 20;
// "-- More --" prompts passed for one wait: more would be a game gone wrong.
inline constexpr int kMorePrompts = 10;

// Whether a monster's letter stands on the map (the lines between the
// message line and the two status lines).
inline bool monster_in_sight(Terminal &t, int rows) {
  for (int row = 1; row < rows - 2; row++)
    for (char ch : t.line(row))
      if (std::isalpha(static_cast<unsigned char>(ch)) != 0) return true;
  return false;
}

// Passes every "-- More --" standing on the message line.
inline void pass_more(Terminal &t) {
  for (int i = 0; i < kMorePrompts && t.line(0).find("More") != std::string::npos; i++) {
    t.send(" ");
    t.wait_quiet();
  }
}

// Waits for the text, passing the "-- More --" prompts of monsters that come
// first; true once the text stands on the screen.
inline bool wait_past_more(Terminal &t, std::string_view text) {
  for (int i = 0; i < kMorePrompts; i++) {
    t.wait_quiet();
    if (t.screen().find(text) != std::string::npos) return true;
    if (t.line(0).find("More") == std::string::npos) break;
    t.send(" ");
  }
  return t.wait_for(text);
}

// Answers the class menu and the offer to roll again and waits for the
// quest; false when a step fails.
inline bool choose_class_and_play(Terminal &t, const char *class_key) {
  if (!t.wait_for("What character class do you desire?")) return false;
  t.send(class_key);
  if (!t.wait_for("Would you like to re-roll the character?")) return false;
  t.send("n");
  if (!t.wait_for("You have been quested")) return false;
  t.wait_quiet();
  return true;
}

// Starts games of the class until one opens with no monster in sight and
// the first message passed; null (with the test failed) when none did.
inline std::unique_ptr<Terminal> start_calm_game(const TerminalOptions &options,
                                                 const char *class_key) {
  for (int tries = 0; tries < kStartTries; tries++) {
    auto t = std::make_unique<Terminal>(GAME_PROGRAM, options);
    if (!choose_class_and_play(*t, class_key)) return nullptr;
    if (monster_in_sight(*t, options.rows)) continue;
    pass_more(*t);
    return t;
  }
  ADD_FAILURE() << "every new game had a monster in sight";
  return nullptr;
}

}  // namespace calm
