// The score list. Not built yet: no score file is read or written.
#include <scores.h>

#include <cstdio>

int32_t score_seed = 0;

// Not yet built: the list's heading without entries.
void update_top_ten(uint32_t, int32_t, int32_t) {
  printf("\nTop %d Adventurers:\nRank     Score\tName\n", 10);
  fflush(stdout);
}

// Not yet built: no log is written.
void write_log_line(uint32_t, int32_t, int32_t) {}
