#include <messages.h>
#include <squares.h>
#include <status.h>
#include <turn_state.h>

#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using Messages = q5test::Game;

TEST_F(Messages, SecondMessageWaitsForSpace) {
  show_message("first");
  EXPECT_EQ(row(0), "First");
  keys(" ");
  show_message("second");
  EXPECT_EQ(row(0), "Second");
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Messages, MoreWaitShowsAfterTheMessageAndIgnoresOtherKeys) {
  show_message("first");
  escape_ends_more = 1;
  keys("x\x1b");  // "x" is ignored; escape drops the pending message
  EXPECT_EQ(show_message("second"), kEscape);
  EXPECT_EQ(row(0), "First--More--");
  EXPECT_EQ(message_pos, 0);
  EXPECT_EQ(message_length, 0);
}

// EXPECT_EXIT runs its block in a child process, so the parent still has "first" pending and can
// queue a fresh "x " for the second half.
TEST_F(Messages, OnlySpaceEndsMoreUnlessEscapeIsAllowed) {
  show_message("first");
  EXPECT_EXIT(
      {
        keys("x\x1b");
        show_message("second");
      },
      ::testing::ExitedWithCode(0), "");  // escape does not end the wait; input runs out
  keys("x ");
  show_message("second");
  EXPECT_EQ(row(0), "Second");
  EXPECT_TRUE(keys_used_up());
}

// Sixty columns are pending and twenty more would make 80, past 70. The first piece is therefore
// shown alone and needs the space, and the second gets a capital because it now starts a message.
TEST_F(Messages, PiecePastSeventyColumnsStartsANewMessage) {
  std::string sixty(60, 'a');
  std::string twenty(20, 'b');
  append_message("%s", sixty.c_str());
  keys(" ");
  show_message("%s", twenty.c_str());
  std::string shown = twenty;
  shown[0] = 'B';
  EXPECT_EQ(row(0), shown);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Messages, OverlongPieceIsShownWholeAndCutToTheBuffer) {
  std::string long_piece(100, 'c');
  show_message("%s", long_piece.c_str());
  EXPECT_EQ(message_pos, 100);
  std::string huge(500, 'd');
  // Marks the line as free, since no key is queued for a wait.
  message_pos = 0;
  show_message("%s", huge.c_str());
  EXPECT_EQ(message_pos, kMessageSize - 1);
  EXPECT_EQ(strlen(last_message), static_cast<size_t>(kMessageSize - 1));
}

TEST_F(Messages, FirstLetterIsCapitalisedExceptForPackLines) {
  struct Case {
    const char *text;
    int no_capital;
    const char *shown;
  } cases[] = {
      {"you feel better", 0, "You feel better"},
      {"a) a mace", 0, "a) a mace"},
      {"you feel better", 1, "you feel better"},
      {"'x': unknown", 0, "'x': unknown"},
  };
  for (const Case &c : cases) {
    message_pos = 0;
    no_capital = c.no_capital;
    show_message("%s", c.text);
    EXPECT_EQ(row(0), c.shown);
  }
}

TEST_F(Messages, EmptyFormatClearsTheTopLine) {
  show_message("something");
  clear_message();
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(message_pos, 0);
}

TEST_F(Messages, ShownMessageIsKeptForRepeatUnlessSuppressed) {
  show_message("kept");
  message_pos = 0;
  save_message_flag = 0;
  show_message("not kept");
  save_message_flag = 1;
  EXPECT_STREQ(last_message, "kept");
}

TEST(CanStepOnto, RockWallsAndMonstersBlock) {
  for (int glyph : {' ', '-', '|', 'A', 'Z', 'k'}) EXPECT_EQ(can_step_onto(glyph), 0) << glyph;
  for (int glyph : {'.', '#', '+', '%', '^', '!', '*', ','}) EXPECT_EQ(can_step_onto(glyph), 1);
}

using StatusLine = q5test::Game;

TEST_F(StatusLine, ShowsTheHerosValues) {
  purse = 42;
  draw_status_line();
  EXPECT_EQ(row(23), "Level: 1  Gold: 42     Hp: 12(12)  Str: 16(16)  Arm: 0   Exp: 1/0");
}

// The maximum 100 has three digits, so 5 is padded to three places.
TEST_F(StatusLine, HitPointsTakeTheWidthOfTheMaximum) {
  hero.c.stats.max_hp = 100;
  hero.c.stats.hp = 5;
  hunger_state = 1;
  draw_status_line();
  EXPECT_EQ(row(23), "Level: 1  Gold: 0      Hp:   5(100)  Str: 16(16)  Arm: 0   Exp: 1/0  Hungry");
}

TEST_F(StatusLine, RedrawsOnlyOnChangeOrRequest) {
  draw_status_line();
  move(23, 0);
  clrtoeol();
  draw_status_line();
  EXPECT_EQ(row(23), "");
  hero.c.stats.hp = 11;
  draw_status_line();
  EXPECT_NE(row(23), "");
  status_on_request = 1;
  draw_status_line();
  status_on_request = 0;
  EXPECT_EQ(row(0).rfind("Level: 1", 0), 0u);
}

TEST(StatusLineTall, StaysOnLineTwentyThree) {
  testsupport::NullCurses curses(30, 80);
  q5test::reset_game_state();
  draw_status_line();
  EXPECT_EQ(testsupport::NullCurses::line(23).rfind("Level: 1", 0), 0u);
}

}  // namespace
