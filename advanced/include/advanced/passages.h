// The spanning tree of passages over the nine cells of a normal level.
#pragma once

// Joins the nine cells by a random spanning tree of passages, then digs up to
// four extra ones; each passage through the game's dig_passage.
void connect_rooms();
