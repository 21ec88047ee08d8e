// Walking the hero in the real program: letter keys, cursor keys and a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

char at(Terminal &t, int row, int col) {
  const std::string line = t.line(row);
  return col >= 0 && col < static_cast<int>(line.size()) ? line[col] : ' ';
}

// The hero's square: the cursor stands on it.
std::pair<int, int> hero_square(Terminal &t) {
  t.wait_quiet();
  const auto square = t.cursor();
  EXPECT_EQ(at(t, square.first, square.second), '@') << t.screen();
  return square;
}

struct Walk {
  int dy, dx;
  const char *letter;
  Key key;
};

constexpr Walk kWalks[] = {{0, -1, "h", Key::Left},
                           {1, 0, "j", Key::Down},
                           {-1, 0, "k", Key::Up},
                           {0, 1, "l", Key::Right}};

// Steps once each way that has floor or goods beside the hero, by letter and by
// cursor key, and sees him arrive.
TEST(WalkingPlay, LettersAndCursorKeysMoveTheHero) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  int moves = 0;
  for (bool by_key : {false, true}) {
    for (const Walk &w : kWalks) {
      const auto from = hero_square(t);
      // Floor or goods: the game begins in the Equipage, full of goods.
      if (strchr(".)]!?=/:", at(t, from.first + w.dy, from.second + w.dx)) == nullptr) continue;
      if (by_key)
        t.key(w.key);
      else
        t.send(w.letter);
      t.send(" ");  // a key that takes no time lets the step finish
      const auto to = hero_square(t);
      EXPECT_EQ(to, std::make_pair(from.first + w.dy, from.second + w.dx)) << t.screen();
      moves++;
    }
  }
  EXPECT_GT(moves, 0) << t.screen();
}

TEST(WalkingPlay, ARunGoesOnUntilSomethingStopsIt) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  auto from = hero_square(t);
  // Go to the floor's left end first, then run right across the room.
  t.send("H ");
  from = hero_square(t);
  const std::string row = t.line(from.first);
  const size_t sent = t.output().size();
  const std::string status = t.line(23);
  t.send("L ");
  const auto to = hero_square(t);
  EXPECT_EQ(to.first, from.first);
  // Every step of the run reaches the screen, not only where it ends.
  const std::string drawn = t.output().substr(sent);
  EXPECT_GE(std::count(drawn.begin(), drawn.end(), '@'), to.second - from.second);
  int stop = from.second + 1;
  while (stop < static_cast<int>(row.size()) && row[stop] == '.') stop++;
  // A wall or a monster stops the run beside it; a door or an item is
  // stepped onto. A monster moving into view, or a fight, may stop it sooner.
  const char end = stop < static_cast<int>(row.size()) ? row[stop] : ' ';
  const bool beside =
      end == '|' || end == ' ' || (end >= 'A' && end <= 'Z') || (end >= 'a' && end <= 'z');
  const int expected = beside ? stop - 1 : stop;
  EXPECT_GE(to.second, from.second) << t.screen();
  EXPECT_LE(to.second, expected) << t.screen();
  if (to.second < expected) {
    // Stopped short: a monster is in view, a message says what happened (a
    // fight that left none standing), or the status line shows a fight.
    bool monster_in_view = false;
    for (int y = 1; y < 22; ++y)
      for (char c : t.line(y)) monster_in_view |= (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool message = t.line(0).find_first_not_of(' ') != std::string::npos;
    EXPECT_TRUE(monster_in_view || message || t.line(23) != status) << t.screen();
  }
}

}  // namespace
