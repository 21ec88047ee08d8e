// Miscellaneous magic and relics.
// Placeholders until this part of the game is built.
#include <item_creation.h>
#include <misc_magic.h>

#include <cstdio>

const char *describe_misc_item(const ItemRec *item) {
  static char text[80];
  snprintf(text, sizeof text, "A %s", item_kind_name(kMiscClass, item->kind_index));
  return text;
}

void activate_misc_magic() {}
void sense_level_gold() {}
