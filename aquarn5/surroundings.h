// What the hero sees: whether a square is in sight and the pieces of the look
// around him are the advanced games' shared ones (helpers.h has the look
// itself).
#pragma once

#include <advanced/surroundings.h>
#include <records.h>
#include <turn_state.h>
#include <windows.h>
