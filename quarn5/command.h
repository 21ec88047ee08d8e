// One turn of the game: timers, the hero's actions with counts and prefixes,
// the dispatcher, and the small commands that live beside it.
#pragma once

#include <records.h>

extern int after;  // the current action takes time
extern int count;  // repeat count of the command being repeated, 0..255
extern int count_char;
extern int count_typed;
extern int running;
extern int run_char;   // lower-case move key being repeated
extern int door_stop;  // stop running at doors and branches
extern int firstmove;  // first step of a run
extern int to_death;   // keep fighting the target
extern int kamikaze;   // fight even when near death
extern int max_hit;
extern int move_on;  // move onto an object without picking it up
extern int take;     // class of the object stepped on this action
extern int again;    // the current command is an "a" repeat
extern int last_command;
extern int last_dir;
extern EntityRec *last_pick;
extern int prev_last_command;
extern int prev_last_dir;
extern EntityRec *prev_last_pick;
extern int dir_char;  // the last direction key given
extern int has_hit;   // a hit message is pending
extern int quit_in_command;
extern int status_on_request;

extern const HelpRow help_table[];
extern const char *const trap_names[8];

// One whole turn.
void run_command_turn();

// The "s" command.
void search_surroundings();
void show_help();
void identify_map_char();
void ascend_stairs();
void name_item_kind();
// Says what the hero wields, wears or has on a hand; takes no time.
void show_current_item(EntityRec *item, const char *verb, const char *where);
