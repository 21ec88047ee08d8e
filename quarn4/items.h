// Items: creation, names and discoveries.
#pragma once

#include <records.h>

// The first object lying at `pos` on the level, or none.
EntityRec *find_object_at(const GridPos &pos);
// Whether the item is a scroll of scare monster.
bool is_scare_monster(const EntityRec &item);
// Whether a scroll of scare monster lies at `pos`.
bool scare_monster_lies_at(const GridPos &pos);
// A new object of a random class and kind; none when it could not be made.
EntityRec *make_random_item();
// An item's display text; with `lower` its first letter in lower case.
const char *describe_item(const EntityRec &item, bool lower);
// The "D" command.
void list_discoveries();
