// Scrolls: the read command, identifying a pack item, and teleporting the hero.
#pragma once

// The "r" command.
void apply_scroll_effect();
// Asks until the player picks a pack item that passes `filter` (a class
// character, or -2 for rings and sticks), then identifies it.
void identify_pack_item(int filter);
// Moves the hero to a random free square.
void teleport_hero();
