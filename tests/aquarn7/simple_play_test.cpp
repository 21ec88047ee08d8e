// The simple commands and the class powers played in the real program.
#include <gtest/gtest.h>

#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;

// Creates a hero of the class key ("1" fighter, "4" magician) and waits for play.
void play_as(Terminal &t, const char *class_key) {
  for (int round = 0; round < 100; round++) {
    t.wait_quiet();
    const std::string screen = t.screen();
    if (screen.find("You have been quested to retrieve the") != std::string::npos) {
      t.send(" ");
      t.wait_quiet();
      return;
    }
    if (screen.find("What character class") != std::string::npos ||
        screen.find("Please enter a character type") != std::string::npos) {
      t.send(class_key);
    } else if (screen.find("Is this character okay?") != std::string::npos) {
      t.send("y");
    } else if (screen.find("Minimum:") != std::string::npos) {
      t.send("\x1b");
    }
  }
  ADD_FAILURE() << "no play screen:\n" << t.screen();
}

// Whether the text shows within about two seconds. Unlike wait_for it records
// no failure, so that a game a monster spoils can be played again.
bool appears(Terminal &t, const std::string &text) {
  for (int round = 0; round < 20; round++) {
    if (t.screen().find(text) != std::string::npos) return true;
    if (!t.running()) break;
    t.wait_quiet(100, 1000);
  }
  return t.screen().find(text) != std::string::npos;
}

// A monster may come and interrupt; a game where one does is played again.
TEST(SimplePlay, AFighterCountsHisGoldAndMayNotCast) {
  bool done = false;
  for (int game = 0; game < 10 && !done; game++) {
    Terminal t(GAME_PROGRAM);
    play_as(t, "1");
    t.send("C");
    if (!appears(t, "You are not permitted to cast spells.")) continue;
    t.send("/@");
    if (!appears(t, "'@' : the hero of the game ---> you")) continue;
    t.send("?s");
    if (!appears(t, "search for trap/secret door")) continue;
    t.send("*");
    if (!appears(t, "-- More --")) continue;  // the count follows the first message
    t.send(" ");
    if (!appears(t, "You think you have about 4500 gold pieces.")) continue;
    done = true;
  }
  EXPECT_TRUE(done);
}

TEST(SimplePlay, AMagicianCastsHisFirstSpell) {
  bool done = false;
  for (int game = 0; game < 10 && !done; game++) {
    Terminal t(GAME_PROGRAM);
    play_as(t, "4");
    t.send("Ca");
    done = appears(t, "Your spell is successful.");
  }
  EXPECT_TRUE(done);
}

}  // namespace
