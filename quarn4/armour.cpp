// The armour table (stand-ins: wearing and taking off).
#include <armour.h>

const char *const armour_names[kArmourKinds] = {
    "leather armor", "ring mail",   "studded leather armor", "scale mail",
    "chain mail",    "splint mail", "banded mail",           "plate mail",
};
const uint8_t armour_odds[kArmourKinds] = {20, 35, 50, 63, 75, 85, 95, 100};
const int armour_base_class[kArmourKinds] = {8, 7, 7, 6, 5, 4, 4, 3};

// Placeholder until armour: nothing is worn.
void wear_command() {}

// Placeholder until armour: nothing is taken off.
void remove_worn_command() {}
