// Armour.
#include <armour.h>

// leather, ring, studded leather, scale, chain, splint, banded, plate
const int armour_base_class[kArmourKinds] = {8, 7, 7, 6, 5, 4, 4, 3};

// Placeholder until armour: nothing is worn.
void wear_command() {}

// Placeholder until armour: nothing is taken off.
void remove_worn_command() {}
