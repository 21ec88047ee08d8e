// Rings put on and taken off.
#pragma once

constexpr int kRingOfSearching = 3;
constexpr int kRingOfTeleportation = 11;

// The "P" command.
void put_on_ring();
// The "R" command.
void remove_ring();
