// The pack.
#include <pack.h>

// Placeholder until the pack: nothing is picked up.
void take_item_here() {}

// Placeholder until the pack: nothing is chosen.
EntityRec *choose_pack_item(const char *, int) { return nullptr; }

// Placeholder until the pack: nothing is listed.
bool list_pack_items(EntityRec *, int) { return false; }

// Placeholder until the pack: nothing is shown.
void show_one_pack_item() {}
