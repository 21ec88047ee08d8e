/*
 * Checks the message line and the status line by the text they leave on the screen and in the
 * global buffers. A message appears on row 0 and is kept in last_message, while message_position
 * tells whether the line is still taken. The status line is drawn again only when a value it shows
 * has changed.
 */
#include <gtest/gtest.h>
#include <messages.h>
#include <status.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using MessageLine = q4test::Game;
using StatusLine = q4test::Game;

TEST_F(MessageLine, CapitalisesButKeepsInventoryLines) {
  struct Case {
    const char *text;
    const char *shown;
  } cases[] = {
      {"you can move again", "You can move again"},
      {"a) a mace", "a) a mace"},
      {"123 gold", "123 gold"},
  };
  for (const Case &c : cases) {
    // At 0 the line counts as free. Without this the second case would wait for a space that
    // nobody has queued.
    message_position = 0;
    show_message("%s", c.text);
    EXPECT_EQ(row(0), c.shown);
    // The stored copy keeps the text as it was given; only the shown row gets the capital letter.
    EXPECT_EQ(std::string(last_message), c.text);
  }
}

TEST_F(MessageLine, SecondMessageWaitsForSpaceAtMore) {
  show_message("first");
  // Queued before the second message, since show_message() reads the keys while it waits.
  keys("x ");  // only a space ends the wait
  show_message("second");
  EXPECT_EQ(row(0), "Second");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(MessageLine, EmptyFormatFreesTheLine) {
  show_message("hello");
  EXPECT_NE(message_position, 0);
  show_message("");
  EXPECT_EQ(message_position, 0);
  EXPECT_EQ(row(0), "");
}

TEST_F(MessageLine, LongPiecesStayInTheBuffer) {
  std::string piece(300, 'z');
  append_message("%s", piece.c_str());
  append_message("%s", piece.c_str());
  // Two pieces of 300 letters would make 600. The length stops one below the buffer size, which
  // keeps the last place for the closing NUL.
  EXPECT_EQ(message_length, kMessageBufferSize - 1);
  show_message("%s", piece.c_str());
  EXPECT_EQ(std::string(last_message), std::string(kLastMessageSize - 1, 'z'));
}

// What the formatter leaves in a buffer that holds `start` letters.
std::string formatted_after(int start, const char *format, ...) {
  char buffer[kMessageBufferSize];
  memset(buffer, 'a', static_cast<size_t>(start));
  buffer[start] = '\0';
  int32_t length = start;
  va_list args;
  va_start(args, format);
  platform::format_message(buffer, kMessageBufferSize, &length, format, args);
  va_end(args);
  // Joining the length to the text lets one comparison cover both, and a failure prints both.
  return std::string(buffer) + "|" + std::to_string(length);
}

// Texts and lone "%s" pieces are added without the formatter: the buffer
// and its length come out as the formatter leaves them, at its end too.
TEST_F(MessageLine, PlainPiecesAddUpAsFormattedOnes) {
  struct Piece {
    const char *what;
    int start;
    const char *format;
    const char *text;
  };
  const Piece pieces[] = {
      {"a text", 0, "You hit it", nullptr},
      {"a lone text", 10, "%s", "the bat"},
      {"a lone text past the end", 505, "%s", "the giant ant"},
      {"a text past the end", 509, " hits", nullptr},
      {"a full buffer", kMessageBufferSize - 1, "%s", "x"},
      {"a conversion", 3, "%s of %s", "the bat"},
  };
  for (const Piece &p : pieces) {
    SCOPED_TRACE(p.what);
    // Primes the global buffer just as formatted_after() primes its own, with the same letters,
    // closing NUL and length, so that any difference comes from the appending.
    memset(message_buffer, 'a', static_cast<size_t>(p.start));
    message_buffer[p.start] = '\0';
    message_length = p.start;
    // The text is passed twice for the format with two conversions. The other formats use one
    // argument or none, and the rest are ignored.
    append_message(p.format, p.text, p.text);
    EXPECT_EQ(std::string(message_buffer) + "|" + std::to_string(message_length),
              formatted_after(p.start, p.format, p.text, p.text));
  }
  // Empties the global buffer again, so that these letters do not end up in front of a later
  // message.
  message_buffer[0] = '\0';
  message_length = 0;
}

TEST_F(StatusLine, ShowsTheHeroAndRedrawsOnlyOnChange) {
  hero.c.stats.experience = 123;
  purse = 42;
  draw_status_line();
  EXPECT_EQ(row(23), "Level: 1  Gold: 42     Hp: 12(12)  Str: 16(16)  Ac: 10  Exp: 1/123");
  // Overwriting the row by hand makes a redraw visible: the scribble must survive a call with
  // nothing changed, and the new hunger state must then bring the full line back.
  mvaddstr(23, 0, "scribbled");
  draw_status_line();
  EXPECT_EQ(row(23).substr(0, 9), "scribbled");
  hunger_state = 2;
  draw_status_line();
  EXPECT_EQ(row(23), "Level: 1  Gold: 42     Hp: 12(12)  Str: 16(16)  Ac: 10  Exp: 1/123  Weak");
}

TEST_F(StatusLine, ArmourWornGivesTheArmourClass) {
  EntityRec armour{};
  armour.o.item_class = ']';
  armour.o.armour_value = 6;
  current_armour = &armour;
  hero.c.stats.hit_points = 5;
  hero.c.stats.max_hit_points = 100;
  draw_status_line();
  // Ac is 6 from the armour worn, not the hero's own 10 as in the test above. The hit points are
  // padded to the width of the maximum, so 5 of 100 gets two blanks while 12 of 12 gets none.
  EXPECT_EQ(row(23), "Level: 1  Gold: 0      Hp:   5(100)  Str: 16(16)  Ac: 6   Exp: 1/0");
  // The record is a local, so the global pointer must let go of it before the test returns.
  current_armour = nullptr;
}

}  // namespace
