// The command turn's state between keys.
#include <turn_state.h>

bool after;
int32_t count;
bool count_typed;
int count_char;
bool hero_running;
int run_char;
bool door_stop;
bool firstmove;
int fight_char;
int take;
int32_t no_command;
int32_t last_purse;
bool in_shell;
bool quit_asked;
