// The small commands beside the dispatcher: help, identify a screen
// character, climb stairs, name an item kind, show what is in use, the shell
// escape.
#pragma once

#include <records.h>

extern const HelpRow help_table[];

void show_help();
void identify_map_char();
void ascend_stairs();
void name_item_kind();
// Says what the hero wields, wears or has on a hand; takes no time.
void show_current_item(EntityRec *item, const char *verb, const char *where);
// The "!" command.
void escape_to_shell();
