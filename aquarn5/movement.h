// The hero's steps and runs, what a square shows him and how a room is drawn
// on his view (room light is the advanced games' shared one).
#pragma once

#include <advanced/movement.h>
#include <records.h>

#include <cstdint>

// Set on a room only while it is redrawn after the hero has left it: the
// room is then drawn as dark.
constexpr uint32_t ROOM_FADING = 0x20;

// The attacks of one step into a monster: a fighter strikes level / 10 + 1
// times, the other classes once.
int32_t hero_blow_count();
// One step of the hero.
void move_hero(int32_t dy, int32_t dx);
// Bends a run round the corner of a passage; may change run_dir.
void follow_corridor_turn(int32_t dy, int32_t dx);
// A square next to the creature, or its own, that it may step onto. The
// result is overwritten by the next call.
const GridPos *pick_random_step(const CreatureRec *creature);
// What the hero sees at a square.
int show(int32_t y, int32_t x);
// Redraws in view_window the room that holds the position (in a maze, the
// part of it in sight).
void reveal_room_at(GridPos position);
