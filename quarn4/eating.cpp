// Eating.
#include <eating.h>

// Placeholder until eating: nothing is eaten.
void eat_command() {}
