// What the hero sees, compiled from aquarn7's sight_shared.cpp against this
// header: whether a square is in sight and the pieces of the look around the
// hero (helpers.h has the look itself).
#pragma once

#include <records.h>
#include <turn_state.h>  // the run the shared pieces read
#include <windows.h>     // the monster window they look behind

#include <cstdint>

// Tallies of a careful run's look at the squares around the hero.
struct RunLook {
  int passages = 0;  // passage squares in the hero's line or column
  int sides = 0;     // maze floor beside the hero
  int ahead = 0;     // maze floor further on
};

// Shared: whether the hero can see the square.
bool is_spot_visible(int32_t y, int32_t x);
// Shared: what a square shows with its monster (`letter`, the monster
// window's square) taken off the monster window.
int remembered_char(int32_t y, int32_t x, chtype letter);
// Shared: whether a square lies across the direction of the run from
// `centre` (a side opening of a maze corridor).
bool across_travel(GridPos centre, int32_t y, int32_t x);
// Shared: counts what a careful run sees at the square (shown as `g`) unless
// it lies behind the hero; a door in his line or anything of interest stops
// the run at once.
void look_carefully(int g, int32_t y, int32_t x, RunLook &look);
// Shared: whether the tallies stop the run (maze floor both ahead and beside,
// or two passage squares).
bool run_look_stops(const RunLook &look);
