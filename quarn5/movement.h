// The hero's movement and what he sees around him.
#pragma once

// One step; dy and dx in -1..1.
void move_hero(int dy, int dx);
// Redraws the hero's surroundings; with `wake` set monsters coming into view notice him.
void look_around(int wake);
