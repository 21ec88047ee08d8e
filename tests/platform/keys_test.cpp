/*
 * Tests the game's key reader from end to end. Most tests run the key-echo program on a test
 * terminal, send it bytes or named keys, and read the number it prints for each. Every test has
 * its own program and counts result lines from the top of the screen, so each key sent must be
 * matched by one next_key() call before the next is sent. The last test calls the reader in this
 * process, because it also needs the reader's failure flag, which the program does not print.
 */
#include <gtest/gtest.h>
#include <platform/platform.h>

#include <chrono>
#include <string>

#include "support/null_curses.h"
#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;

// The key-echo program prints "key N" for each key the reader returns.
class KeyReader : public ::testing::Test {
 protected:
  // The banner is printed only after the program has set raw mode and turned echo off. Keys sent
  // earlier could be echoed or handled by the terminal itself.
  void SetUp() override { ASSERT_TRUE(term.wait_for("ready")); }
  // Waits for the next result line and returns its number.
  int next_key() {
    std::string want = "key ";
    for (int tries = 0; tries < 200; tries++) {
      // "ready" is on row 0, so results start at row 1. The row is advanced first and then held at
      // 22 for reading.
      std::string line = term.line(++row_ <= 22 ? row_ : 22);
      if (line.rfind(want, 0) == 0) return std::stoi(line.substr(want.size()));
      // Nothing there yet, so the step is undone and the same row is tried again after a short
      // pause, up to 200 times.
      row_--;
      term.wait_quiet(20, 50);
    }
    ADD_FAILURE() << "no key result; screen:\n" << term.screen();
    return -1;
  }
  Terminal term{KEY_ECHO_PROGRAM};
  // The row of the last result read; 0 is the banner's row.
  int row_ = 0;
};

TEST_F(KeyReader, TranslatesWhatATerminalSends) {
  struct Case {
    const char *what;
    std::string bytes;
    int expected;
  } cases[] = {
      {"plain letter", "x", 'x'},
      {"escape then x swallows the escape", "\x1bx", 'x'},
      {"raw up sequence runs", "\x1b[A", 'K'},
      {"page up sequence", "\x1b[5~", 'u'},
      {"home sequence", "\x1b[1~", 'y'},
      {"alt page up", "\x1b\x1b[5~", 'U'},
      {"keypad 5 in application mode", "\x1bOu", '.'},
      {"keypad 5 as xterm sends it", "\x1bOE", '.'},
      {"control form by caret", "\x1b[7^", 'Y'},
      {"NUL", std::string(1, '\0'), 0},
      {"control-C", "\x03", 3},
      {"byte above 127 keeps its low seven bits", "\xe9", 0xe9 & 0x7f},
  };
  // Some expectations worth knowing: escape [ A sent as raw bytes runs ('K'), while the Up key in
  // the next test steps ('k'). NUL is built with a count because a string made from "\0" would be
  // empty. 0xe9 loses its top bit and becomes 0x69.
  for (const Case &c : cases) {
    term.send(c.bytes);
    EXPECT_EQ(next_key(), c.expected) << c.what;
  }
}

TEST_F(KeyReader, TranslatesNamedKeys) {
  struct Case {
    const char *what;
    Key key;
    int modifiers;
    int expected;
  } cases[] = {
      {"up", Key::Up, 0, 'k'},
      {"down", Key::Down, 0, 'j'},
      {"left", Key::Left, 0, 'h'},
      {"right", Key::Right, 0, 'l'},
      {"home", Key::Home, 0, 'y'},
      {"end", Key::End, 0, 'b'},
      {"page up", Key::PageUp, 0, 'u'},
      {"page down", Key::PageDown, 0, 'n'},
      {"shift left", Key::Left, testsupport::kShift, 'H'},
      {"shift right", Key::Right, testsupport::kShift, 'L'},
      {"shift up", Key::Up, testsupport::kShift, 'K'},
      {"shift down", Key::Down, testsupport::kShift, 'J'},
      {"control left", Key::Left, testsupport::kCtrl, 'H'},
      {"control right", Key::Right, testsupport::kCtrl, 'L'},
      {"control up", Key::Up, testsupport::kCtrl, 'K'},
      {"alt up", Key::Up, testsupport::kAlt, 'K'},
      {"alt down", Key::Down, testsupport::kAlt, 'J'},
      {"keypad 5", Key::Kp5, 0, '.'},
      {"keypad 7", Key::Kp7, 0, 'y'},
      {"keypad 3", Key::Kp3, 0, 'n'},
      {"keypad 8", Key::Kp8, 0, 'k'},
      {"F1 has no entry: its low seven bits", Key::F1, 0, 9},
  };
  // The 22 cases use result rows 1 to 22, which is as far as next_key() moves down. F1 is curses
  // code 265 (0x109), and its low seven bits are 9.
  for (const Case &c : cases) {
    term.key(c.key, c.modifiers);
    EXPECT_EQ(next_key(), c.expected) << c.what;
  }
}

TEST_F(KeyReader, SignalKeysAfterAnEscapeAreKeys) {
  // The terminal stays raw while the reader waits for the rest of a
  // sequence: control-backslash and control-C typed then are plain keys.
  for (int key : {0x1c, 0x03}) {
    term.send("\x1b");
    // Gives the program time to read the escape and start waiting for more. The key has to follow
    // before that wait ends, or the escape would be returned on its own.
    term.wait_quiet(30, 60);
    term.send(std::string(1, static_cast<char>(key)));
    EXPECT_EQ(next_key(), key);
  }
  // A signal would have ended the program, so this shows that both were read as keys.
  EXPECT_TRUE(term.running());
}

TEST_F(KeyReader, LoneEscapeReturnsAfterATenthOfASecond) {
  // Taken before the escape is sent, so the time measured covers the reader's whole wait.
  auto start = std::chrono::steady_clock::now();
  term.send("\x1b");
  EXPECT_EQ(next_key(), 27);
  auto took = std::chrono::steady_clock::now() - start;
  // Slightly under a tenth of a second to allow for timer rounding. The upper limit is wide
  // because it also covers the polling in next_key().
  EXPECT_GE(took, std::chrono::milliseconds(90));
  EXPECT_LT(took, std::chrono::milliseconds(1000));
  // The reader is back in blocking mode: a key typed later is still read.
  term.wait_quiet(300, 1000);
  term.send("k");
  EXPECT_EQ(next_key(), 'k');
}

// In-process, on a null terminal whose input is at its end.
TEST(KeyReaderInput, TellsAFailedReadFromALoneEscape) {
  testsupport::NullCurses curses;
  struct Case {
    const char *what;
    std::string keys;
    int expected;
    bool failed;
  } cases[] = {
      {"a key", "k", 'k', false},
      {"a lone escape", "\x1b", 27, false},
      {"escape then a letter", "\x1bx", 'x', false},
      {"nothing left to read", "", 27, true},
  };
  // A lone escape and a failed read both return 27, so only game_key_read_failed() separates them.
  // Running out of input after an escape ends the sequence and does not count as a failure.
  for (const Case &c : cases) {
    testsupport::NullCurses::push_keys(c.keys);
    EXPECT_EQ(platform::read_game_key(stdscr), c.expected) << c.what;
    EXPECT_EQ(platform::game_key_read_failed(), c.failed) << c.what;
  }
}

}  // namespace
