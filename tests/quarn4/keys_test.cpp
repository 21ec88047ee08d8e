/*
 * Feeds raw bytes and curses key codes to the key reader and checks which game key comes out,
 * whether a pushed-back key is left over, and what happens when the input ends or a signal was
 * recorded. Byte strings go in through the fixture's keys(), codes through
 * NullCurses::push_codes(), and the read functions then draw on that input. Cases that end the
 * process run as exit tests in a child, so the parent keeps its state.
 */
#include <gtest/gtest.h>
#include <keys.h>
#include <records.h>
#include <signals.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "fixture.h"

namespace {

using KeyReader = q4test::Game;

using testsupport::NullCurses;

TEST_F(KeyReader, DecodesTerminalSequences) {
  struct Case {
    const char *what;
    std::string bytes;
    int expected;
  } cases[] = {
      {"plain letter", "x", 'x'},
      {"lone escape", "\x1b", kEscape},
      {"page up by number", "\x1b[5~", 'u'},
      {"page up run by caret", "\x1b[5^", 'U'},
      {"escape O A runs up", "\x1bOA", 'K'},
      {"escape [ D runs left", "\x1b[D", 'H'},
      {"keypad centre", "\x1bOu", '.'},
      {"home by number", "\x1b[1~", 'y'},
      {"double escape upper-cases the key", "\x1b\x1b[5x", 'X'},
      {"NUL", std::string(1, '\0'), 0},
      {"control-C", "\x03", kInterruptKey},
      {"byte above 127 keeps its low seven bits", "\xe9", 0xe9 & 0x7f},
  };
  for (const Case &c : cases) {
    keys(c.bytes);
    EXPECT_EQ(read_game_key(stdscr), c.expected) << c.what;
    // pending_last is the index of the last pushed-back key and -1 means that none is held. A key
    // left here would be read first in the next case and spoil it.
    EXPECT_EQ(pending_last, -1) << c.what;
    EXPECT_TRUE(keys_used_up()) << c.what;
  }
}

TEST_F(KeyReader, EscapeThenOtherKeyLosesTheKey) {
  // The x is used up together with the escape before it, so three bytes give only two keys.
  keys("\x1bxq");
  EXPECT_EQ(read_game_key(stdscr), kEscape);
  EXPECT_EQ(read_game_key(stdscr), 'q');
}

TEST_F(KeyReader, ASixthPendingKeyIsDropped) {
  for (int i = 0; i < kPendingKeys; i++) EXPECT_TRUE(push_back_key('a' + i));
  EXPECT_FALSE(push_back_key('z'));
  EXPECT_EQ(pending_last, kPendingKeys - 1);
  // Empties the store by hand, so that the read below takes its bytes from the input and not from
  // the letters pushed above.
  pending_last = -1;
  keys(std::string(9, '\x1b') + "q");
  EXPECT_EQ(read_game_key(stdscr), kEscape);
  EXPECT_EQ(pending_last, -1);
}

TEST_F(KeyReader, TranslatesCursesCodesByName) {
  struct Case {
    int code;
    int expected;
  } cases[] = {
      {KEY_UP, 'k'},    {KEY_DOWN, 'j'},  {KEY_LEFT, 'h'},   {KEY_RIGHT, 'l'},     {KEY_HOME, 'y'},
      {KEY_END, 'b'},   {KEY_PPAGE, 'u'}, {KEY_NPAGE, 'n'},  {KEY_A1, 'y'},        {KEY_B2, '.'},
      {KEY_C3, 'n'},    {KEY_SLEFT, 'H'}, {KEY_SRIGHT, 'L'}, {KEY_SR, 'K'},        {KEY_SF, 'J'},
      {KEY_SHOME, 'Y'}, {KEY_SEND, 'B'},  {KEY_SNEXT, 'N'},  {KEY_SPREVIOUS, 'U'},
  };
  for (const Case &c : cases) {
    NullCurses::push_codes({c.code});
    EXPECT_EQ(read_game_key(stdscr), c.expected) << c.code;
  }
}

TEST_F(KeyReader, CodesWithoutARowAreDropped) {
  // Cut to seven bits, KEY_DC (0512) would read as "J", a run.
  NullCurses::push_codes({KEY_DC, KEY_F(5), 'q'});
  // Both codes are skipped within one call, which reads on until it has the q.
  EXPECT_EQ(read_game_key(stdscr), 'q');
}

TEST_F(KeyReader, ARunAfterEscapeUsesTheCursorKey) {
  // KEY_UP alone gives k; the escape before it turns the step into the run K.
  NullCurses::push_codes({kEscape, KEY_UP});
  EXPECT_EQ(read_game_key(stdscr), 'K');
}

TEST_F(KeyReader, InterruptOrNulRunsTheQuitPromptAndGivesEscape) {
  // The NUL needs the counted constructor, because a plain literal would end at its first byte and
  // give an empty string.
  for (std::string first : {std::string("\x03"), std::string(1, '\0')}) {
    keys(first + "n");  // "n": the player stays
    EXPECT_EQ(read_key_or_quit(stdscr), kEscape);
    EXPECT_TRUE(keys_used_up());
  }
}

TEST_F(KeyReader, ALostTerminalEndsTheGameWithoutSpinning) {
  // No keys are left: every read fails, as on a closed input.
  EXPECT_EXIT(read_game_key(stdscr), ::testing::ExitedWithCode(1), "");
}

// The handlers only record; the key reader acts on what they recorded. Each
// case runs in a child process, which keeps the game's handlers to itself.
TEST_F(KeyReader, RecordedSignalsAreActedOnAtTheNextRead) {
  // The signal is raised before x is queued, and the read must still give the interrupt key first.
  // Exit code 7 stands for that and 8 for any other key.
  EXPECT_EXIT(
      {
        route_game_signals();
        raise(SIGINT);
        keys("x");
        exit(read_game_key(stdscr) == kInterruptKey ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
  for (int sig : {SIGHUP, SIGTERM}) {
    // Here read_game_key() itself has to end the process with code 1. If it returned, the
    // statement would finish without exiting and the test would fail.
    EXPECT_EXIT(
        {
          route_game_signals();
          raise(sig);
          keys("x");
          read_game_key(stdscr);
        },
        ::testing::ExitedWithCode(1), "")
        << sig;
  }
}

}  // namespace
