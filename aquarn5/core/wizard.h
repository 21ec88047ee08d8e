// The wizard tools and teleport.
// Placeholders until this part of the game is built.
#pragma once

#include <files.h>  // the wizard flag, read by the shared trap lookup

#include <cstdint>

// Makes an item the player describes.
void create_item_interactive();
// Moves the hero to a random room; its index.
int32_t teleport_hero();
