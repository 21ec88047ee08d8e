// Whether the hero sees a square, and the pieces of the look around him that
// both advanced games share: what a square shows behind its monster, a
// maze's side openings and the stops of a careful run.
#pragma once

#include <records.h>

#include <cstdint>

// Tallies of a careful run's look at the squares around the hero.
struct RunLook {
  int passages = 0;  // passage squares in the hero's line or column
  int sides = 0;     // maze floor beside the hero
  int ahead = 0;     // maze floor further on
};

// Whether the hero can see the square.
bool is_spot_visible(int32_t y, int32_t x);
// What a square shows with its monster taken off the monster window.
int remembered_char(int32_t y, int32_t x);
// Whether a square lies across the direction of the run from
// `centre` (a side opening of a maze corridor).
bool across_travel(GridPos centre, int32_t y, int32_t x);
// Counts what a careful run sees at the square (shown as `g`) unless
// it lies behind the hero; a door in his line or anything of interest stops
// the run at once.
void look_carefully(int g, int32_t y, int32_t x, RunLook &look);
// Whether the tallies stop the run (maze floor both ahead and beside,
// or two passage squares).
bool run_look_stops(const RunLook &look);
