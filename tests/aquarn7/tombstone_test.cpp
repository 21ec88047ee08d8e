// The tombstone both advanced games draw: each text whole, centred on the
// stone, cut only at the screen's edge. Compiled into each game's tests.
#include <endings.h>
#include <gtest/gtest.h>

#include <string>

#include "support/null_curses.h"

namespace {

using testsupport::NullCurses;

constexpr int kNameLine = 14;
constexpr int kPointsLine = 15;
constexpr int kKillerLine = 17;
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct StoneCase {
  int cols;
  std::string name;
  const char *killer;
  std::string name_line;
  std::string killer_line;
};

TEST(Tombstone, EveryTextStandsWholeCentredOnTheStone) {
  const std::string long_name(60, 'L');
  const std::string longest(79, 'M');
  const StoneCase cases[] = {
      // Ten characters start at 28 - 5, eleven at 28 - 6.
      {80, "Tenletters", "a bat", std::string(18, ' ') + "|    Tenletters    |",
       std::string(18, ' ') + "|      a bat       |"},
      {80, "Elevenchars", "a bat", std::string(18, ' ') + "|   Elevenchars    |",
       std::string(18, ' ') + "|      a bat       |"},
      // Longer than the stone: over its sides.
      {80, "Bartholomew-of-the-Long-Name", "a very young dragon",
       std::string(14, ' ') + "Bartholomew-of-the-Long-Name",
       std::string(18, ' ') + "a very young dragon|"},
      {80, "Ann", "an artifact's wrath", std::string(18, ' ') + "|       Ann        |",
       std::string(18, ' ') + "an artifact's wrath|"},
      // Too long to centre: from the left edge.
      {80, long_name, "a bat", long_name, std::string(18, ' ') + "|      a bat       |"},
      {80, longest, "a bat", longest, std::string(18, ' ') + "|      a bat       |"},
      // Cut only where the screen ends.
      {75, longest, "a bat", longest.substr(0, 75), std::string(18, ' ') + "|      a bat       |"},
  };
  for (const StoneCase &c : cases) {
    NullCurses curses(24, c.cols);
    draw_tombstone(c.name.c_str(), 1234, c.killer, 2031);
    EXPECT_EQ(trimmed(NullCurses::line(kNameLine)), c.name_line) << c.name;
    EXPECT_EQ(trimmed(NullCurses::line(kPointsLine)), std::string(18, ' ') + "|   1234 Points    |")
        << c.name;
    EXPECT_EQ(trimmed(NullCurses::line(kKillerLine)), c.killer_line) << c.killer;
    EXPECT_EQ(trimmed(NullCurses::line(kKillerLine + 1)),
              std::string(18, ' ') + "|       2031       |");
  }
}

}  // namespace
