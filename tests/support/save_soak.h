// A soak of a game's save and restore: random bursts of keys, each followed
// by a save, a restore and a check that the restored screen is the saved one.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "support/terminal.h"

namespace testsupport {

struct SaveSoak {
  std::string program;
  TerminalOptions options;   // folder and HOME set; args are the soak's own
  std::string save_file;     // the default save's name in the folder
  std::string more_text;     // what a message waiting for a space ends with
  std::string status_start;  // how the bottom row starts while the map stands
  std::function<std::string(std::mt19937 &)> random_command;
  // Brings a new game to its first command (character questions and the
  // like); none when the game starts at once.
  std::function<void(Terminal &)> reach_play;
  int rounds = 12;
  int commands_per_burst = 25;
  unsigned seed = 2026;
};

// One random key or short command of a game that moves with "hjklyubn":
// steps weighted high, runs, fights, counts, one of `commands` with two
// random answers, escapes and spaces. An answer no question takes runs as a
// command, so the answers hold no "o" (the option screen), "S" or "Q".
std::string random_command(std::mt19937 &rng, const std::string &commands);

// Plays the soak. Every restore must show rows 1 to the bottom and the
// cursor on the map as they were before the save; a game the hero ends by dying must
// exit with status 0, and a new one goes on.
void run_save_soak(const SaveSoak &soak);

}  // namespace testsupport
