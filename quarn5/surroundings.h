// What the hero sees around him: the redraw after every action (declared in
// look_around.h), the characters shown for squares, the lamp-lit floor of
// dark rooms, the monsters of a room noticing him, and whether he sees a
// square or a monster.
#pragma once

#include <look_around.h>  // declares a routine this module defines
#include <records.h>

// Every monster shown in the room notices the hero.
void rouse_room_monsters(RoomRec *room);
// The character to show at line y, column x for the map character `glyph`.
int choose_shown_glyph(int y, int x, int glyph);
// Blanks the lamp-lit floor around `pos` in the dark room `room`.
void erase_lit_floor(GridPos pos, RoomRec *room);
// Whether the floor of the hero's room is drawn.
bool check_floor_visible();
// Whether the hero sees the square at line y, column x.
bool is_spot_visible(int y, int x);
// Whether the hero sees the monster.
bool is_monster_visible(const EntityRec *monster);
