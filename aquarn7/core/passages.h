// Passages between the cells of a normal level.
#pragma once

#include <cstdint>

// Shared: digs the spanning tree over the nine cells and a few extra loops.
void connect_rooms();
// Digs one passage between two cells side by side or one above the other.
void dig_passage(int32_t a, int32_t b);
