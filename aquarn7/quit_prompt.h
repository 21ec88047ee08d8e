// The quit prompt, which the key reads call up for the quit key (defined in
// commands).
#pragma once

// Asks "Really quit?"; "yes" records the game and ends the program.
void confirm_quit();
