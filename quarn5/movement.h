// The hero's movement.
#pragma once

// One step; dy and dx in -1..1.
void move_hero(int dy, int dx);
// Marks the hero's square where a run turned.
void mark_turn_point();
