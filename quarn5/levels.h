// Level building.
#pragma once

// Makes level `depth` and puts the hero on it.
void build_level();

// Frees every monster of the level with what it carries, and every floor
// object, and empties both lists.
void free_level_records();
