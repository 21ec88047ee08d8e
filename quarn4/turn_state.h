// What the command turn keeps between keys: runs, counts, the "f" prefix and
// whether the action took time.
#pragma once

#include <cstdint>

extern uint8_t hero_running;      // the hero is running
extern uint8_t run_key;           // the lower-case move letter of the run
extern uint8_t door_stop;         // the run stops at doors and turnings
extern uint8_t first_move;        // the first step of an "f" run
extern int32_t repeat_count;      // how many more times the command repeats
extern uint8_t count_key;         // the command the count repeats
extern uint8_t new_count;         // the count was typed in this action
extern uint8_t fight_key;         // the direction remembered after "f"
extern int32_t no_command;        // turns the hero cannot act
extern uint8_t after;             // the action took time
extern uint8_t take;              // class of an object to pick up at the end of the action
extern int32_t last_purse;        // the purse at the start of the latest action
extern const char *release_text;  // the version "v" shows
constexpr int kPromptSize = 80;
extern char prompt_buffer[kPromptSize];
