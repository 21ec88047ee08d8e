// Monster turns: running every monster that is due, and breaking off the
// hero's timed action.
#pragma once

#include <cstdint>

// Runs the monsters due after `elapsed` ticks; returns the ticks until the next is due.
int16_t run_monster_turns(int16_t elapsed);
void interrupt_hero_action();
