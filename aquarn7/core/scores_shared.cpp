// Entering a score into a table of best games, the same in every game that
// keeps one, whatever its table's size.
#include <scores.h>

#include <cstring>

// Copies at most `size` bytes of `source` into a field, zero-padded; the
// field is not terminated when the text fills it.
static void copy_field(char *field, size_t size, const char *source) {
  size_t length = strnlen(source, size);
  memset(field, 0, size);
  memcpy(field, source, length);
}

int insert_score_entry(ScoreEntry *table, int entries, const char *name, uint32_t score,
                       int16_t quest, int16_t reason, int16_t level, int16_t killer,
                       int16_t class_index, const char *host, const char *user) {
  int place = 0;
  while (place < entries && table[place].score > score) place++;
  if (place == entries) return 0;
  for (int i = entries - 1; i > place; i--) table[i] = table[i - 1];
  ScoreEntry &e = table[place];
  e.score = score;
  e.quest = quest;
  copy_field(e.name, sizeof e.name, name);
  e.name[sizeof e.name - 1] = '\0';
  e.level = level;
  e.killer = killer;
  e.class_index = class_index;
  e.reason = reason;
  copy_field(e.host, sizeof e.host, host);
  copy_field(e.user, sizeof e.user, user);
  return 1;
}
