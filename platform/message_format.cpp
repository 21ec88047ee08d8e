// Message formatting into a buffer of the caller's, for the games that build
// their messages that way.
#include <platform/message_format.h>

#include <cstdio>

namespace platform {

int32_t format_message(char *buffer, int32_t capacity, int32_t *length, const char *format,
                       va_list args) {
  if (capacity <= 0) return 0;
  if (*length < 0) *length = 0;
  if (*length > capacity - 1) *length = capacity - 1;
  int32_t room = capacity - *length;
  int written = vsnprintf(buffer + *length, static_cast<size_t>(room), format, args);
  if (written < 0) {
    buffer[*length] = '\0';
    return 0;
  }
  int32_t stored = written < room ? written : room - 1;
  *length += stored;
  return stored;
}

}  // namespace platform
