// Potions and the timed effects they start.
#pragma once

constexpr int kStrengthLow = 3;
constexpr int kStrengthHigh = 31;

// The "q" command.
void apply_potion_effect();
// The hero sees invisible from now on; invisible monsters in view are drawn.
void reveal_invisible_monsters();
// Shows (`off` false) or hides the monsters the hero cannot otherwise see;
// the number newly shown.
int toggle_monster_display(bool off);
// The fuse that hides detected monsters again.
void end_monster_detection(int);
// Changes the hero's strength within its limits.
void change_strength(int amount);
// Hastes the hero; a second haste makes him faint instead. True when hasted.
bool haste_hero();
