// The small commands beside the dispatcher.
#pragma once

// "?": help for one key, or "*" for all of them.
void show_help();
// "/": names a character of the screen.
void identify_map_char();
// "<": up the stairs, with the amulet only.
void ascend_stairs();
// "!": runs the user's shell.
void escape_to_shell();
// "c": gives an unknown kind of the pack a name of the player's.
void name_item_kind();
