// Weapons.
#include <weapons.h>

// Placeholder until weapons: no direction is chosen.
bool ask_direction() { return false; }

// Placeholder until weapons: nothing is thrown.
void throw_command(int, int) {}

// Placeholder until weapons: nothing is wielded.
void wield_command() {}

// Placeholder until weapons: nothing is dropped.
void drop_command() {}
