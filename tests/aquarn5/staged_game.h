// Starting the staged game (staged_game.cpp) on one of its scenes in a
// terminal.
#pragma once

#include <string>

#include "support/terminal.h"

// The options that start the scene.
inline testsupport::TerminalOptions staged_scene(const std::string &scene) {
  testsupport::TerminalOptions options;
  options.args = {scene};
  return options;
}

// Keeps the hero as rolled and waits for the scene's first message; false
// when it does not come.
inline bool begin_scene(testsupport::Terminal &t, const char *message) {
  if (!t.wait_for("Would you like to re-roll the character?")) return false;
  t.send("n");
  if (!t.wait_for(message)) return false;
  t.wait_quiet();
  return true;
}
