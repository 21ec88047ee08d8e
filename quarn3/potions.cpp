// Stand-ins until potions and rings are built: the commands do nothing.
#include <potions.h>

void apply_potion_effect() {}
void put_on_ring() {}
void remove_ring() {}
