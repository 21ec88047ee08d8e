/*
 * Feeds terminal bytes and curses key codes to read_game_key and checks which game key comes back.
 * Bytes go in through keys() and whole curses codes through NullCurses::push_codes. Keys read too
 * far ahead wait in push_back_keys, whose top index is -1 when it is empty, so several tests check
 * that index as well as the returned key.
 */
#include <initializer_list>
#include <string>

#include "fixture.h"

namespace {

using KeyReader = q3test::Game;

using testsupport::NullCurses;

TEST_F(KeyReader, DecodesTerminalSequences) {
  struct Case {
    const char *what;
    std::string bytes;
    int expected;
  } cases[] = {
      {"plain letter", "x", 'x'},
      {"lone escape", "\x1b", kEscape},
      {"escape [ A runs up", "\x1b[A", 'K'},
      {"escape O B runs down", "\x1bOB", 'J'},
      {"escape [ 5 ~ moves up-right", "\x1b[5~", 'u'},
      {"escape [ 7 ^ runs up-left", "\x1b[7^", 'Y'},
      {"keypad centre rests", "\x1bOu", '.'},
      {"a typed control-H stays a control key", "\x08", ctrl_key('H')},
      {"NUL", std::string(1, '\0'), 0},
      {"byte above 127 keeps its low seven bits", "\xe9", 0xe9 & 0x7f},
  };
  for (const Case &c : cases) {
    keys(c.bytes);
    EXPECT_EQ(read_game_key(hero_view), c.expected) << c.what;
    // A sequence that is recognised must leave nothing behind: a leftover byte here would be read
    // as the next command.
    EXPECT_EQ(push_back_top, -1) << c.what;
    EXPECT_TRUE(keys_used_up()) << c.what;
  }
}

TEST_F(KeyReader, TranslatesCursesCodesAndSkipsThoseWithoutMeaning) {
  struct Case {
    const char *what;
    int code;
    int expected;
  } cases[] = {
      {"up", KEY_UP, 'k'},
      {"down", KEY_DOWN, 'j'},
      {"page down", KEY_NPAGE, 'n'},
      {"keypad upper left", KEY_A1, 'y'},
      {"keypad centre", KEY_B2, '.'},
      {"shifted left runs", KEY_SLEFT, 'H'},
      {"shifted end runs", KEY_SEND, 'B'},
      {"delete is skipped", KEY_DC, 'x'},
      {"a function key is skipped", KEY_F(5), 'x'},
  };
  for (const Case &c : cases) {
    // The 'x' behind the code is what a skipped code gives back. When the code does translate, the
    // 'x' stays unread and drain_keys removes it before the next case.
    NullCurses::push_codes({c.code, 'x'});
    EXPECT_EQ(read_game_key(hero_view), c.expected) << c.what;
    drain_keys();
  }
}

TEST_F(KeyReader, CursorKeyAfterEscapeRuns) {
  NullCurses::push_codes({kEscape, KEY_LEFT});
  EXPECT_EQ(read_game_key(hero_view), 'H');
}

TEST_F(KeyReader, ManyEscapesDoNotOverrunTheQueue) {
  keys(std::string(9, '\x1b') + "q");
  EXPECT_EQ(read_game_key(hero_view), kEscape);
  EXPECT_EQ(push_back_top, -1);
}

TEST_F(KeyReader, PushBackDropsASixthKey) {
  // Pushes one key more than there are slots. The extra one is dropped, so the top slot still
  // holds 'a' + kPushBackSlots - 1.
  for (int k = 'a'; k < 'a' + kPushBackSlots + 1; k++) push_back_key(k);
  EXPECT_EQ(push_back_top, kPushBackSlots - 1);
  EXPECT_EQ(push_back_keys[kPushBackSlots - 1], 'a' + kPushBackSlots - 1);
  // One read returns the first key pushed and empties the queue, so the later ones are not
  // returned.
  EXPECT_EQ(read_game_key(hero_view), 'a');
  EXPECT_EQ(push_back_top, -1);
}

TEST_F(KeyReader, EscapeThenAnotherKeyGivesEscape) {
  // The 'x' is used up together with the escape, and the second read goes straight to 'q'.
  keys("\x1bxq");
  EXPECT_EQ(read_game_key(hero_view), kEscape);
  EXPECT_EQ(read_game_key(hero_view), 'q');
}

}  // namespace

namespace {

using KeyReaderDeathTest = q3test::Game;

// EXPECT_EXIT runs its block in a child process, so the change to test_running does not reach the
// other tests.
TEST_F(KeyReaderDeathTest, AClosedInputEndsTheGame) {
  // With no key left every read fails, as on a closed terminal: the game
  // ends as on a fatal signal, with status 1.
  EXPECT_EXIT(
      {
        q3test::test_running = false;
        read_game_key(hero_view);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
