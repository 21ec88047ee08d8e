// Scrolls.
#pragma once

// The "r" command.
void apply_scroll_effect();
// Moves the hero to a random square of a random room.
void teleport_hero();
