/*
 * Checks the text that the status line and the message line put on the screen. The status tests
 * set the hero's globals and draw; the message tests follow a message through collecting, showing
 * and waiting for a key.
 */
#include <string>

#include "fixture.h"

namespace {

using StatusLine = q3test::Game;
using MessageLine = q3test::Game;

TEST_F(StatusLine, ShowsExceptionalStrengthAndPadsHitPoints) {
  // Hit points are padded to the width of the maximum, so 5 of 12 has a space before it and 5 of 9
  // has none.
  struct Case {
    int32_t strength, exceptional, hp, max;
    int hunger;
    const char *line;
  } cases[] = {
      {18, 75, 5, 12, 0, "Level: 1  Gold: 0      Hp:  5(12)  Str: 18/75  Ac: 10  Exp: 1/0"},
      {18, 0, 5, 9, 0, "Level: 1  Gold: 0      Hp: 5(9)  Str: 18  Ac: 10  Exp: 1/0"},
      {7, 0, 12, 12, 2, "Level: 1  Gold: 0      Hp: 12(12)  Str: 7   Ac: 10  Exp: 1/0  Weak"},
  };
  for (const Case &c : cases) {
    hero.stats.strength = c.strength;
    hero.stats.exceptional = c.exceptional;
    hero.stats.hp = c.hp;
    max_hp = c.max;
    hunger_state = c.hunger;
    reset_status_line();
    draw_status_line();
    EXPECT_EQ(row(23), c.line);
  }
}

TEST_F(StatusLine, WornArmourGivesTheArmourClass) {
  ItemRec mail{};
  mail.value = 6;
  cur_armour = &mail;
  draw_status_line();
  EXPECT_NE(row(23).find("Ac: 6 "), std::string::npos);
  // The record is local to this test, so the global pointer must not outlive it.
  cur_armour = nullptr;
}

TEST_F(MessageLine, SecondMessageWaitsForASpace) {
  show_message("first");
  EXPECT_EQ(row(0), "first");
  // The 'x' is read and ignored; only the space lets the second message through.
  keys("x ");
  show_message("second");
  EXPECT_EQ(row(0), "second");
  EXPECT_TRUE(keys_used_up());
  EXPECT_STREQ(last_message, "second");
  EXPECT_EQ(message_column, 6);
}

TEST_F(MessageLine, PiecesAreCollectedAndCutToTheBuffer) {
  append_message("%s", "Was c");
  show_message("alled \"%s\"", "blue");
  EXPECT_EQ(row(0), "Was called \"blue\"");
  std::string huge(2000, 'z');
  message_column = 0;
  append_message("%s", huge.c_str());
  EXPECT_EQ(message_end, kMessageBufferSize - 1);
  show_message("");
  EXPECT_EQ(message_column, 0);
  EXPECT_EQ(row(0), "");
}

}  // namespace
