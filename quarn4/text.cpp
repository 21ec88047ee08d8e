// Bounded text copies.
#include <text.h>

#include <cstring>

// Copies at most size - 1 bytes; memmove permits overlap, and size 0 writes nothing.
void copy_bounded(char *destination, size_t size, const char *source) {
  if (size == 0) return;
  size_t length = strnlen(source, size - 1);
  memmove(destination, source, length);
  destination[length] = '\0';
}
