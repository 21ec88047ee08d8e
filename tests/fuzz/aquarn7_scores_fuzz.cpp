// Feeds any bytes to the aquarn7 score-file reader as the score file, from
// memory, and checks every entry it keeps can be shown and written back.
#include <scores.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static int fd = memfd_create("scores", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) ||
      lseek(fd, 0, SEEK_SET) != 0)
    abort();
  static ScoreEntry table[kScoreEntries];
  fill_score_table(table);
  int kept = read_score_entries(fd, table);
  for (int i = 0; i < kept; i++)
    if (memchr(table[i].name, '\0', sizeof table[i].name) == nullptr || table[i].reason < 0 ||
        table[i].reason > 3)
      abort();
  if (lseek(fd, 0, SEEK_SET) != 0 || !write_score_entries(fd, table)) abort();
  return 0;
}
