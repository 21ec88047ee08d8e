// The standing daemons and fuses of a game: regeneration, food, wanderers.
// Placeholders until this part of the game is built.
#pragma once

// The fuse of a monster that suffocates the hero.
void die_of_suffocation(void *);
// Gives back hit points over time.
void regenerate_hp(void *creature);
// Starts the wandering-monster clock.
void start_wanderer_daemon(void *);
// Uses up food each turn.
void digest_food(void *);
// The thief's search each turn.
void search_as_thief(void *);
