// The small commands beside the dispatcher: search, help, identify a screen
// character, climb stairs, name an item kind, show what is in use.
#pragma once

#include <records.h>

extern const HelpRow help_table[];
extern const char *const trap_names[8];

// The "s" command.
void search_surroundings();
void show_help();
void identify_map_char();
void ascend_stairs();
void name_item_kind();
// Says what the hero wields, wears or has on a hand; takes no time.
void show_current_item(EntityRec *item, const char *verb, const char *where);
