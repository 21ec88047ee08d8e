/*
 * Feeds raw terminal bytes or curses key codes to read_game_key and compares the game key that
 * comes back. Input is queued first, through keys or NullCurses::push_codes, and then read from
 * stdscr. The byte tests also expect pending_top at -1 afterwards, so no part of a sequence is
 * left for the next read. Signals and exhausted input come last, where a read may end the process.
 */
#include <keys.h>
#include <platform/signals.h>
#include <signals.h>

#include <csignal>
#include <string>

#include "fixture.h"

namespace {

using KeyReader = q5test::Game;

using testsupport::NullCurses;

TEST_F(KeyReader, DecodesTerminalSequences) {
  struct Case {
    const char *what;
    // A std::string carries its length, so the NUL case really holds one byte; a plain literal
    // would end before it.
    std::string bytes;
    int expected;
  } cases[] = {
      {"plain letter", "x", 'x'},
      {"lone escape", "\x1b", kEscape},
      {"escape [ A runs up", "\x1b[A", ctrl_key('K')},
      {"escape O B runs down", "\x1bOB", ctrl_key('J')},
      {"keypad centre", "\x1bOu", '.'},
      {"page up by number", "\x1b[5~", 'u'},
      {"home by number", "\x1b[1~", 'y'},
      {"control form by caret", "\x1b[7^", ctrl_key('Y')},
      {"NUL", std::string(1, '\0'), 0},
      {"control-C", "\x03", kInterruptKey},
      {"byte above 127 keeps its low seven bits", "\xe9", 0xe9 & 0x7f},
  };
  for (const Case &c : cases) {
    keys(c.bytes);
    EXPECT_EQ(read_game_key(stdscr), c.expected) << c.what;
    EXPECT_EQ(pending_top, -1) << c.what;
  }
}

// The x is swallowed along with the escape, so the second read gives q.
TEST_F(KeyReader, EscapeThenOtherKeyLosesTheKey) {
  keys("\x1bxq");
  EXPECT_EQ(read_game_key(stdscr), kEscape);
  EXPECT_EQ(read_game_key(stdscr), 'q');
}

TEST_F(KeyReader, ManyEscapesDoNotOverrunTheQueue) {
  keys(std::string(9, '\x1b') + "q");
  EXPECT_EQ(read_game_key(stdscr), kEscape);
  EXPECT_EQ(pending_top, -1);
}

TEST_F(KeyReader, TranslatesCursesKeyCodes) {
  struct Case {
    int code;
    int expected;
  } cases[] = {
      {KEY_UP, 'k'},
      {KEY_DOWN, 'j'},
      {KEY_LEFT, 'h'},
      {KEY_RIGHT, 'l'},
      {KEY_HOME, 'y'},
      {KEY_PPAGE, 'u'},
      {KEY_NPAGE, 'n'},
      {KEY_END, 'b'},
      {KEY_A1, 'y'},
      {KEY_B2, '.'},
      {KEY_C3, 'n'},
      {KEY_SLEFT, ctrl_key('H')},
      {KEY_SRIGHT, ctrl_key('L')},
      {KEY_F(61), ctrl_key('J')},
      {KEY_F(1), KEY_F(1) & 0x7f},
  };
  for (const Case &c : cases) {
    NullCurses::push_codes({c.code});
    EXPECT_EQ(read_game_key(stdscr), c.expected) << keyname(c.code);
  }
}

TEST_F(KeyReader, CursorKeyAfterEscapeRuns) {
  NullCurses::push_codes({kEscape, KEY_LEFT});
  EXPECT_EQ(read_game_key(stdscr), ctrl_key('H'));
}

TEST_F(KeyReader, ResizeIsNotAKey) {
  NullCurses::push_codes({KEY_RESIZE, 'z'});
  EXPECT_EQ(read_game_key(stdscr), 'z');
}

// The recorded signal is answered ahead of the waiting z, which stays queued for the second read.
TEST_F(KeyReader, RecordedInterruptGivesTheInterruptKey) {
  platform::record_signal(SIGINT);
  keys("z");
  EXPECT_EQ(read_game_key(stdscr), kInterruptKey);
  EXPECT_EQ(read_game_key(stdscr), 'z');
}

using KeyReaderDeathTest = q5test::Game;

TEST_F(KeyReaderDeathTest, ClosedInputEndsTheGame) {
  // The null terminal has nothing more to read: every read fails at once.
  EXPECT_EXIT(read_game_key(stdscr), ::testing::ExitedWithCode(0), "");
}

TEST_F(KeyReaderDeathTest, TerminationSignalEndsTheGameAtTheNextRead) {
  // The statement runs in a child process, so its handlers and signal never touch the test runner.
  // The queued z keeps input from being exhausted, which would also exit with 0.
  EXPECT_EXIT(
      {
        route_game_signals();
        raise(SIGTERM);
        keys("z");
        read_game_key(stdscr);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
