// The C runtime's generator behind both advanced games' one wrapper. The game
// keeps the generator's state in a buffer of its own: the reentrant form gives
// the same numbers as srand and rand, without their lock on every draw.
#include <advanced/chance.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kStateBytes = 128;   // the size srand and rand use
constexpr uint32_t kDefaultSeed = 1;  // rand's seed before any srand

char state_buffer[kStateBytes];
random_data state{};
bool seeded = false;

// The state a seed gave last, as it stood before any draw: a game may seed
// twice at start with the same clock value, and setting the state up costs
// some three hundred draws.
char fresh_buffer[kStateBytes];
random_data fresh_state{};
uint32_t fresh_seed = 0;
bool fresh_kept = false;

}  // namespace

void seed_random(uint32_t seed) {
  if (fresh_kept && seed == fresh_seed) {
    memcpy(state_buffer, fresh_buffer, kStateBytes);
    state = fresh_state;
  } else {
    state = random_data{};
    initstate_r(seed, state_buffer, kStateBytes, &state);
    memcpy(fresh_buffer, state_buffer, kStateBytes);
    fresh_state = state;
    fresh_seed = seed;
    fresh_kept = true;
  }
  seeded = true;
}

int32_t next_random() {
  if (!seeded) seed_random(kDefaultSeed);
  int32_t r = 0;
  random_r(&state, &r);
  return r;
}
