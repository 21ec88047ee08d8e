// Monsters chasing their goals.
#pragma once

// The daemon that moves every running monster.
void run_monster_turns(int);
