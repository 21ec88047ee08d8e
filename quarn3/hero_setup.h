// The hero of a new game.
#pragma once

// Starting statistics and food clock; the starting kit is packed at start-up.
void set_up_hero();
