// Searching the squares around the hero for traps and secret doors.
#pragma once

// The "s" command, also run each turn by a ring of searching.
void search_surroundings();
