// The game state many modules share: the hero, the level's lists and map,
// the rooms and passages, and the hero's counters.
#include <world.h>

EntityRec hero;
StatBlock max_stats;

EntityRec *monster_list;
EntityRec *level_objects;

EntityRec *cur_weapon;
EntityRec *cur_armor;
EntityRec *cur_ring[2];

MapCellRec level_map[kMapWidth][kMapHeight];
RoomRec room_table[kRoomCount];

// Passages start dark and gone; level building fills them.
constexpr RoomRec kEmptyPassage{{0, 0}, {0, 0}, {0, 0}, 0, ROOM_DARK | ROOM_GONE, 0, {}};
RoomRec passage_table[kPassageCount] = {
    kEmptyPassage, kEmptyPassage, kEmptyPassage, kEmptyPassage, kEmptyPassage,
    kEmptyPassage, kEmptyPassage, kEmptyPassage, kEmptyPassage, kEmptyPassage,
    kEmptyPassage, kEmptyPassage, kEmptyPassage,
};

int purse;
int depth = 1;
int max_depth = 1;
GridPos stairs;
int seen_stairs;
int amulet;

int food_left;
int hunger_state;
int levels_without_food;
int no_move;
int no_command;
int quiet;
int flytrap_hits;
int wander_between;
int pack_count;
int listed_count;
int trap_count;
int next_group = 1;
int last_purse;

GridPos delta;
GridPos old_position;
RoomRec *old_room;
