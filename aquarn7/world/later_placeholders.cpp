// Item-name routines that combat calls before they are built.
#include <later_placeholders.h>

// Not yet built: every weapon is a "weapon".
const char *get_weapon_word(const ItemRec *) { return "weapon"; }

// Not yet built: every item is "something".
const char *describe_item(const ItemRec *, bool lower_first) {
  return lower_first ? "something" : "Something.";
}
