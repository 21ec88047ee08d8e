// The hero's death, which the rules call when a fight, a trap or hunger
// kills him.
#pragma once

// Shows the tombstone for `cause`, enters the score and ends the program.
[[noreturn]] void show_death_screen(int cause);
