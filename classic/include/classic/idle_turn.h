// A turn that passes without an action of the hero.
#pragma once

// Both phases of the game's timers, daemons before fuses in each.
void pass_idle_turn();
