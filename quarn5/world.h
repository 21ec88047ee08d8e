// Global game state that many modules share: the hero, the level's lists and
// map, the rooms and passages, and the hero's counters.
#pragma once

#include <records.h>

extern EntityRec hero;
extern StatBlock max_stats;  // the hero's maxima

// Whether the hero has a creature flag (blind, hallucinating, ...).
inline bool hero_has(uint32_t flag) { return has_flag(hero.c.flags, flag); }

extern EntityRec *monster_list;   // monsters on the level
extern EntityRec *level_objects;  // objects on the floor

extern EntityRec *cur_weapon;
extern EntityRec *cur_armor;
extern EntityRec *cur_ring[2];  // left hand, right hand

extern MapCellRec level_map[kMapWidth][kMapHeight];  // indexed [x][y]
extern RoomRec room_table[kRoomCount];
extern RoomRec passage_table[kPassageCount];

extern int purse;
extern int depth;      // current level, from 1
extern int max_depth;  // deepest level reached
extern GridPos stairs;
extern int seen_stairs;
extern int amulet;  // the hero carries the amulet

extern int food_left;
extern int hunger_state;  // 0 fed, 1 hungry, 2 weak, 3 faint
extern int levels_without_food;
extern int no_move;     // turns held in a bear trap
extern int no_command;  // turns unable to act
extern int quiet;       // turns since the last fight
extern int flytrap_hits;
extern int wander_between;
extern int pack_count;
extern int listed_count;
extern int trap_count;
extern int next_group;
extern int last_purse;

extern GridPos delta;         // the direction last asked
extern GridPos old_position;  // the hero's position and room as last looked at
extern RoomRec *old_room;
