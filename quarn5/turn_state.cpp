// The command turn's state between keys.
#include <turn_state.h>

// Defines the shared turn state as zero-initialised globals, so the program starts with nothing
// running, repeating or remembered for "a".
bool after;
int count;
int count_char;
int count_typed;
bool running;
int run_char;
bool door_stop;
bool firstmove;
bool to_death;
bool kamikaze;
int max_hit;
bool move_on;
int take;
bool again;
int last_command;
int last_dir;
EntityRec *last_pick;
int prev_last_command;
int prev_last_dir;
EntityRec *prev_last_pick;
int dir_char;
bool has_hit;
bool quit_in_command;
bool status_on_request;
