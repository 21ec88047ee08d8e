// The message line and the two status lines.
#include <gtest/gtest.h>
#include <messages.h>
#include <status.h>

#include <string>

#include "game_screen.h"

namespace {

std::string trimmed(std::string s) {
  // For a string of blanks the search gives npos, and npos + 1 wraps to 0, so the whole string is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST(Messages, ALongMessageIsCutTo510Characters) {
  GameScreen screen;
  std::string text(600, 'a');
  show_message("%s", text.c_str());
  EXPECT_EQ(msg_col, 510);
  // The line position counts all 510 characters kept, while the remembered copy holds just the
  // first 79.
  EXPECT_EQ(std::string(last_message), std::string(79, 'a'));
}

TEST(Messages, PiecesWaitUntilShown) {
  GameScreen screen;
  append_message("Hello ");
  append_message("%d", 42);
  // Appending alone does not move the line position. The flush shows both pieces as one message: 6
  // characters of "Hello " and 2 digits make 8.
  EXPECT_EQ(msg_col, 0);
  flush_message();
  EXPECT_EQ(screen.line(0, message_window).substr(0, 8), "Hello 42");
  EXPECT_EQ(msg_col, 8);
}

TEST(Messages, ASecondMessageWaitsAtMoreUntilASpace) {
  GameScreen screen;
  show_message("first");
  screen.keys("xq second");  // only the space goes on
  show_message("next");
  EXPECT_EQ(screen.line(0, message_window).substr(0, 5), "next ");
  // The keys after the space are still there to be read.
  EXPECT_EQ(wgetch(view_window), 's');
}

TEST(Messages, AClearedLineTakesTheNextMessageWithoutAPrompt) {
  GameScreen screen;
  show_message("first");
  show_message("");
  EXPECT_EQ(msg_col, 0);
  // A "-- More --" prompt would swallow this key while waiting for a space, so reading it back
  // afterwards proves that none came up.
  screen.keys("z");
  show_message("second");
  EXPECT_EQ(wgetch(view_window), 'z');
}

TEST(StatusLines, BothLinesShowTheirFiguresExactly) {
  GameScreen screen;
  hero.class_index = 3;
  hero.stats.hp = 7;
  hero.max_stats.hp = 99;
  hero.stats.intel = hero.max_stats.intel = 9;
  hero.stats.str = hero.max_stats.str = 16;
  hero.stats.wis = hero.max_stats.wis = 8;
  hero.stats.dex = hero.max_stats.dex = 14;
  hero.stats.con = hero.max_stats.con = 15;
  // Load and capacity are shown in tenths with the remainder dropped: 257 prints as 25 and 1900 as
  // 190.
  hero.stats.load = 257;
  hero.stats.capacity = 1900;
  hero.stats.exp = 5;
  purse = 30;
  depth = 2;
  hunger_state = 1;
  draw_status_line(true);
  EXPECT_EQ(trimmed(screen.line(22, view_window)),
            "Int:9(9)  Str:16(16)  Wis:8(8)  Dxt:14(14)  Const:15(15)  Carry:25(190)");
  EXPECT_EQ(trimmed(screen.line(23, view_window)),
            "Lvl:2  Au:30  Hp: 7(99)  Ac:8  Exp:1/5  Quarn  Hungry");
  // The purse and hunger are globals, put back so that later tests do not see them.
  purse = 0;
  hunger_state = 0;
}

TEST(StatusLines, TitlesFollowClassAndLevel) {
  EXPECT_STREQ(hero_title(3, 1), "Quarn");
  EXPECT_STREQ(hero_title(0, 15), "Lord");
  EXPECT_STREQ(hero_title(1, 11), "Wizard");
}

}  // namespace
