// What the command turn keeps between keys. Data only.
#pragma once

#include <cstdint>

extern int32_t repeat_count;  // times the last command is still repeated
extern int32_t no_command;    // turns the hero cannot act
extern bool running;
extern bool first_move;
extern bool door_stop;
extern char run_dir;        // the lower-case move letter of a run
extern int last_command;    // the command a count repeats
extern int last_fight_dir;  // the direction last given to "f"
extern bool count_typed;
extern bool took_time;    // the current command used the turn
extern char pickup_char;  // the item class the last step uncovered
extern bool in_shell;
extern bool in_overload_check;  // the overload check makes the hero drop things: no turn passes
