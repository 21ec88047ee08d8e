// The status line's text, put together without a format. The shared routine
// relies on this header declaring StatusFigures and format_status_text.
#pragma once

#include <cstddef>

struct StatusFigures {
  int depth, purse, hp, max_hp, hp_width, str, max_str;
  const char *armour_label;  // "Arm" or "Ac"
  int armour, level, exp;
  const char *hunger;
};

// Writes into `line` (of `size` bytes, cut as snprintf cuts) what
// "Level: %d  Gold: %-5d  Hp: %*d(%*d)  Str: %2d(%d)  LABEL: %-2d  Exp: %d/%d  %s"
// formats from the figures in that order, the width of both hit point
// figures being hp_width.
void format_status_text(char *line, size_t size, const StatusFigures &figures);
