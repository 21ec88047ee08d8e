#include <options.h>

#include <cctype>

int terse;
int fight_flush;
int jump;
int see_floor = 1;
int pass_go;
int tombstone = 1;
int inventory_style;
char fruit[1024] = "slime-mold";

void copy_printable_text(char *destination, const char *source, size_t size) {
  if (size == 0) return;
  size_t limit = size - 1 < kPrintableLimit ? size - 1 : kPrintableLimit;
  size_t out = 0;
  for (size_t in = 0; source[in] != '\0' && in < kPrintableLimit && out < limit; in++) {
    unsigned char c = static_cast<unsigned char>(source[in]);
    if (isprint(c) || c == ' ') destination[out++] = static_cast<char>(c);
  }
  destination[out] = '\0';
}
