// The passages of a normal level: this game's digger (the spanning tree is
// the advanced games' shared one).
#pragma once

#include <advanced/passages.h>

#include <cstdint>

// Digs one passage between two neighbouring cells (indexes 1 or 3 apart).
void dig_passage(int32_t a, int32_t b);
