// Monster turns.
// Placeholders until this part of the game is built.
#pragma once

// Moves every monster of the level once a turn.
void run_monster_turns(void *);
