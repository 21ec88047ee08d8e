// The routines the fuses and daemons run: regeneration, hunger, wandering
// monsters, the thief's search, the ends of timed conditions and the ongoing
// effects of cursed items. The routines marked shared are compiled from
// aquarn7's timed_effects_shared.cpp against this header.
#pragma once

#include <cstdint>

// Daemons.
void regenerate_hp(void *creature);
void try_spawn_wanderer(void *);
void digest_food(void *);
void search_as_thief(void *);  // shared
void search_every_turn(void *);
void teleport_at_random(void *);  // shared
void tighten_necklace(void *);
void loosen_weapon_grip(void *);

// Fuses.
void start_wanderer_daemon(void *);  // shared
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
// A potion kind an alchemy jug fills with.
int32_t pick_jug_potion();
void regain_lost_strength(void *);
void end_see_invisible(void *);        // shared
void end_disease(void *);              // shared
void end_invisibility(void *);         // shared
void end_invisibility_tingle(void *);  // shared

// The turns before the wandering monsters start again: 35 less a roll that
// grows with the depth and the turns played, at least 5.
int32_t wanderer_delay();
