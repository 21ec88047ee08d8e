// Building the levels of the dungeon.
#pragma once

// A whole new level for the current depth, with the hero placed on it.
void build_level();
