// The hero's abilities in effect and what a missile flies over: the advanced
// games' shared routines, with the worn slots they read.
#pragma once

#include <advanced/hero_stats.h>
#include <game_state.h>
#include <records.h>
