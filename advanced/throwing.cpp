// The bonus text of weapon names.
#include <advanced/throwing.h>

#include <cstdio>

// Builds the text in one static buffer, which the next call overwrites: (1, 0) gives "+1" and (-1,
// 2) gives "-1, +2".
const char *format_bonus_text(int32_t hit_bonus, int32_t damage_bonus) {
  static char text[32];
  const char *hit_sign = hit_bonus < 0 ? "" : "+";
  const char *damage_sign = damage_bonus < 0 ? "" : "+";
  if (damage_bonus == 0)
    snprintf(text, sizeof text, "%s%d", hit_sign, hit_bonus);
  else
    snprintf(text, sizeof text, "%s%d, %s%d", hit_sign, hit_bonus, damage_sign, damage_bonus);
  return text;
}
