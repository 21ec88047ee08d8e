// The simple commands: search, stairs, help, identify, naming and the shell.
// Placeholders until this part of the game is built.
#pragma once

// Examines the eight squares around the hero ("s").
void search_surroundings(bool forced, bool doors_only);
// The ">" command.
void descend_stairs();
// The "<" command.
void ascend_stairs();
// The "?" command.
void show_help();
// The "/" command.
void identify_map_char();
// "c" calls a kind, "m" marks one item.
void name_or_mark_item(bool mark);
// The "!" command.
void escape_to_shell();
