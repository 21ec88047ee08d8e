// The names the identify command gives the map characters.
#include <advanced/map_chars.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct MapCharCase {
  int ch;
  bool outdoors;
  std::string expected;
};

// Only '.' is tried both ways, since its name changes with the place. The last two rows, an
// ordinary letter and a control character, have no name and must fall back to the same text.
TEST(MapChars, OutdoorNamesOnlyWhereTheCharacterHasOne) {
  const MapCharCase cases[] = {
      {'.', false, "room floor"},
      {'.', true, "meadow"},
      {'-', true, "boundary of sector"},
      {'"', false, "a shimmering pool"},
      {'#', true, "passage"},
      {'~', false, "teleport trap"},
      {'x', false, "unknown character"},
      {0x1b, true, "unknown character"},
  };
  for (const MapCharCase &c : cases)
    EXPECT_EQ(describe_map_char(c.ch, c.outdoors), c.expected) << c.ch << " " << c.outdoors;
}

}  // namespace
