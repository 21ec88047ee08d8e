// What the command turn keeps between keys and turns: the turn count, the
// hero's run and its direction, the repeat count, and what the loop's
// handlers report back (time taken, items stepped on).
#pragma once

#include <kinds.h>  // kRelicKinds

#include <cstdint>

extern int32_t turn_counter;  // turns played
extern bool in_daylight;      // day or night; flips every 400 turns
extern bool playing;
extern bool took_time;  // cleared by a handler that spent no time
extern bool running;
extern char run_dir;  // lower-case direction of the current run or last move
extern bool run_mode;
extern bool fight_mode;
extern int32_t repeat_count;  // 0 to 255
extern bool stepped_on_items;
extern int32_t parasite_loss;
extern int32_t relic_in_use[kRelicKinds];
