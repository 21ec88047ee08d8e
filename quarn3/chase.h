// Monsters chasing their goals.
#pragma once

// The daemon that moves the level's monsters.
void run_monster_turns(int);
