// Feeds any bytes to the aquarn5 score-file reader as the score file, from
// memory, and checks every entry it keeps can be shown and written back, and
// that a file shorter than the list reads as damaged (an empty one as empty).
#include <scores.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/bare_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const int fd = testsupport::memory_file_holding(data, size);
  static ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  platform::ScoreRead read = platform::ScoreRead::whole;
  const int kept = read_score_file(fd, table, &read);
  if (size == 0 ? read != platform::ScoreRead::empty
                : size < kScoreFileBytes && read != platform::ScoreRead::damaged)
    abort();
  for (int i = 0; i < kept; i++)
    if (memchr(table[i].name, '\0', sizeof table[i].name) == nullptr || table[i].reason < 0 ||
        table[i].reason > 3 || table[i].class_index < 0 || table[i].class_index > 3 ||
        table[i].quest < 0 || table[i].quest > 10)
      abort();
  static FILE *sink = fopen("/dev/null", "w");
  FILE *out = stdout;
  stdout = sink;
  print_score_list(table, kScoreEntries, true);
  stdout = out;
  if (!write_score_file(fd, table)) abort();
  return 0;
}
