// The eight traps and rust.
#pragma once

#include <records.h>

constexpr int kTrapDoor = 0;
constexpr int kTrapArrow = 1;
constexpr int kTrapSleep = 2;
constexpr int kTrapBear = 3;
constexpr int kTrapTeleport = 4;
constexpr int kTrapDart = 5;
constexpr int kTrapRust = 6;
constexpr int kTrapMystery = 7;

// The name of each trap kind, with its article.
extern const char *const trap_names[8];

// The hero steps on the trap at `pos`; returns its kind (rust when he
// floats over it, and then nothing happens).
int spring_trap(GridPos pos);
// Rust on the hero's worn armour.
void corrode_worn_armour();
