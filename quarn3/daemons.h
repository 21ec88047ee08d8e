// The timed routines: regeneration, the food clock, the wanderer clock and
// the ends of timed states; and the codes that stand for them in a save.
#pragma once

#include <cstdint>

extern int32_t quiet;         // turns since regeneration last changed the hit points
extern int32_t wander_count;  // turns since the wanderer daemon last rolled

void regenerate_hp(int);
void digest_food(int);
void start_wanderer_daemon(int);
void try_spawn_wanderer(int);
void end_confusion(int);
void end_haste(int);
void end_see_invisible(int);
void end_blindness(int);

constexpr int32_t kNoRoutineCode = 0;
constexpr int32_t kUnknownRoutineCode = -1;
// The save code of a timed routine: 0 for none, -1 for one without a code.
int32_t timer_routine_code(void (*routine)(int));
// The routine of a save code; none for 0 and for codes without a routine.
void (*timer_routine_for_code(int32_t code))(int);
