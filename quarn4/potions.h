// Potions and timed effects.
#pragma once

// The "q" command.
void apply_potion_effect();
// Shows (`off` false) or hides the monsters the hero cannot otherwise see;
// the number newly shown.
int toggle_monster_display(bool off);
// The fuse that hides detected monsters again.
void end_monster_detection(int);
// Changes the hero's strength within its limits.
void change_strength(int amount);
