// The C runtime's generator behind the game's one wrapper. The game keeps the
// generator's state in a buffer of its own: the reentrant form gives the same
// numbers as srand and rand, without their lock on every draw.
#include <random.h>

#include <cstdlib>

namespace {

constexpr size_t kStateBytes = 128;   // the size srand and rand use
constexpr uint32_t kDefaultSeed = 1;  // rand's seed before any srand

char state_buffer[kStateBytes];
random_data state{};
bool seeded = false;

}  // namespace

void seed_random(uint32_t seed) {
  state = random_data{};
  initstate_r(seed, state_buffer, kStateBytes, &state);
  seeded = true;
}

int32_t next_random() {
  if (!seeded) seed_random(kDefaultSeed);
  int32_t r = 0;
  random_r(&state, &r);
  return r;
}

int32_t random_below(int32_t n) { return n > 0 ? next_random() % n : 0; }
