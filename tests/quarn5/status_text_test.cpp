// The status line's text matches what its printf format gives, also for
// extreme figures and when the buffer cuts it short.
#include <gtest/gtest.h>
#include <status_text.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// Gives the expected line by letting snprintf do the work. size must be from 1 to 256: more would
// overrun line, and with 0 nothing is written and line is returned unset.
std::string formatted(const StatusFigures &f, size_t size) {
  char line[256];
  snprintf(line, size,
           "Level: %d  Gold: %-5d  Hp: %*d(%*d)  Str: %2d(%d)  %s: %-2d  Exp: %d/%d  %s", f.depth,
           f.purse, f.hp_width, f.hp, f.hp_width, f.max_hp, f.str, f.max_str, f.armour_label,
           f.armour, f.level, f.exp, f.hunger);
  return line;
}

TEST(StatusText, MatchesItsFormat) {
  const StatusFigures cases[] = {
      {1, 0, 12, 12, 2, 16, 16, "Arm", 4, 1, 0, ""},
      {26, 123456, 7, 100, 3, 3, 18, "Ac", 10, 21, 10000000, "Hungry"},
      {3, -5, -3, 9, 1, -1, 5, "Arm", -2, 0, -7, "Faint"},
      {INT_MAX, INT_MIN, INT_MIN, INT_MAX, 10, INT_MIN, INT_MAX, "Ac", INT_MIN, INT_MAX, INT_MIN,
       "Weak"},
      {5, 42, 0, 0, 0, 0, 0, "Arm", 0, 0, 0, ""},
  };
  // The longest line, with the extreme figures, has 147 characters, so 256 and 160 hold every case
  // whole. 60 and 33 cut the lines, and 1 leaves room for the terminator only.
  const size_t sizes[] = {256, 160, 60, 33, 1};
  for (const StatusFigures &f : cases) {
    for (size_t size : sizes) {
      char line[256];
      format_status_text(line, size, f);
      EXPECT_EQ(std::string(line), formatted(f, size)) << "size " << size << ", gold " << f.purse;
    }
  }
}

}  // namespace
