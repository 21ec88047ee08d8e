// Searching the squares around the hero for hidden passages, secret doors and
// traps.
#pragma once

// The "s" command.
void search_surroundings();
