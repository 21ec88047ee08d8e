// Monster movement: the monsters' turn, the chase step and goals.
#pragma once

#include <records.h>

// The square the last choose_chase_square picked.
extern GridPos chase_square;

// Daemon that moves every awake monster.
void run_monster_turns(int);
// One chase step; -1 when the monster left the level during it, else 0.
int step_chasing_monster(EntityRec *monster);
// Picks the square the monster steps to toward `target` (in chase_square);
// 0 when it has reached the target or the square is the hero's, else 1.
int choose_chase_square(EntityRec *monster, GridPos target);
// Moves a monster on the map and redraws it.
void relocate_monster(EntityRec *monster, GridPos square);
// Records what the monster will stand on at `square`.
void remember_glyph_under(EntityRec *monster, GridPos square);
// The monster at `square`, if any, wakes and chases a new goal.
void rouse_monster_at(GridPos square);
// The position a monster should head for: the hero, or an item it wants.
GridPos *pick_monster_goal(EntityRec *monster);

// Every goal (of the hero and the monsters) that points into `rec` turns to
// the hero; called before a record leaves play.
void forget_goals_on(const EntityRec *rec);
// Frees a monster record that has left the level list. While the monsters
// are moving, the record is kept until the end of their turn, so a record
// still in hand is never one that was freed.
void release_monster_record(EntityRec *monster);
// Whether `monster` left the level during the current monster turn.
bool monster_departed(const EntityRec *monster);
// Takes a monster off the level's list; the monster turn in progress goes on
// with the right successor.
void unlink_level_monster(EntityRec *monster);
