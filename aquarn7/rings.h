// Rings: what a ring does when put on and the food the worn rings burn (the
// bonus of the worn rings of a kind, a ring's food and the bonus text of ring
// names are the advanced games' shared ones).
#pragma once

#include <advanced/rings.h>
#include <records.h>

#include <cstdint>

// What the ring just put on starts doing; then the status line and the
// kind's guess name.
void apply_ring_effects(ListNode *node);
