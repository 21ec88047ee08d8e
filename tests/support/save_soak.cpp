// Random bursts of keys with a save and a restore between them.
#include "support/save_soak.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

constexpr int kBottomRow = 23;
// Some messages carry their own wait for a space, written without blanks.
constexpr const char kBareMore[] = "--More--";

// Rows 1 to the bottom: the map and the status lines, without the message
// line a restore writes its file name on.
std::string below_messages(Terminal &t) {
  std::string out;
  for (int row = 1; row <= kBottomRow; row++) out += t.line(row) + "\n";
  return out;
}

// An ending's questions after curses has closed: the game waits for return.
bool ending(Terminal &t) { return t.screen().find("[Press return") != std::string::npos; }

bool map_stands(Terminal &t, const SaveSoak &soak) {
  return t.line(kBottomRow).rfind(soak.status_start, 0) == 0;
}

// Closes whatever a burst left open (a prompt, a waiting message, a list or
// an ending's questions) until the map stands with no message waiting. A
// lone escape waits a tenth of a second for a sequence: the next key comes
// only after that. A question that refuses the escape (something must be
// identified) gets the first letter after a few tries.
void settle(Terminal &t, const SaveSoak &soak) {
  constexpr int kEscapeTries = 8;
  for (int round = 0; round < 16 && t.running(); round++) {
    t.wait_quiet(60, 3000);
    const std::string top = t.line(0);
    if (ending(t)) {
      t.send("\r");
      t.wait_quiet(300, 3000);
      continue;
    }
    if (top.find(soak.more_text) != std::string::npos || top.find(kBareMore) != std::string::npos ||
        !map_stands(t, soak) || t.screen().find("Press space to continue") != std::string::npos) {
      t.send(" ");
      continue;
    }
    t.send(round < kEscapeTries ? "\x1b" : "a");
    t.wait_quiet(250, 3000);
    if (t.line(0) == top && map_stands(t, soak)) return;
  }
}

// True when `text` stands on the screen within `timeout_ms`; no failure.
bool shows(Terminal &t, const std::string &text, int timeout_ms) {
  constexpr int kStep = 50;
  for (int waited = 0; waited < timeout_ms && t.running(); waited += kStep) {
    if (t.screen().find(text) != std::string::npos) return true;
    t.wait_quiet(kStep, kStep);
  }
  return t.screen().find(text) != std::string::npos;
}

// Saves with "S" and "y". A hero who cannot act yet (asleep, held, fainting)
// lets a monster's message take the key: the burst's leftovers are closed
// and the save asked again, and the map and cursor the save keeps are those
// under its question.
void save(Terminal &t, const SaveSoak &soak, std::string *saved, std::pair<int, int> *cursor) {
  constexpr int kTries = 4;
  constexpr int kPromptWait = 2000;
  bool asked = false;
  for (int attempt = 0; attempt < kTries && !asked && t.running(); attempt++) {
    t.send("S");
    asked = shows(t, "Save file (", kPromptWait);
    if (!asked) settle(t, soak);
    if (asked && attempt > 0) {
      *saved = below_messages(t);
      *cursor = {0, 0};  // on the question, so not compared
    }
  }
  ASSERT_TRUE(asked) << t.screen();
  t.send("y");
}

}  // namespace

std::string random_command(std::mt19937 &rng, const std::string &commands) {
  static const std::string kMoves = "hjklyubn";
  static const std::string kAnswers = "abcdefghijklmnpqrstuvwxyz*hjkl \x1b\r";
  auto pick = [&](const std::string &from) { return from[rng() % from.size()]; };
  const unsigned roll = rng() % 100;
  if (roll < 45) return std::string(1, pick(kMoves));
  if (roll < 55) return std::string(1, static_cast<char>(toupper(pick(kMoves))));
  if (roll < 60) return std::string("f") + pick(kMoves);
  if (roll < 63) return std::to_string(rng() % 40) + pick(kMoves + "s.");
  if (roll < 90) return std::string(1, pick(commands)) + pick(kAnswers) + pick(kAnswers);
  return std::string(1 + rng() % 3, pick(std::string(" \x1b")));
}

void run_save_soak(const SaveSoak &soak) {
  TerminalOptions options = soak.options;
  std::mt19937 rng(soak.seed);
  std::string saved;
  std::pair<int, int> saved_cursor;
  bool restoring = false;
  for (int round = 0; round < soak.rounds; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    options.args = restoring ? std::vector<std::string>{"-r"} : std::vector<std::string>{};
    Terminal t(soak.program, options);
    if (restoring) {
      ASSERT_TRUE(t.wait_for(soak.status_start));
      t.wait_quiet(100);
      ASSERT_EQ(below_messages(t), saved);
      // A cursor left at the end of a message is no part of the game; one
      // on the map stands where it stood.
      if (saved_cursor.first > 0) {
        ASSERT_EQ(t.cursor(), saved_cursor);
      }
    } else if (soak.reach_play) {
      soak.reach_play(t);
    }
    std::string keys;
    for (int i = 0; i < soak.commands_per_burst; i++) keys += soak.random_command(rng);
    t.send(keys);
    settle(t, soak);
    if (!t.running() || ending(t)) {
      if (t.running()) t.send("\r");
      ASSERT_EQ(t.wait_exit(), 0) << t.screen();
      restoring = false;
      continue;
    }
    ASSERT_TRUE(map_stands(t, soak)) << t.screen();
    saved = below_messages(t);
    saved_cursor = t.cursor();
    save(t, soak, &saved, &saved_cursor);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(t.wait_exit(), 0) << t.screen();
    ASSERT_TRUE(std::filesystem::exists(options.folder + "/" + soak.save_file));
    restoring = true;
  }
}

}  // namespace testsupport
