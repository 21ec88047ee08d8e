// Monster turns: the scheduler the loop runs, the actions and their
// dispatcher, the choice of a special action, and breaking off a monster's
// spell or the hero's timed action.
#pragma once

#include <records.h>

#include <cstdint>

// The longest wait between two monster runs.
constexpr int16_t kLongestMonsterWait = 20;

// Runs the monsters due after `elapsed` ticks; returns the ticks until the
// next is due, 1 to 20.
int16_t run_monster_turns(int16_t elapsed);
// Carries out the monster's pending action, then makes it plan again.
void perform_monster_action(CreatureRec *monster);
// Sets a special action with its target and delay; true when one was chosen.
bool choose_monster_action(CreatureRec *monster, bool flee, const RoomRec *own_room,
                           const RoomRec *goal_room);
// Chooses a relic or stick to use on the hero; true when one was chosen.
bool choose_monster_item_use(CreatureRec *monster, const GridPos *goal, int32_t distance,
                             const GridPos *direction);
// Breaks off a spell in preparation, or with `force` any pending action.
void cancel_monster_spell(CreatureRec *monster, bool force, bool report);
// The monster takes fright: it flees, afraid, breaks off what it was doing
// (said when its square is visible) and lets go of the hero.
void frighten_monster(CreatureRec *monster);
// The monster stops suffocating and holding the hero.
void let_go_of_hero(CreatureRec *monster);
// Breaks off the hero's timed action when something hurts or moves him.
void interrupt_hero_action();
