// The message line.
#include <gtest/gtest.h>
#include <messages.h>
#include <signals.h>

#include <cstring>
#include <string>

#include "game_screen.h"

namespace {

// Drives the message line on a GameScreen and reads back what it shows. append_message gathers
// text in msg_buffer; show_message adds its own, displays the whole, copies it to last_message and
// empties the buffer. msg_col keeps the column reached, which helps decide whether the next
// message must wait for a key.
TEST(FormatMessage, TheGameBufferHoldsAtMost511Characters) {
  GameScreen screen;
  std::string long_text(700, 'x');
  append_message("%s", long_text.c_str());
  EXPECT_EQ(msg_len, 511);
  EXPECT_EQ(strlen(msg_buffer), 511u);
  // The buffer is full, so the tail is dropped and the length stays at 511.
  append_message("%s", "tail");
  EXPECT_EQ(msg_len, 511);
  show_message("%s", "end");
  EXPECT_EQ(strlen(last_message), 255u);  // control-R shows the first 255
  EXPECT_EQ(msg_len, 0);
}

TEST(Messages, APieceAndItsRestShowAsOneMessage) {
  GameScreen screen;
  append_message("You hit %s", "the orc");
  show_message(" for %d points.", 5);
  EXPECT_EQ(GameScreen::text(0, message_window), "You hit the orc for 5 points.");
  EXPECT_EQ(msg_col, 29);
  EXPECT_STREQ(last_message, "You hit the orc for 5 points.");
}

TEST(Messages, ASecondMessageWaitsForASpaceBehindMore) {
  GameScreen screen;
  show_message("First.");
  GameScreen::keys("xq \x01");  // only the space ends the wait
  show_message("Second.");
  EXPECT_EQ(GameScreen::text(0, message_window), "Second.");
  EXPECT_EQ(read_key(message_window), 1);  // the keys after the space are still there
}

TEST(Messages, InAFightShortMessagesShareTheLine) {
  GameScreen screen(24, 85);
  // The value -1 lets short messages share the line here; the global is put back at the end.
  hero.heal_count = -1;
  std::string first(20, 'a');
  std::string second(30, 'b');
  show_message("%s", first.c_str());
  show_message("%s", second.c_str());
  EXPECT_EQ(GameScreen::text(0, message_window), first + "  " + second);
  // 20 letters, 2 blanks and 30 letters.
  EXPECT_EQ(msg_col, 52);
  // 52 + 21 + 12 is not below 85: this one waits behind "-- More --".
  GameScreen::keys(" ");
  show_message("%s", std::string(21, 'c').c_str());
  EXPECT_EQ(GameScreen::text(0, message_window), std::string(21, 'c'));
  hero.heal_count = 0;
}

TEST(Messages, AnEmptyMessageClearsTheLine) {
  GameScreen screen;
  show_message("Something.");
  show_message("");
  // Column 0 marks the line as empty.
  EXPECT_EQ(msg_col, 0);
  EXPECT_EQ(GameScreen::text(0, message_window), "");
  show_message("Fresh.");  // no wait: the line was empty
  EXPECT_EQ(GameScreen::text(0, message_window), "Fresh.");
}

}  // namespace
