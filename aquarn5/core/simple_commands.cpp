// The simple commands: search, stairs, help, identify, naming and the shell.
// Placeholders until this part of the game is built.
#include <simple_commands.h>

void search_surroundings(bool /*forced*/, bool /*doors_only*/) {}
void descend_stairs() {}
void ascend_stairs() {}
void show_help() {}
void identify_map_char() {}
void name_or_mark_item(bool /*mark*/) {}
void escape_to_shell() {}
