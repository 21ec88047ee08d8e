// The routines the fuses and daemons run: regeneration, hunger, wandering
// monsters, the thief's search, the ends of timed conditions and the ongoing
// effects of cursed items (the wanderers' start, the thief's search, random
// teleports and some ends are the advanced games' shared ones).
#pragma once

#include <advanced/daemons.h>

#include <cstdint>

// Daemons.
void regenerate_hp(void *creature);
void try_spawn_wanderer(void *);
void digest_food(void *);
void search_every_turn(void *);
void tighten_necklace(void *);
void loosen_weapon_grip(void *);

// Fuses.
void end_confusion(void *);
void clear_timed_flag(void *);  // the end of sickness
void end_blue_aura(void *);
void end_dizziness(void *);
void end_levitation(void *);
void end_blindness(void *);
void end_haste(void *);
void end_slowness(void *);
void die_of_suffocation(void *);
void end_dancing(void *);
void end_scratch_weakness(void *);
void end_gas_effects(void *);
void refill_magic_jug(void *jug);
void regain_lost_strength(void *);

// The turns before the wandering monsters start again: 35 less a roll that
// grows with the depth and the turns played, at least 5.
int32_t wanderer_delay();
