// The hero's steps and runs.
#pragma once

// False for rock, walls and monster letters; true for what a creature may
// step onto.
bool can_step_onto(int map_char);
// Moves the hero one square by the deltas (or runs on, while running).
void move_hero(int dy, int dx);
