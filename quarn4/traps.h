// The six kinds of trap: their names and what they do to the hero.
#pragma once

#include <records.h>

constexpr int kTrapDoor = 0;
constexpr int kArrowTrap = 1;
constexpr int kSleepTrap = 2;
constexpr int kBearTrap = 3;
constexpr int kTeleportTrap = 4;
constexpr int kDartTrap = 5;

extern int32_t stuck_turns;  // turns left in a bear trap

// The trap's name: the terse form with the option on, else "you found ...";
// for a kind outside 0..5 a message and the empty text.
const char *name_trap_kind(int kind);
// The hero springs the trap at `pos`; returns its kind.
int spring_trap(const GridPos &pos);
