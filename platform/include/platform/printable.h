// Printable copies of text that may hold control characters.
#pragma once

#include <cstddef>

namespace platform {

// Writes the printable form of each of the first `length` characters of
// `source` into `destination` (of `size` bytes) and ends it with a NUL: a
// control character becomes a caret and a letter. The copy stops before a
// character whose whole printable form would not fit; a size of 0 writes
// nothing.
void copy_printable_text(char *destination, size_t size, const char *source, size_t length);

}  // namespace platform
