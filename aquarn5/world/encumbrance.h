// The hero's load and what it costs him.
// Placeholders until this part of the game is built.
#pragma once

// Set while the overload check makes the hero drop things.
extern bool in_overload_check;

// Recomputes the load, and the capacity when asked.
void update_encumbrance(bool recompute_capacity);
// Makes an overloaded hero drop things (a timed routine).
void check_overload(void *);
