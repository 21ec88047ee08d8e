// The passages of a normal level. connect_rooms is compiled from aquarn7's
// passages_shared.cpp against this header; the digger is this game's own.
#pragma once

#include <cstdint>

// Shared: a random spanning tree of passages over the nine cells, then up to
// four extra ones.
void connect_rooms();
// Digs one passage between two neighbouring cells (indexes 1 or 3 apart).
void dig_passage(int32_t a, int32_t b);
