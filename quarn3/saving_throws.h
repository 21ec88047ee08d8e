// Saving throws: a creature's against magic, the hero's against magic and
// poison.
#pragma once

#include <cstdint>

// True when a creature of level `level` fails its save against magic.
bool fails_magic_save(int32_t level);
// Whether the hero saves against magic.
bool saves_against_magic();
// Whether the hero saves against poison.
bool saves_against_poison();
