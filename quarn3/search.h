// Searching the hero's surroundings for secret doors and traps.
#pragma once

// The "s" command, also run every turn by a ring of searching.
void search_surroundings();
