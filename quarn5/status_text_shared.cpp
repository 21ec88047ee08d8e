// The status line's text: plain pieces and decimal numbers padded as printf
// pads them, cut where the buffer ends. This file is compiled into every
// classic game against that game's own headers: <status_text.h> must declare
// StatusFigures and format_status_text.
#include <status_text.h>

namespace {

// Appends to the text ending at `at` in a buffer ending before `end`, keeping
// it terminated; each returns where the text now ends.
char *append_blanks(char *at, char *end, int count) {
  for (; count > 0 && at + 1 < end; count--) *at++ = ' ';
  *at = '\0';
  return at;
}

char *append_text(char *at, char *end, const char *text) {
  while (*text != '\0' && at + 1 < end) *at++ = *text++;
  *at = '\0';
  return at;
}

// `value` padded with blanks to `width`: on the left, or on the right when
// `left_aligned` (printf's %*d and %-*d).
char *append_decimal(char *at, char *end, int value, int width, bool left_aligned) {
  char reversed[12];  // the digits last first, then the sign
  int length = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) reversed[length++] = '-';
  int padding = width > length ? width - length : 0;
  if (!left_aligned) at = append_blanks(at, end, padding);
  while (length > 0 && at + 1 < end) *at++ = reversed[--length];
  *at = '\0';
  if (left_aligned) at = append_blanks(at, end, padding);
  return at;
}

}  // namespace

void format_status_text(char *line, size_t size, const StatusFigures &f) {
  if (size == 0) return;
  char *end = line + size;
  char *at = append_text(line, end, "Level: ");
  at = append_decimal(at, end, f.depth, 0, false);
  at = append_text(at, end, "  Gold: ");
  at = append_decimal(at, end, f.purse, 5, true);
  at = append_text(at, end, "  Hp: ");
  at = append_decimal(at, end, f.hp, f.hp_width, false);
  at = append_text(at, end, "(");
  at = append_decimal(at, end, f.max_hp, f.hp_width, false);
  at = append_text(at, end, ")  Str: ");
  at = append_decimal(at, end, f.str, 2, false);
  at = append_text(at, end, "(");
  at = append_decimal(at, end, f.max_str, 0, false);
  at = append_text(at, end, ")  ");
  at = append_text(at, end, f.armour_label);
  at = append_text(at, end, ": ");
  at = append_decimal(at, end, f.armour, 2, true);
  at = append_text(at, end, "  Exp: ");
  at = append_decimal(at, end, f.level, 0, false);
  at = append_text(at, end, "/");
  at = append_decimal(at, end, f.exp, 0, false);
  at = append_text(at, end, "  ");
  append_text(at, end, f.hunger);
}
