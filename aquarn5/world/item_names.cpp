// Item names.
// Placeholders until this part of the game is built.
#include <item_names.h>
#include <kinds.h>
#include <misc_magic.h>

#include <cstdio>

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
  else if (item->class_char == ';')
    snprintf(text, sizeof text, "%s", describe_misc_item(item));
  else
    snprintf(text, sizeof text, "%c", static_cast<char>(item->class_char));
  return text;
}

namespace {
constexpr const char *kClassChars = "!?:)]=/;,";
}

const char *get_item_category_word(const ItemRec *item) {
  for (int i = 0; i < kItemClasses; ++i)
    if (item->class_char == kClassChars[i]) return item_class_table[i].name;
  return "unknown";
}

void identify_pack_item(ListNode *node) {
  if (node == nullptr) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->item_flags |= IF_BONUS_KNOWN;
  const int32_t kind = item->kind_index;
  if (kind < 0) return;
  switch (item->class_char) {
    case '!':
      if (kind < kPotionKinds) potion_known[kind] = true;
      break;
    case '?':
      if (kind < kScrollKinds) scroll_known[kind] = true;
      break;
    case '=':
      if (kind < kRingKinds) ring_known[kind] = true;
      break;
    case '/':
      if (kind < kStickKinds) stick_known[kind] = true;
      break;
    case ';':
      if (kind < kMiscMagicKinds) misc_known[kind] = true;
      break;
    default:
      break;
  }
}
