// Printable copies of text, shared by every game that shows names it did not
// make itself.
#include <platform/printable.h>

namespace platform {

void copy_printable_text(char *destination, size_t size, const char *source, size_t length) {
  if (size == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < length; i++) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    char form[2];
    size_t width = 1;
    if (c < 0x20 || c == 0x7f) {
      form[0] = '^';
      form[1] = static_cast<char>(c ^ 0x40);
      width = 2;
    } else if (c >= 0x80 && c < 0xa0) {
      // The terminal's second set of control characters, shown as curses does.
      form[0] = '~';
      form[1] = static_cast<char>((c - 0x80) ^ 0x40);
      width = 2;
    } else {
      form[0] = static_cast<char>(c);
    }
    if (out + width > size - 1) break;  // only whole forms, and room for the NUL
    for (size_t k = 0; k < width; k++) destination[out++] = form[k];
  }
  destination[out] = '\0';
}

}  // namespace platform
