// What the command turn keeps between keys.
#include <turn_state.h>

uint8_t hero_running;
uint8_t run_key;
uint8_t door_stop;
uint8_t first_move;
int32_t repeat_count;
uint8_t count_key;
uint8_t new_count;
uint8_t fight_key;
int32_t no_command;
uint8_t after;
uint8_t take;
int32_t last_purse;
const char *release_text = "5.2";
char prompt_buffer[kPromptSize];
