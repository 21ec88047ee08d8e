// Feeds any bytes to the quarn4 score-file reader and checks every entry it
// keeps is terminated, printable and of a known end type, and that a file
// shorter than the list reads as damaged (an empty one as empty).
#include <scores.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
  if (file == nullptr) {
    if (size == 0) return 0;
    abort();
  }
  ScoreEntry table[kScoreEntries];
  memset(table, 0, sizeof table);
  const platform::ScoreRead read = read_score_table(file, table);
  fclose(file);
  if (size == 0 ? read != platform::ScoreRead::empty
                : size < kScoreEntries * (kScoreNameSize + kScoreLineSize) &&
                      read != platform::ScoreRead::damaged)
    abort();
  for (const ScoreEntry &e : table) {
    size_t length = strnlen(e.name, sizeof e.name);
    if (length == sizeof e.name) abort();
    for (size_t i = 0; i < length; i++)
      if (!isprint(static_cast<unsigned char>(e.name[i]))) abort();
    if (e.score != 0 && (e.end_type < kEndDeath || e.end_type > kEndVictory)) abort();
  }
  return 0;
}
