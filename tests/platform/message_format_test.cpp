// Message text built in a buffer of the caller's.
#include <gtest/gtest.h>
#include <platform/message_format.h>

#include <cstdarg>

namespace {

// format_message takes a va_list, so this wrapper lets the tests pass plain arguments. The result
// is kept in n because va_end must run before returning.
int32_t format_into(char *buffer, int32_t capacity, int32_t *length, const char *format, ...) {
  va_list args;
  va_start(args, format);
  int32_t n = platform::format_message(buffer, capacity, length, format, args);
  va_end(args);
  return n;
}

TEST(FormatMessage, AppendsAtTheEndAndCutsAtTheBuffer) {
  char buffer[16];
  int32_t length = 0;
  EXPECT_EQ(format_into(buffer, sizeof buffer, &length, "%s", "abc"), 3);
  EXPECT_EQ(format_into(buffer, sizeof buffer, &length, "%d", 42), 2);
  EXPECT_STREQ(buffer, "abc42");
  EXPECT_EQ(length, 5);
  // Five of 16 bytes are used and one is for the terminator, so ten of the sixteen characters fit.
  EXPECT_EQ(format_into(buffer, sizeof buffer, &length, "%s", "0123456789abcdef"), 10);
  EXPECT_EQ(length, 15);
  EXPECT_STREQ(buffer, "abc420123456789");
  EXPECT_EQ(format_into(buffer, sizeof buffer, &length, "more"), 0);
  EXPECT_EQ(length, 15);
}

}  // namespace
