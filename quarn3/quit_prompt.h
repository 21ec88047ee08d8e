// The quit prompt, which the key reader runs on control-C and on an interrupt.
#pragma once

// Asks "Really quit?"; returns only when the player does not quit. `signal`
// is non-zero when an interrupt signal asked for it.
void confirm_quit(int signal);
