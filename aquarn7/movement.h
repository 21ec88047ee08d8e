// The hero's steps and runs, the cost in ticks of a creature's actions, and
// how a room is drawn on the player's screen (room light is the advanced
// games' shared one).
#pragma once

#include <advanced/movement.h>
#include <records.h>

#include <cstdint>

// Set on a room only while it is redrawn after the hero has left it: the
// room is then drawn as dark.
constexpr uint32_t ROOM_FADING = 0x20;

// The key square: the direction letter of a step (dy, dx) is at
// (dy + 1) * 3 + (dx + 1).
inline constexpr char kKeySquare[] = "ykuh.lbjn";
inline char direction_letter(int32_t dy, int32_t dx) { return kKeySquare[(dy + 1) * 3 + (dx + 1)]; }

// One step of the hero: the first call begins it and sets its delay, the
// second, once the delay has run out, carries it out.
void move_hero(int32_t dy, int32_t dx);
// Turns a run through a passage or a maze at a corner.
void start_running(int32_t dy, int32_t dx);
// A square next to the creature, or its own, that it may step onto. The
// result is overwritten by the next call.
const GridPos *pick_random_step(const CreatureRec *creature);
// The ticks one action of the creature costs, at least 1.
uint16_t movement(const CreatureRec *creature);
// The ticks an attack with the weapon (or none) adds, at least 1.
int32_t weap_move(const CreatureRec *creature, const ItemRec *weapon);
// Redraws in view_window the room that holds the position.
void reveal_room_at(GridPos position);
// Redraws the hero's surroundings and his glyph on top.
void reveal_around_hero();
// What the hero sees at a square.
int show(int32_t y, int32_t x);
// What a trap character `ch` at a square shows: the trap's disguise until it
// is found (the character itself when no trap is recorded there).
int shown_trap_char(int32_t y, int32_t x, int ch);
