// Which characters are monster letters.
#include <advanced/squares.h>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The characters '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a
// bound off by one fails. 0xC1 is 'A' with the high bit set.
TEST(SquaresLetters, OnlyLettersOfEitherCaseAreMonsterLetters) {
  const std::pair<int, bool> cases[] = {{'a', true},  {'z', true},  {'A', true},  {'Z', true},
                                        {'@', false}, {'[', false}, {'`', false}, {'{', false},
                                        {'.', false}, {' ', false}, {0xC1, false}};
  for (const auto &[ch, letter] : cases) EXPECT_EQ(is_monster_letter(ch), letter) << ch;
}

}  // namespace
