// The standing daemons and fuses of a game: regeneration, food, wanderers.
// Placeholders until this part of the game is built.
#pragma once

// Gives back hit points over time.
void regenerate_hp(void *creature);
// Starts the wandering-monster clock.
void start_wanderer_daemon(void *);
// Uses up food each turn.
void digest_food(void *);
// The thief's search each turn.
void search_as_thief(void *);
// Fuses the monsters' gazes and holds set.
void end_confusion(void *);
void end_blindness(void *);
void die_of_suffocation(void *);
// Fuses the monsters' hits set.
void end_disease(void *);
void end_dancing(void *);
void clear_timed_flag(void *);
void regain_lost_strength(void *);
void end_scratch_weakness(void *);
