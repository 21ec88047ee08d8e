// Monster kinds and creation.
#include <monsters.h>

// Placeholder until the monster kinds: every letter has the same name.
const char *monster_kind_name(int) { return "monster"; }

// Placeholder until monster creation: no monster is made.
EntityRec *create_level_monster(const GridPos &) { return nullptr; }

// Placeholder until monster creation: monsters carry nothing.
void give_monster_treasure(EntityRec *) {}

// Placeholder until monster creation: no wanderer comes.
void wanderer() {}

// Placeholder until monster creation: monsters stay as they are.
void wake(EntityRec *) {}
