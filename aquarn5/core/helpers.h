// Helpers of the rules: the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built.
#pragma once

// Updates what the hero sees around him.
void look_around(bool wake_monsters, bool forced);
// Asks for a direction into `direction`; false when refused.
bool ask_direction();
// One turn passes without an action of the hero.
void pass_idle_turn();
