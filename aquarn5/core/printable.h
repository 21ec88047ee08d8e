// Printable copies of text that may hold control characters, compiled from
// the shared routine.
#pragma once

#include <cstddef>

// Writes the printable form of the first `length` characters of `source`
// into `destination` (`size` bytes), never splitting a two-character form.
void copy_printable_text(char *destination, size_t size, const char *source, size_t length);
