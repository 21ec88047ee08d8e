// The wizard's tools, and the two the scrolls share: identifying a pack item
// and teleporting the hero.
#pragma once

// Runs a wizard key; only while wizard_mode is set.
void run_wizard_command(int key);
// Draws every passage, door and secret door into the hero's view.
void reveal_all_passages();
// Asks for a class, a kind and a blessing and puts the new item in the pack;
// a class or kind outside the tables makes nothing.
void create_item_interactive();
// Asks for a pack item and identifies it.
void identify_pack_item();
// Moves the hero to a random floor square of a random room; returns the
// room's index (that of the room he stands in when no square is free).
int teleport_hero();
