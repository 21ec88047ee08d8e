// Timed routines both advanced games run alike: the wanderer daemon's start,
// the thief's search, random teleports and the ends of see-invisible, disease
// and invisibility.
#pragma once

// A fuse: registers the daemon that brings wandering monsters.
void start_wanderer_daemon(void *);
// A daemon: a thief or assassin searches around him now and then.
void search_as_thief(void *);
// A daemon: two turns in a hundred a cursed ring of teleportation moves him.
void teleport_at_random(void *);
// Fuses: the ends of see-invisible (unless a ring of extra sight keeps it),
// disease and invisibility (two wordings).
void end_see_invisible(void *);
void end_disease(void *);
void end_invisibility(void *);
void end_invisibility_tingle(void *);
