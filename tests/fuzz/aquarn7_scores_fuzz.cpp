// Feeds any bytes to the aquarn7 score-file reader as the score file, from
// memory, and checks every entry it keeps can be shown and written back, and
// that a file shorter than the list reads as damaged (an empty one as empty).
#include <scores.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/bare_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const int fd = testsupport::memory_file_holding(data, size);
  static ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  platform::ScoreRead read = platform::ScoreRead::whole;
  int kept = read_score_entries(fd, table, &read);
  constexpr size_t kFileSize =
      kScoreEntries * (kScoreNameSize + kScoreHostSize + kScoreUserSize + kScoreTextSize);
  if (size == 0 ? read != platform::ScoreRead::empty
                : size < kFileSize && read != platform::ScoreRead::damaged)
    abort();
  for (int i = 0; i < kept; i++)
    if (memchr(table[i].name, '\0', sizeof table[i].name) == nullptr || table[i].reason < 0 ||
        table[i].reason > 3)
      abort();
  if (lseek(fd, 0, SEEK_SET) != 0 || !write_score_entries(fd, table)) abort();
  return 0;
}
