// The quit prompt, which the key readers run when the player types the
// interrupt key.
#pragma once

// Asks "really quit?"; returns only when the player does not quit.
void confirm_quit(int);
