// Item names.
// Placeholders until this part of the game is built.
#include <item_names.h>
#include <kinds.h>

#include <cstdio>

// Placeholder: nothing is unknown yet.
void identify_pack_item(ListNode * /*node*/) {}

// Placeholder: a weapon's bonuses and name, an armour's name, else the class.
const char *describe_item(const ItemRec *item, bool /*article*/) {
  static constexpr const char *kWeaponNames[] = {
      "mace",          "long sword", "short bow",        "arrow",
      "dagger",        "rock",       "two-handed sword", "sling",
      "dart",          "crossbow",   "crossbow bolt",    "spear",
      "trident",       "spetum",     "bardiche",         "pike",
      "bastard sword", "halberd",    "battle axe",
  };
  constexpr int kWeaponCount = sizeof kWeaponNames / sizeof kWeaponNames[0];
  static char text[160];
  const int kind = item->kind_index;
  if (item->class_char == ')' && kind >= 0 && kind < kWeaponCount)
    snprintf(text, sizeof text, "%+d,%+d %s", item->hit_bonus, item->damage_bonus,
             kWeaponNames[kind]);
  else if (item->class_char == ']' && kind >= 0 && kind < kArmourKinds)
    snprintf(text, sizeof text, "%s", armour_kind_table[kind].name);
  else
    snprintf(text, sizeof text, "%c", static_cast<char>(item->class_char));
  return text;
}
