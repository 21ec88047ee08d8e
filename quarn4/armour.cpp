// Armour.
#include <armour.h>

// Placeholder until armour: nothing is worn.
void wear_command() {}

// Placeholder until armour: nothing is taken off.
void remove_worn_command() {}
