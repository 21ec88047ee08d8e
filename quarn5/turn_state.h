// What the command turn keeps between keys: whether the action takes time,
// the repeat count, running, fighting and the last command for "a".
#pragma once

#include <records.h>

extern bool after;  // the current action takes time
extern int count;   // repeat count of the command being repeated, 0..255
extern int count_char;
extern int count_typed;
extern bool running;
extern int run_char;    // lower-case move key being repeated
extern bool door_stop;  // stop running at doors and branches
extern bool firstmove;  // first step of a run
extern bool to_death;   // keep fighting the target
extern bool kamikaze;   // fight even when near death
extern int max_hit;
extern bool move_on;  // move onto an object without picking it up
extern int take;      // class of the object stepped on this action
extern bool again;    // the current command is an "a" repeat
extern int last_command;
extern int last_dir;
extern EntityRec *last_pick;
extern int prev_last_command;
extern int prev_last_dir;
extern EntityRec *prev_last_pick;
extern int dir_char;  // the last direction key given
extern bool has_hit;  // a hit message is pending
extern bool quit_in_command;
extern bool status_on_request;
