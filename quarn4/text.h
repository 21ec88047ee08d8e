// Bounded text copies into fixed buffers.
#pragma once

#include <cstddef>

// Copies as much of `source` as fits in `size` bytes; always terminated.
void copy_bounded(char *destination, size_t size, const char *source);
