// The message line and the status lines.
#include <daemons.h>
#include <gtest/gtest.h>
#include <signals.h>

#include <cstring>
#include <string>

#include "game_screen.h"

namespace {

TEST(FormatMessage, TheGameBufferHoldsAtMost511Characters) {
  GameScreen screen;
  std::string long_text(700, 'x');
  append_message("%s", long_text.c_str());
  EXPECT_EQ(msg_len, 511);
  EXPECT_EQ(strlen(msg_buffer), 511u);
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
  hero.heal_count = -1;
  std::string first(20, 'a');
  std::string second(30, 'b');
  show_message("%s", first.c_str());
  show_message("%s", second.c_str());
  EXPECT_EQ(GameScreen::text(0, message_window), first + "  " + second);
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
  EXPECT_EQ(msg_col, 0);
  EXPECT_EQ(GameScreen::text(0, message_window), "");
  show_message("Fresh.");  // no wait: the line was empty
  EXPECT_EQ(GameScreen::text(0, message_window), "Fresh.");
}

TEST(StatusLine, HitPointsAlignToTheMaximumAndArmourCountsDexterity) {
  struct Case {
    int32_t hp, max_hp, ac, dex;
    const char *expected;
  };
  const Case cases[] = {
      {7, 100, 10, 12, "Lvl:1  Hp:  7(100)  Ac:9  Carry:0(0)  Exp:1/0  Veteran"},
      {12, 12, 4, 15, "Lvl:1  Hp:12(12)  Ac:2  Carry:0(0)  Exp:1/0  Veteran"},
      {12, 12, 4, 7, "Lvl:1  Hp:12(12)  Ac:5  Carry:0(0)  Exp:1/0  Veteran"},
      {0, 0, 10, 10, "Lvl:1  Hp:0(0)  Ac:10  Carry:0(0)  Exp:1/0  Veteran"},
  };
  GameScreen screen;
  for (const Case &c : cases) {
    hero.stats.hp = c.hp;
    hero.max_stats.hp = c.max_hp;
    hero.stats.ac = c.ac;
    hero.stats.dex = c.dex;
    draw_status_line(false);
    EXPECT_EQ(GameScreen::text(screen_lines - 1, view_window), c.expected);
  }
}

TEST(StatusLine, FirstLineShowsAbilitiesAndHunger) {
  const char *const words[] = {"  Satiated", "", "  Hungry", "  Weak", "  Fainting"};
  GameScreen screen;
  hero.stats.intel = 9;
  hero.max_stats.str = 18;
  for (int state = 0; state < 5; state++) {
    hunger_state = state;
    draw_status_line(false);
    EXPECT_EQ(GameScreen::text(screen_lines - 2, view_window),
              std::string("Int:9(12)  Str:12(18)  Wis:12(12)  Dxt:12(12)  Con:12(12)  Cha:12(12)") +
                  words[state]);
  }
  hunger_state = 1;
}

TEST(StatusLine, KeepsTheCursorOfTheView) {
  GameScreen screen;
  wmove(view_window, 5, 7);
  draw_status_line(true);
  int y = 0;
  int x = 0;
  getyx(view_window, y, x);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(x, 7);
}

}  // namespace
