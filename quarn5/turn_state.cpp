// The command turn's state between keys.
#include <turn_state.h>

int after;
int count;
int count_char;
int count_typed;
int running;
int run_char;
int door_stop;
int firstmove;
int to_death;
int kamikaze;
int max_hit;
int move_on;
int take;
int again;
int last_command;
int last_dir;
EntityRec *last_pick;
int prev_last_command;
int prev_last_dir;
EntityRec *prev_last_pick;
int dir_char;
int has_hit;
int quit_in_command;
int status_on_request;
