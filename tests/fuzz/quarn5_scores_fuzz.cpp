// Feeds any bytes to the quarn5 score-file reader as the score file, from
// memory, and checks every entry it keeps has a terminated name and that a
// file shorter than the list reads as damaged.
#include <scores.h>
#include <files.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants a buffer
  std::vector<uint8_t> bytes(data, data + size);
  score_file = fmemopen(bytes.data(), bytes.size(), "r");
  if (score_file == nullptr) abort();
  ScoreEntry list[kScoreEntries] = {};
  const platform::ScoreRead read = read_score_table(list);
  fclose(score_file);
  score_file = nullptr;
  if (size < kScoreEntries * (kScoreNameSize + kScoreTextSize) &&
      read != platform::ScoreRead::damaged)
    abort();
  for (const ScoreEntry &e : list)
    if (e.score != 0 && strnlen(e.name, sizeof e.name) == sizeof e.name) abort();
  return 0;
}
