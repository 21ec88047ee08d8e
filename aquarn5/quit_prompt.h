// The quit prompt ("Q" and the interrupt).
#pragma once

// Asks "Really quit? "; on "y" records the game and exits with status 0.
// `signal_number` is the interrupt when it runs for the signal, else -1.
void confirm_quit(int signal_number);
