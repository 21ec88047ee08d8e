// Death and victory.
#include <endings.h>

// Placeholder: the game ends as on a signal until the tombstone is built.
void show_death_screen(int16_t) { leave_on_signal(0); }
void show_victory_screen() { leave_on_signal(0); }
