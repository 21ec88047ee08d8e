// Stand-ins until weapons, armour and food are built: no direction is given,
// the commands do nothing and a dropped object is destroyed.
#include <lists.h>
#include <weapons.h>

GridPos direction_delta;

void set_weapon_stats(ItemRec *, int) {}
bool ask_direction() { return false; }
void throw_command(int, int) {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
void drop_command() {}
void eat_command() {}
void drop_object_near(ListNode *node, bool) { free_item_node(node); }
