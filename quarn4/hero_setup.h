// The hero of a new game.
#pragma once

// Starting statistics, food clock and pack.
void set_up_hero();
