// The weight of one pack entry (the advanced games' shared one) and the busy
// mark of the overload check.
#pragma once

#include <advanced/encumbrance.h>
#include <records.h>

#include <cstdint>

// Set while the overload check makes the hero drop things: no turn passes.
extern bool in_overload_check;

