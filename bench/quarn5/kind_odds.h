// The item-kind tables as a started game has them, for the benchmarks.
#pragma once

#include <item_kinds.h>

// Turns the kind odds into running sums once, as the game does before it
// makes any item; without it random items come from the raw odds.
inline void accumulate_kind_odds_once() {
  static const bool done = (accumulate_kind_odds(), true);
  (void)done;
}
