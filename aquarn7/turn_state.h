// What the command turn keeps between keys. Data only; defined in command.cpp.
#pragma once

#include <item_kinds.h>  // kRelicKinds

#include <cstdint>

extern bool took_time;  // cleared by a handler that spent no time
extern bool running;
extern char run_dir;  // lower-case direction of the current run or last move
extern bool run_mode;
extern bool fight_mode;
extern int32_t repeat_count;  // 0 to 255
extern bool stepped_on_items;
extern int32_t relic_in_use[kRelicKinds];  // the relics the hero has in use
