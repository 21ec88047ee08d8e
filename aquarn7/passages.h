// Passages between the cells of a normal level: this game's digger (the
// spanning tree is the advanced games' shared one).
#pragma once

#include <advanced/passages.h>

#include <cstdint>

// Digs one passage between two cells side by side or one above the other.
void dig_passage(int32_t a, int32_t b);
