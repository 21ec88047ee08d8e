// Items: creation, names and discoveries.
#pragma once

#include <records.h>

// A new object of a random class and kind; none when it could not be made.
EntityRec *make_random_item();
// An item's display text; with `lower` its first letter in lower case.
const char *describe_item(const EntityRec &item, bool lower);
// The "D" command.
void list_discoveries();
