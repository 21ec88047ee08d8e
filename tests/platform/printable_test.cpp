// Printable copies of outside text.
#include <gtest/gtest.h>
#include <platform/printable.h>

#include <cstring>
#include <string>

namespace {

struct PrintableCase {
  std::string source;
  std::string expected;
};

// Codes below 32 and 127 show as '^' and the code with bit 0x40 flipped: 0x01 gives 'A', 0x7f
// gives '?'. 0x9b is 0x80 above escape and shows as "~[".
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
    // The filler is not zero, so a missing terminator would show up in the comparison.
    memset(out, 'X', sizeof out);
    platform::copy_printable_text(out, sizeof out, c.source.data(), c.source.size());
    EXPECT_EQ(std::string(out), c.expected);
  }
}

struct SizedCase {
  const char *what;
  std::string source;
  size_t size;
  std::string expected;
};

// With size 5, "abc" and '^' would fit before the terminator, but half a form is never written, so
// the result is "abc". The literals are split because "\x01d" would be read as one longer hex
// escape.
TEST(CopyPrintableTextSized, CutsOnlyAtAWholePrintableForm) {
  const SizedCase cases[] = {
      {"room for the control character",
       "abc\x01"
       "d",
       6, "abc^A"},
      {"no room for its second half",
       "abc\x01"
       "d",
       5, "abc"},
      {"a control character last", "ab\x1b", 5, "ab^["},
      {"plain text cut", "abcdef", 4, "abc"},
      {"only the terminator fits", "\x01", 1, ""},
      {"everything fits", "a\x7f", 10, "a^?"},
  };
  for (const SizedCase &c : cases) {
    SCOPED_TRACE(c.what);
    char out[16];
    memset(out, 'X', sizeof out);
    platform::copy_printable_text(out, c.size, c.source.data(), c.source.size());
    EXPECT_EQ(std::string(out), c.expected);
    // Every size in the table is below 16, so this index stays inside the buffer.
    EXPECT_EQ(out[c.size], 'X');  // nothing written past the destination
  }
  char untouched[2] = {'X', 'X'};
  // A size of 0 leaves no room even for a terminator, so nothing at all may be written.
  platform::copy_printable_text(untouched, 0, "abc", 3);
  EXPECT_EQ(untouched[0], 'X');
}

}  // namespace
