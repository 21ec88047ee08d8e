// Rooms and passages of a level.
// Placeholders until this part of the game is built.
#pragma once

// Lays out, paints and populates the nine rooms.
void build_level_rooms();
// Digs the passages.
void connect_rooms();
