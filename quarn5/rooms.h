// The rooms of a level: their layout on the 3 x 3 grid, maze rooms, the gold,
// objects and treasure rooms placed in them, the search for a free floor
// square, and the showing and hiding of a room as the hero enters and leaves.
#pragma once

#include <records.h>

constexpr int kAmuletLevel = 26;  // the amulet lies on this level and below

// Lays out the nine rooms (some gone, dark or mazes) with their gold and monsters.
void build_level_rooms();
// Draws a room's walls and floor onto the map; a maze room is carved instead.
void paint_room_walls(RoomRec *room);
// Digs a maze through a maze room's rectangle.
void carve_maze_room(RoomRec *room);
// Digs on from the maze-relative square (y, x), two squares a step.
void carve_maze_cell(RoomRec *room, int y, int x);
// The level's random objects, a treasure room now and then, and the amulet.
void place_level_items();
// Fills a random room with objects and their guards.
void fill_treasure_room();

// Looks for a free square in `room` (any room when null): floor, or a maze's
// passage. With `avoid_monsters` any square a creature may stand on without
// a monster. `tries` 0 means as long as it takes; the search still ends, by
// a sweep of the rooms when random draws keep failing. 1 when a square was
// written to `out`.
bool find_free_floor_spot(RoomRec *room, GridPos *out, int tries, bool avoid_monsters);

// The hero has entered the room at `pos`: it becomes his room and, when lit,
// is drawn.
void light_entered_room(GridPos pos);
// The hero leaves his room for the passage square `pos`.
void darken_left_room(GridPos pos);
