// Rooms and passages of a level.
// Placeholders until this part of the game is built.
#include <rooms.h>

void build_level_rooms() {}
void connect_rooms() {}
