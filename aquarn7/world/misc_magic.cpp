// Miscellaneous magic and relics: the name text of known miscellaneous items.
// Using them and changing the hero's class are not built yet.
#include <character.h>
#include <kinds.h>
#include <misc_magic.h>
#include <throwing.h>
#include <turns.h>

#include <cstdio>

namespace {

constexpr int32_t kEmptyJug = -1;

bool starts_with_vowel(const char *text) {
  switch (text[0]) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return true;
    default:
      return false;
  }
}

// Kinds whose name says so when they are cursed.
bool names_its_curse(int32_t kind) {
  switch (kind) {
    case 12:
    case 13:
    case 14:
    case 16:
    case 19:
    case 20:
      return true;
    default:
      return false;
  }
}

// " [3 rings]", " [1 ring]": the count with its word, plural unless exactly one.
int append_count(char *text, size_t size, int used, int32_t count, const char *word,
                 const char *plural) {
  return snprintf(text + used, size - used, " [%d %s%s]", count, word, count == 1 ? "" : plural);
}

}  // namespace

// placeholder: nothing is activated; takes no time.
void activate_misc_magic() { took_time = false; }

// Not yet built: a monster's relic does nothing.
void invoke_monster_relic(CreatureRec *) {}

// placeholder: classes do not change.
void change_hero_class(void *) {}

const char *describe_misc_item(const ItemRec *item) {
  static char text[200];
  const int32_t kind = item->kind_index;
  const char *name =
      kind >= 0 && kind < kMiscMagicKinds ? misc_magic_kind_table[kind].name : "magical item";
  if ((item->item_flags & IF_BONUS_KNOWN) == 0) return name;
  int used = 0;
  if (kind == 4 || kind == 8)
    used = snprintf(text, sizeof text, "%s ", format_bonus_text(item->value, 0));
  if (names_its_curse(kind) && (item->item_flags & IF_CURSED) != 0)
    used += snprintf(text + used, sizeof text - used, "cursed ");
  used += snprintf(text + used, sizeof text - used, "%s", name);
  switch (kind) {
    case 0:
      if (item->value == kEmptyJug) {
        snprintf(text + used, sizeof text - used, " [empty]");
      } else if (item->value >= 0 && item->value < kPotionKinds) {
        const char *colour =
            potion_colours[item->value] != nullptr ? potion_colours[item->value] : "";
        if (potion_known[item->value])
          snprintf(text + used, sizeof text - used, " [containing a potion of %s (%s)]",
                   potion_kind_table[item->value].name, colour);
        else
          snprintf(text + used, sizeof text - used, " [containing a%s %s liquid]",
                   starts_with_vowel(colour) ? "n" : "", colour);
      }
      break;
    case 1:
    case 2:
      snprintf(text + used, sizeof text - used, " [containing %d]", item->value);
      break;
    case 5:
    case 6:
      append_count(text, sizeof text, used, item->value, "ring", "s");
      break;
    case 9:
      append_count(text, sizeof text, used, item->value, "beat", "s");
      break;
    case 10:
    case 11:
      append_count(text, sizeof text, used, item->value, "pinch", "es");
      break;
    case 15:
      append_count(text, sizeof text, used, item->value, "application", "s");
      break;
    case 21:
      if (item->value >= 0 && item->value < kHeroClasses)
        snprintf(text + used, sizeof text - used, " [%s]",
                 class_kind_table[item->value].class_name);
      break;
    default:
      break;
  }
  return text;
}
