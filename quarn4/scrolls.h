// Reading scrolls, identifying a pack item and teleporting the hero.
#pragma once

// The "r" command.
void apply_scroll_effect();
// Asks, until one is chosen, for a pack item and identifies it.
void identify_pack_item();
// Moves the hero to a random square of a random room.
void teleport_hero();
