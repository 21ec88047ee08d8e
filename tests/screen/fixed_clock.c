// Loaded into a game by the trim test: a fixed clock and process number, so
// that the advanced games, which seed from both, play the same game twice.
#include <sys/types.h>
#include <time.h>

time_t time(time_t *now) {
  if (now != NULL) *now = 1700000000;
  return 1700000000;
}

pid_t getpid(void) { return 4242; }
