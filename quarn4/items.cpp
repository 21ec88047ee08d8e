// Items.
#include <items.h>

// Placeholder until item creation: no object is made.
EntityRec *make_random_item() { return nullptr; }

// Placeholder until items: nothing is listed.
void list_discoveries() {}
