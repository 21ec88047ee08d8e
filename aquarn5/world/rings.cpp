// Rings.
// Placeholders until this part of the game is built.
#include <rings.h>
#include <throwing.h>

#include <cstdio>
#include <iterator>

namespace {
// Builds the bonus part of a ring's name, choosing by kind number between a signed value, a curse
// word and nothing.
constexpr int32_t kBonusRingKinds[] = {0, 1, 7, 8, 10, 13, 14};
constexpr int32_t kCursedRingKinds[] = {6, 11, 16, 17};

bool listed(const int32_t *kinds, size_t count, int32_t kind) {
  for (size_t i = 0; i < count; ++i)
    if (kinds[i] == kind) return true;
  return false;
}
}  // namespace

const char *format_ring_bonus(const ItemRec *ring) {
  // One buffer serves every call, so a caller must use the text before asking again. Clearing it
  // first gives unknown and unlisted rings an empty string.
  static char text[40];
  text[0] = '\0';
  if ((ring->item_flags & IF_BONUS_KNOWN) == 0) return text;
  if (listed(kBonusRingKinds, std::size(kBonusRingKinds), ring->kind_index))
    snprintf(text, sizeof text, " %s", format_bonus_text(ring->value, 0));
  else if (listed(kCursedRingKinds, std::size(kCursedRingKinds), ring->kind_index) &&
           (ring->item_flags & IF_CURSED) != 0)
    snprintf(text, sizeof text, " cursed");
  return text;
}

int32_t compute_ring_food_cost(int32_t /*slot*/) { return 0; }
