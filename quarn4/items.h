// Items: creation, names and discoveries.
#pragma once

#include <records.h>

// A new object of a random class and kind; none when it could not be made.
EntityRec *make_random_item();
// The "D" command.
void list_discoveries();
