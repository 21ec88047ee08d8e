// The wizard's tools, and the two the scrolls share: identifying a pack item
// and teleporting the hero.
#pragma once

// Runs a wizard key; only while wizard_mode is set.
void run_wizard_command(int key);
// Asks for a pack item and identifies it.
void identify_pack_item();
// Moves the hero to a random floor square of a random room; returns the
// room's index (that of the room he stands in when no square is free).
int teleport_hero();
