// The game's progress. Data only; defined in startup.cpp and turns.cpp.
#pragma once

#include <cstdint>

extern int32_t turn_counter;  // turns played
extern bool in_daylight;      // day or night; flips every 400 turns
extern bool playing;
extern int32_t parasite_loss;
extern int32_t quest_relic;
