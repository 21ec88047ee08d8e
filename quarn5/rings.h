// Putting rings on and taking them off.
#pragma once

// The "P" and "R" commands.
void put_on_ring();
void remove_ring();
// Asks for a hand: 0 left, 1 right, -1 cancelled.
int ask_ring_hand();
