// Random numbers: the C library's additive feedback generator of degree 31,
// seeded and stepped exactly as srand() and rand() do it, so every seeded
// level, item and monster comes out as it always has.
#include <random.h>

namespace {

constexpr int kDegree = 31;         // words of state
constexpr int kSeparation = 3;      // distance between the two taps
constexpr int kDiscardRounds = 10;  // rounds of the state thrown away after seeding

struct Generator {
  uint32_t state[kDegree] = {};
  int front = kSeparation;
  int rear = 0;
};

constexpr Generator seeded(uint32_t seed) {
  Generator g;
  if (seed == 0) seed = 1;
  // The state is filled by the minimal standard generator, 16807 * x mod
  // (2^31 - 1), computed without overflow from the seed taken as signed.
  int32_t word = static_cast<int32_t>(seed);
  g.state[0] = seed;
  for (int i = 1; i < kDegree; i++) {
    const long hi = word / 127773;
    const long lo = word % 127773;
    word = static_cast<int32_t>(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    g.state[i] = static_cast<uint32_t>(word);
  }
  // The discarded draws, a round of the state at a time: draw k adds word
  // k mod 31 to word k + 3 mod 31, as next_random would, without its
  // wrapping indexes. After whole rounds the taps are back where they start.
  for (int round = 0; round < kDiscardRounds; round++) {
    for (int i = 0; i < kDegree - kSeparation; i++) g.state[i + kSeparation] += g.state[i];
    for (int i = kDegree - kSeparation; i < kDegree; i++)
      g.state[i + kSeparation - kDegree] += g.state[i];
  }
  return g;
}

// Unseeded, the generator draws what the C library's does before any
// srand(): the numbers of seed 1.
Generator generator = seeded(1);

}  // namespace

void seed_random(uint32_t seed) { generator = seeded(seed); }

int32_t next_random() {
  Generator &g = generator;
  const uint32_t sum = g.state[g.front] += g.state[g.rear];
  if (++g.front == kDegree) g.front = 0;
  if (++g.rear == kDegree) g.rear = 0;
  return static_cast<int32_t>(sum >> 1);
}

int32_t random_below(int32_t n) { return n > 0 ? next_random() % n : 0; }
