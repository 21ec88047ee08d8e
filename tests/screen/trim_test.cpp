// The trim of the terminal description after initscr changes nothing on the
// screen: every game is played twice side by side, as built and with the
// description left whole, on several terminal types, with the same seed, the
// clock and process number fixed by the shim of scripts/same.sh, and the same
// keys; the emulated screen and cursor must agree after each key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "screen_programs.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr const char *kTerminalTypes[] = {"xterm", "vt100",         "screen",
                                          "linux", "tmux-256color", "ansi"};
constexpr int kPlayedKeys = 300;
constexpr int kSettleMs = 20000;  // a sanitizer build starts slowly

// What the program's own process is doing: how many reads it has finished,
// whether it now waits in a read of its terminal, and whether it waits for a
// line (after curses has ended), where a key ends no read.
struct ReadState {
  long long reads = -1;
  bool waiting_for_key = false;
  bool waiting_for_line = false;
};

bool is_wait_for_input(long call) {
#ifdef SYS_poll
  if (call == SYS_poll) return true;
#endif
#ifdef SYS_select
  if (call == SYS_select) return true;
#endif
  return call == SYS_read || call == SYS_ppoll || call == SYS_pselect6;
}

ReadState read_state(pid_t pid) {
  ReadState state;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream io(proc + "/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") state.reads = value;
  std::ifstream syscall_file(proc + "/syscall");
  long call = -1;
  std::string first_argument;
  if (!(syscall_file >> call >> first_argument)) return state;  // running, or gone
  state.waiting_for_key = call == SYS_read && first_argument == "0x0";
  const int tty = open((proc + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  termios mode{};
  const bool line_mode = tty >= 0 && tcgetattr(tty, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
  if (tty >= 0) close(tty);
  state.waiting_for_line = line_mode && is_wait_for_input(call);
  return state;
}

// Waits until the program has taken the key (it has read past
// `reads_before`, or it reads whole lines) and waits for the next one, or has
// ended; then takes in all it wrote. The screen is then the one the key left,
// whatever the timing.
void settle(Terminal &game, long long reads_before) {
  for (int waited = 0; waited < kSettleMs; waited++) {
    game.drain();
    if (!game.running()) return;
    const ReadState state = read_state(game.pid());
    if ((state.waiting_for_key && state.reads > reads_before) || state.waiting_for_line) {
      usleep(2000);  // the terminal hands on the last output (or the echo) a moment later
      game.drain();
      return;
    }
    usleep(1000);
  }
  FAIL() << "the game never came back to its key read; screen:\n" << game.screen();
}

// The answers on the way into play: the advanced games ask for a class and
// what to do with the hero rolled.
std::vector<std::string> opening_keys(const std::string &game) {
  if (game == "aquarn7") return {"1", "\x1b", "y"};
  if (game == "aquarn5") return {"1", "n"};
  return {};
}

// The keys of one game: its answers on the way into play, then a fixed
// pseudo-random walk of moves, runs, searches, rests, the inventory and its
// space, redraws, escapes, the stairs and returns (which see a dead hero's
// screens through to the end).
std::vector<std::string> keys_for(const ProgramPair &game) {
  std::vector<std::string> keys = opening_keys(game.name);
  static const char *const kWalk[] = {"h", "j", "k", "l", "y", "u", "b",    "n",    "h", "j",
                                      "k", "l", "H", "J", "K", "L", "Y",    "U",    "B", "N",
                                      "s", "s", ".", "i", " ", " ", "\x12", "\x1b", ">", "\r"};
  uint32_t state = 12345;
  for (int i = 0; i < kPlayedKeys; i++) {
    state = state * 1103515245u + 12345u;
    keys.emplace_back(kWalk[(state >> 16) % (sizeof kWalk / sizeof kWalk[0])]);
  }
  return keys;
}

TerminalOptions options_for(const char *terminal_type) {
  TerminalOptions opts;
  opts.env = {{"TERM", terminal_type},     {"SEED", "7"},
              {"LOGNAME", "tester"},       {"LD_PRELOAD", kSameClockShim},
              {"SAME_TIME", "1700000000"}, {"SAME_PID", "4242"}};
  // The shim comes before a sanitizer's runtime in the load order.
  std::string asan = "verify_asan_link_order=0";
  if (const char *given = getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
  opts.env.emplace_back("ASAN_OPTIONS", asan);
  return opts;
}

std::string shown(Terminal &game) {
  auto [row, col] = game.cursor();
  return game.screen() + "\n(cursor " + std::to_string(row) + "," + std::to_string(col) + ")";
}

// The two screens, given a little longer to arrive when they differ: a
// loaded machine can hold back the last bytes of either.
void expect_same(Terminal &trimmed, Terminal &whole, const std::string &when) {
  for (int attempt = 0; attempt < 3 && shown(trimmed) != shown(whole); attempt++) {
    trimmed.wait_quiet(50, 2000);
    whole.wait_quiet(50, 2000);
  }
  ASSERT_EQ(shown(trimmed), shown(whole)) << when;
}

}  // namespace

void PrintTo(const ProgramPair &pair, std::ostream *out) { *out << pair.name; }

namespace {

class TrimTest : public testing::TestWithParam<ProgramPair> {};

TEST_P(TrimTest, EveryKeyLeavesTheSameScreenAsTheWholeDescription) {
  const ProgramPair &game = GetParam();
  const std::vector<std::string> keys = keys_for(game);
  for (const char *terminal_type : kTerminalTypes) {
    SCOPED_TRACE(terminal_type);
    Terminal trimmed(game.trimmed, options_for(terminal_type));
    Terminal whole(game.whole, options_for(terminal_type));
    ASSERT_NO_FATAL_FAILURE(settle(trimmed, -1));
    ASSERT_NO_FATAL_FAILURE(settle(whole, -1));
    ASSERT_NO_FATAL_FAILURE(expect_same(trimmed, whole, "at the first screen"));
    bool hero_seen = false;
    for (size_t i = 0; i < keys.size() && (trimmed.running() || whole.running()); i++) {
      const long long trimmed_reads = read_state(trimmed.pid()).reads;
      const long long whole_reads = read_state(whole.pid()).reads;
      trimmed.send(keys[i]);
      whole.send(keys[i]);
      ASSERT_NO_FATAL_FAILURE(settle(trimmed, trimmed_reads));
      ASSERT_NO_FATAL_FAILURE(settle(whole, whole_reads));
      ASSERT_NO_FATAL_FAILURE(
          expect_same(trimmed, whole,
                      "after key " + std::to_string(i) + " (" + std::to_string(keys[i][0]) + ")"));
      hero_seen = hero_seen || trimmed.screen().find('@') != std::string::npos;
      // The last prompts are read after curses has ended, where what the
      // terminal echoes depends on when a key arrives, not on the trim.
      if (trimmed.screen().find("[Press return") != std::string::npos) break;
    }
    // Two programs that never started would agree too.
    EXPECT_TRUE(hero_seen) << "the hero never showed; screen:\n" << trimmed.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Games, TrimTest, testing::ValuesIn(kProgramPairs),
                         [](const testing::TestParamInfo<ProgramPair> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
