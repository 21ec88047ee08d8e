// Message text built in a buffer of the caller's.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace platform {

// Formats into `buffer` (of `capacity` bytes) at `*length` and moves `*length`
// to the new end; the text is cut where the buffer ends. Returns the number
// of characters stored.
int32_t format_message(char *buffer, int32_t capacity, int32_t *length, const char *format,
                       va_list args);

}  // namespace platform
