// Weapons.
#include <lists.h>
#include <weapons.h>

// Placeholder until weapons: no direction is chosen.
bool ask_direction() { return false; }

// Placeholder until weapons: nothing is thrown.
void throw_command(int, int) {}

// Placeholder until weapons: nothing is wielded.
void wield_command() {}

// Placeholder until weapons: nothing is dropped.
void drop_command() {}

// Placeholder until weapons: the weapon keeps its values.
void set_weapon_stats(EntityRec *, int) {}

// Placeholder until weapons: the object is destroyed.
void drop_object_near(EntityRec *item, bool) { free_counted(item); }
