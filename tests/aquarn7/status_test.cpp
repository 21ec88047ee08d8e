// The two status lines.
#include <curses.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <records.h>
#include <status.h>

#include <cstdint>
#include <string>

#include "game_screen.h"

namespace {

// Sets fields of the global hero, calls draw_status_line and reads the bottom two rows of the view
// window back as text. Each test makes its GameScreen before it draws. Hit points are padded to
// the width of the maximum, so 7 of 100 prints with two leading spaces, and armour 4 prints as 2
// with dexterity 15 but as 5 with dexterity 7.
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
  // hunger_state is a global, so it goes back to the state that prints no word.
  hunger_state = 1;
}

TEST(StatusLine, KeepsTheCursorOfTheView) {
  GameScreen screen;
  // wmove takes the row first, so the redraw must leave y at 5 and x at 7.
  wmove(view_window, 5, 7);
  draw_status_line(true);
  int y = 0;
  int x = 0;
  getyx(view_window, y, x);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(x, 7);
}

}  // namespace
