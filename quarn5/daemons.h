// The timed routines of the timer table: regeneration, hunger, the wandering
// monsters, the ends of timed states, and the numbers a saved game stores
// for them. Registering, running and cancelling slots is in timers.h.
#pragma once

#include <records.h>
#include <timers.h>

// Timed routines registered at the start of a new game.
void regenerate_hp(int);
void digest_food(int);
void start_wanderer_daemon(int);

// Daemon: rolls for a wandering monster every fourth turn.
void try_spawn_wanderer(int);
// Fuses that end timed states of the hero.
void end_haste(int);
void end_confusion(int);
void end_see_invisible(int);
void end_blindness(int);
void end_hallucination(int);
void end_levitation(int);
// Daemon: draws random things over what the hallucinating hero sees.
void redraw_hallucinations(int);

// The number a saved game stores for a slot's routine: 0 for none, -1 for a
// routine without a number.
int timer_routine_code(TimedRoutine routine);
// The routine of a stored number; null for a number without one.
TimedRoutine timer_routine_for_code(int code);

