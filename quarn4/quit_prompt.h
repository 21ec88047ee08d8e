// The quit prompt, reached from the key reader on control-C.
#pragma once

// Asks "really quit?"; returns only when the player declines. `sig` is -1 for
// the "Q" command and the interrupt signal's number otherwise.
void confirm_quit(int sig);
