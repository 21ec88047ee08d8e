// What the command turn keeps between keys and between turns.
#pragma once

#include <cstdint>

extern bool after;          // the action takes time; commands that take none clear it
extern int32_t count;       // repeats left of the counted command
extern bool count_typed;    // count digits were typed in this action
extern int count_char;      // the command a count repeats
extern bool hero_running;   // the hero runs
extern int run_char;        // the lower-case move key repeated while running
extern bool door_stop;      // a run stops at doors and junctions
extern bool firstmove;      // the first step of a run
extern int fight_char;      // the direction after the last "f" prefix
extern int take;            // what the hero stepped onto, picked up after the command
extern int32_t no_command;  // turns the hero cannot act
extern int32_t last_purse;  // the purse at the start of the action
extern bool in_shell;       // the shell escape runs
extern bool quit_asked;     // "Really quit?" waits for its answer
