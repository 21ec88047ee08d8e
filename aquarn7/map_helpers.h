// Small services on the map: rousing monsters, the diagonal-step rule, a
// cursor-picked square, the direction prompt, monster names with their state,
// secret-door walls, an idle turn and the hero's teleport (the holds, the
// diagonal step and the secret door's wall are the advanced games' shared
// rules).
#pragma once

#include <advanced/map_helpers.h>
#include <records.h>
#include <squares.h>  // can_step_onto, for the shared diagonal step

#include <cstdint>

// Sets every monster on the hero, leaving out the peaceful unless asked, the
// unique unless asked, and the petrified always.
void rouse_all_monsters(bool include_unique, bool include_peaceful);
// Sets the sleeping mean monsters of a room on the hero.
void rouse_room_monsters(const RoomRec *room);
// The monster-kind row of that name; row 1 when none has it.
int32_t find_monster_by_name(const char *text);
// Lets the player move a cursor to a square; escape gives the hero's square.
GridPos pick_screen_spot();
// Asks for a direction into `direction` (column and line steps); false when
// refused. Confusion may turn it, fear may refuse it.
bool ask_direction(GridPos *direction);
// The creature's name with its state words, in a static buffer.
const char *describe_monster_state(const CreatureRec *creature);
// Lets the player choose where to teleport; true when the hero moved there.
bool choose_teleport_spot();
// One turn passes for the daemons and fuses alone.
void pass_idle_turn();
// Moves the hero to a random floor square, or a chosen one with control.
void teleport_hero();
