// The timed routines: regeneration, hunger, the wanderer roll and the ends
// of timed conditions, with the codes by which a save file names them.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t quiet_turns;     // turns since regeneration last changed the hit points
extern int32_t wander_counter;  // calls of the wanderer roll since its last draw
extern int32_t food_left;       // the food clock

void regenerate_hp(int);
void start_wanderer_daemon(int);
void try_spawn_wanderer(int);
void digest_food(int);
void end_confusion(int);
void end_see_invisible(int);
void end_blindness(int);
void end_haste(int);

// The save code (1..10) of a timed routine; 0 for a routine without one.
int timer_code_of(TimedRoutine routine);
// The routine a save code names; none for an unknown code.
TimedRoutine timer_routine_of(int code);
