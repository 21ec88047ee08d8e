// Monster movement and chasing: whether the hero sees a monster, planning a
// step toward or away from a goal through the room exits, carrying the step
// out, blinking, the straight lines of shots, and setting goals.
#pragma once

#include <records.h>

#include <cstdint>

// Squared distance between two squares.
int32_t squared_distance_between(GridPos a, GridPos b);
// Whether the hero sees the monster: its square visible, not inside a wall,
// not invisible (or shadowy, which shows one time in ten unless
// `shadow_roll` is off) unless he sees invisible, not hidden unless he wears
// a ring of alertness.
bool hero_sees_monster(const CreatureRec &monster, bool shadow_roll = true);
// Chooses the monster's next action: a special action, a step, an attack,
// a trade or a wait.
void plan_monster_move(CreatureRec *monster, bool flee);
// Scores the squares around the monster against the destination and sets
// its target, action and delay.
void choose_chase_step(CreatureRec *monster, GridPos destination, const RoomRec *room_a,
                       const RoomRec *room_b, bool flee);
// Moves the monster to its target, or attacks, or does nothing.
void execute_monster_move(CreatureRec *monster);
// True when a blinking monster has blinked next to the hero.
bool blink_next_to_hero(CreatureRec *monster);
// The one-square direction of a clear straight shot, or null; the result is
// overwritten by the next call.
const GridPos *find_shot_line(GridPos from, GridPos to);
// Whether the points share a line, column or diagonal with nothing blocking
// between them; with `direction`, a creature blocks too and the step is stored.
bool trace_straight_line(int32_t y1, int32_t x1, int32_t y2, int32_t x2, GridPos *direction);
// Sends the monster after the goal, unless it is petrified.
void set_monster_goal(CreatureRec *monster, GridPos *goal);
// Sends every monster whose goal is this position after the hero; called when
// an item or a monster leaves play, so that no goal outlives its target.
void release_goals_on(const GridPos *position);
