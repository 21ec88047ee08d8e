// Building a level.
#pragma once

// Builds the level of the present depth and puts the hero on it.
void build_level();
