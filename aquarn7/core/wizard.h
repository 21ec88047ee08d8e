// The wizard flag, and the menus that the wizard tools and some magic share.
#pragma once

#include <cstdint>

extern bool wizard;

// Asks for a monster kind for the verb; its row, or 0 when none was chosen.
int32_t ask_monster_kind(const char *verb);
// Lets the player make an item of his choice and take it.
void create_item_interactive();
