// Items.
#include <items.h>

// Placeholder until item creation: no object is made.
EntityRec *make_random_item() { return nullptr; }

// Placeholder until items: nothing is listed.
void list_discoveries() {}

// Placeholder until item names: every item reads the same.
const char *describe_item(const EntityRec &, bool lower) {
  return lower ? "something" : "Something";
}
