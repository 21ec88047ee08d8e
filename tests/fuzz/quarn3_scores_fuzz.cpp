// Feeds any bytes to the quarn3 score-file reader, from memory, and checks
// every entry it keeps has a terminated, printable name and a known ending,
// and that a file shorter than the tag and the list reads as damaged.
#include <scores.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants a buffer
  std::vector<uint8_t> bytes(data, data + size);
  FILE *file = fmemopen(bytes.data(), bytes.size(), "r");
  if (file == nullptr) abort();
  ScoreEntry table[kScoreEntries] = {};
  const platform::ScoreRead read = read_score_table(file, table);
  fclose(file);
  constexpr size_t kTagSize = 100, kNumbersSize = 100;
  if (size < kTagSize + kScoreEntries * (kScoreNameSize + kScoreLoginSize + kNumbersSize) &&
      read != platform::ScoreRead::damaged)
    abort();
  for (const ScoreEntry &e : table) {
    if (e.score == 0) continue;
    if (strnlen(e.name, sizeof e.name) == sizeof e.name) abort();
    for (const char *c = e.name; *c != '\0'; c++)
      if (iscntrl(static_cast<unsigned char>(*c))) abort();
    if (e.ending < kEndDeath || e.ending > kEndWin) abort();
  }
  return 0;
}
