// Items: their names and the list of discoveries.
#pragma once

#include <records.h>

// While set, items in use get a note such as " (being worn)".
extern int show_in_use_note;

// The item's display text; `lower` makes its first letter lower case.
char *describe_item(const EntityRec *item, int lower);
// The "D" command.
void list_discoveries();
