// Printable copies of outside text.
#include <advanced/printable.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The source is a std::string because its size can count a zero byte in the middle, which a plain
// C string would end at.
struct PrintableCase {
  std::string source;
  std::string expected;
};

TEST(CopyPrintableText, ControlCharactersBecomeTwoCharacters) {
  const PrintableCase cases[] = {
      {"Fred", "Fred"},
      {"a\x01z", "a^Az"},
      {"\x1b[2J", "^[[2J"},
      {"del\x7f", "del^?"},
      {"c1\x9b", "c1~["},
      {std::string("a\0b", 3), "a^@b"},  // the length decides, not a terminator
  };
  for (const PrintableCase &c : cases) {
    char out[64];
    // Filling with X exposes a missing terminator, since the comparison would then pick up stray
    // X's.
    memset(out, 'X', sizeof out);
    copy_printable_text(out, sizeof out, c.source.data(), c.source.size());
    EXPECT_EQ(std::string(out), c.expected);
  }
}

}  // namespace
