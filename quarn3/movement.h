// The hero's steps and what he sees around him.
#pragma once

// One step of the hero; clears `after` when no time passes.
void move_hero(int dy, int dx);
// Redraws the hero's surroundings; with `wake` monsters coming into view wake.
void look_around(int wake);
