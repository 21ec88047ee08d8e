// A long fixed pseudo-random play of the real program: it must keep running
// and keep a sane screen.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// One pseudo-random burst of keys: moves weighted high, runs, counts, the
// forward prefix, the option screen with edits, escapes, control keys, bytes
// above 127 and cursor sequences. Nothing that asks to quit, saves (which
// ends the game) or starts a shell.
std::string random_keys(std::mt19937 &rng) {
  static const std::vector<std::string> kSequences = {
      "\x1b[A",  "\x1b[B",  "\x1b[C",  "\x1b[D",   "\x1bOA",    "\x1b[H",    "\x1b[F",
      "\x1b[5~", "\x1b[6~", "\x1bOq",  "\x1bOu",   "\x1b[1;5C", "\x1b[1;2D", "\x1b[",
      "\x1bO",   "\x1b[E",  "\x1b[2~", "\x1b[99A", "\x1b\x1b",  "\x1b"};
  static const std::string kMoves = "hjklubn";
  static const std::string kRuns = "HJKLUBN";
  static const std::string kCommands = "tz><s.iIqrewWTdPmcCpaG^D*v?/=#$% \x12\x0c\x01\x0e\x14";
  auto pick = [&](const std::string &from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  };
  int roll = std::uniform_int_distribution<int>(0, 99)(rng);
  if (roll < 45) return std::string(1, pick(kMoves));
  if (roll < 55) return std::string(1, pick(kRuns));
  if (roll < 60) return std::to_string(rng() % 300) + pick(kMoves + ".s");
  if (roll < 65) return std::string("f") + pick(kMoves + kRuns + "i");
  if (roll < 68) {
    // The option screen: flips, text with the home mark and erasures, a
    // step back, then the rest of the rows and the space that closes it.
    return std::string("o") + pick("tTfF\r") + "-" + pick("tf\r") + "\r\r\r\r\r\r" + "~x\x08yz\r" +
           "\r\r\r\r\r\r\r  ";
  }
  if (roll < 78) return kSequences[rng() % kSequences.size()];
  if (roll < 85) return std::string(1, pick(kCommands));
  if (roll < 90) {
    // A high byte reads as its low seven bits: none may read as the shell
    // escape, the save or the quit.
    char high = static_cast<char>(0xa0 + rng() % 0x5f);
    if (std::string("!SQ").find(static_cast<char>(high & 0x7f)) != std::string::npos) high = static_cast<char>(0xa2);
    return std::string(1, high);
  }
  return std::string(1 + rng() % 3, ' ');
}

std::unique_ptr<Terminal> start_game() {
  TerminalOptions options;
  options.rows = 24;
  options.cols = 80;
  auto t = std::make_unique<Terminal>(GAME_PROGRAM, options);
  wait_for_play(*t);
  return t;
}

// Monsters fight and throw back, so the hero may die: a death in the last
// keys leaves the score list waiting for its answers, which end that game;
// it must end with status 0, and a new game takes over. Anything else is a
// fault.
void go_on_after_a_death(std::unique_ptr<Terminal> &game, int burst) {
  for (int answer = 0; answer < 4 && game->running() &&
                       game->screen().find("[Press return to") != std::string::npos;
       answer++) {
    game->send("\r");
    game->wait_quiet(100, 3000);
  }
  if (game->running()) return;
  const std::string last = game->screen();
  ASSERT_EQ(game->wait_exit(), 0) << "after burst " << burst << "\n" << last;
  game = start_game();
}

TEST(Soak, AThousandRandomKeysLeaveTheGameRunningAndSane) {
  std::unique_ptr<Terminal> game = start_game();
  std::mt19937 rng(20261221);
  for (int burst = 0; burst < 50; burst++) {
    std::string keys;
    for (int i = 0; i < 20; i++) keys += random_keys(rng);
    game->send(keys);
    game->wait_quiet(50, 3000);
    go_on_after_a_death(game, burst);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Whatever the keys left open is closed; then the game still answers.
  for (const char *key : {"\x1b", " ", "\x1b", " ", "\r", " ", "\x1b"}) {
    game->send(key);
    game->wait_quiet(150);
  }
  go_on_after_a_death(game, 50);
  if (::testing::Test::HasFatalFailure()) return;
  Terminal &t = *game;
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1.")) << t.screen();
  EXPECT_EQ(t.line(22).rfind("Int:", 0), 0u) << t.screen();
  EXPECT_EQ(t.line(23).rfind("Lvl:", 0), 0u) << t.screen();
  int heroes = 0;
  for (int row = 1; row < 22; row++)
    for (char c : t.line(row)) heroes += c == '@';
  EXPECT_EQ(heroes, 1) << t.screen();
  EXPECT_TRUE(t.running());
}

}  // namespace
