// The wizard tools and teleport.
// Placeholders until this part of the game is built.
#include <wizard.h>

void create_item_interactive() {}
int32_t teleport_hero() { return 0; }
