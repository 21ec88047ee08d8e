// Monster turns: the daemon that moves every awake monster once a turn
// (twice hasted, every other turn slowed), the routing of a move through
// room exits, the chase step with its ranged attacks, the straight lines of
// shots, the choice of missiles, the use of relics and blinking.
#pragma once

#include <records.h>

#include <cstdint>

// The monsters' daemon of the after phase.
void run_monster_turns(void *);
// One move of one monster.
void plan_monster_move(CreatureRec *monster, bool flee);
// Sets chase_step_pos to the square the monster takes toward (or away from)
// the target, or uses a ranged attack and stays; `stop` is set when a breath
// killed a monster. False when the square is the hero's (an attack) or an
// approaching monster already stands on its target.
bool choose_chase_step(CreatureRec *monster, GridPos target, bool flee, bool *stop);
// The one-square direction of a clear shot from `from` to `to`, or null: the
// second square is the hero's, or both share a room (or neither lies in one),
// or they are neighbours. Valid until the next call.
const GridPos *find_shot_line(GridPos from, GridPos to);
// Whether the second square lies on a line, column or diagonal of the first
// with nothing in the way; with `direction`, a monster blocks too and the
// step pair is stored.
bool trace_straight_line(int32_t y1, int32_t x1, int32_t y2, int32_t x2, GridPos *direction);
// The pack node of the missiles the monster can fire, or null.
ListNode *pick_monster_missile(const CreatureRec *monster);
// Uses one of the monster's relics on the target; true when one was used.
bool invoke_monster_relic(CreatureRec *monster, GridPos from, GridPos target);
// Jumps the blinking monster to a square beside the hero; true when it did.
bool blink_next_to_hero(CreatureRec *monster);
