// What the hero sees, and the look around him after every action (whether a
// square is in sight and the pieces of the look are the advanced games'
// shared ones).
#pragma once

#include <advanced/surroundings.h>
#include <records.h>
#include <turn_state.h>
#include <windows.h>

// Redraws what the hero sees around his old and new squares; may wake the
// monsters there and stops a careful run where something shows up.
void look_around(bool wake_monsters, bool forced);
