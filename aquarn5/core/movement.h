// Hero movement and sight.
// Placeholders until this part of the game is built; pick_random_step,
// show and is_room_lit are plain stand-ins.
#pragma once

#include <records.h>

#include <cstdint>

// One step of the hero.
void move_hero(int32_t dy, int32_t dx);
// Follows a passage during a run; may change run_dir.
void follow_corridor_turn(int32_t dy, int32_t dx);
// Redraws the room that holds the position.
void reveal_room_at(GridPos position);
// A random square next to the creature that it may step onto, each equally
// likely; its own square when there is none. Valid until the next call.
const GridPos *pick_random_step(const CreatureRec *creature);
// The character the hero sees at the square.
int show(int32_t y, int32_t x);
// Whether the room counts as lit: not dark, or lit by monsters that carry light.
bool is_room_lit(const RoomRec *room);
