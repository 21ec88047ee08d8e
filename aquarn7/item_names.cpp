// Item names as the player knows them: kind names once identified, the
// player's guesses, or appearances; the weapon word; identification.
#include <commands.h>
#include <equipment.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <options.h>
#include <pack.h>
#include <platform/printable.h>
#include <rings.h>
#include "files.h"
#include "windows.h"
#include <sticks.h>
#include <throwing.h>
#include "turn_state.h"
#include <wizard.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kinds whose names need more than their table row. For this potion the item's value picks the
// ability shown: value 1 gives "(strength)".
constexpr int32_t kGainAbilityPotion = 1;
// The value of an item of this kind is itself a potion kind, which identify_pack_item can make
// known.
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kCloakOfYavel = 1;
constexpr int32_t kQuillOfTilvex = 13;
constexpr int32_t kNameMargin = 4;  // columns a name leaves free at the right

// Indexed by a potion's value, 0 to 5. name_potion checks that range against a literal 6, so a
// change in length must be made there too.
constexpr const char *kAbilityNames[] = {"intelligence", "strength",     "wisdom",
                                         "dexterity",    "constitution", "charisma"};

// Appearances of unidentified miscellaneous magic, by kind.
constexpr const char *kMiscShapes[kMiscMagicKinds] = {
    "A bottle",
    "A bottle",
    "A book",
    "A pair of boots",
    "A pair of bracers",
    "A chime",
    "A chime",
    "A cloak",
    "A cloak",
    "A set of drums",
    "A pouch of dust",
    "A pouch of dust",
    "A pair of gauntlets",
    "A pair of gauntlets",
    "An amulet",
    "A jar",
    "A cloak",
    "A pair of gauntlets",
    "A necklace",
    "A necklace",
    "A pair of boots",
    "A book",
};

// Appearances of unidentified relics, by kind.
constexpr const char *kRelicShapes[kRelicKinds] = {
    "Two very fine daggers marked KTRE",
    "A silk cloak",
    "A golden ankh",
    "A finely carved staff",
    "A sparkling ivory wand",
    "A glistening ebony rod",
    "A silver amulet",
    "A gleaming mandolin",
    "A jet black horn",
    "A huge morning star",
    "A shimmering flail",
    "A magical item",
    "A jewel encrusted axe",
    "A bright white feather",
    "A stone amulet",
    "A fiery red ring",
};

// A name is built here in full, then cut to the screen.
struct NameText {
  // Construction leaves the characters unset. describe_item calls clear() before the first add, so
  // the text is a proper string from then on.
  char text[1024];
  int len = 0;

  // Appends formatted text and drops what does not fit. vsnprintf returns the length it wanted,
  // not the length it stored, so a cut piece moves len only to the terminator at 1023. With len
  // 1020 and a piece of 10, room is 4, three characters are kept and len becomes 1023. Later calls
  // then have room 1 and add nothing.
  void add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    const int room = static_cast<int>(sizeof text) - len;
    const int written = vsnprintf(text + len, static_cast<size_t>(room), format, args);
    va_end(args);
    if (written > 0) len += written < room ? written : room - 1;
  }
  void clear() {
    len = 0;
    text[0] = '\0';
  }
};

// Gives the "n" that turns "A" into "An". Only lower-case vowels count. The test for an empty word
// is needed because strchr also finds the terminator of its search string.
const char *vowel_n(const char *word) {
  return word != nullptr && strchr("aeiou", word[0]) != nullptr && word[0] != '\0' ? "n" : "";
}

const char *or_empty(const char *text) { return text != nullptr ? text : ""; }

bool in_range(int32_t kind, int32_t count) { return kind >= 0 && kind < count; }

// Compares addresses, not contents, so a second item of the same kind in the pack is not taken for
// the worn one.
bool is_worn_misc(const ItemRec *item) {
  for (const ItemRec *worn : worn_misc)
    if (worn == item) return true;
  return false;
}

// Picks the name by the best knowledge there is: the kind known to the player, then this one
// item's own kind flag, then the player's guess, then the colour. The other classes with guesses
// follow much the same order.
void name_potion(NameText &n, const ItemRec *item, int32_t k) {
  const char *prefix = get_blessing_prefix(item->item_flags);
  const char *colour = or_empty(potion_colours[k]);
  if (item->count == 1)
    n.add("A %spotion ", prefix);
  else
    n.add("%d %spotions ", item->count, prefix);
  if (potion_known[k]) {
    // A value outside 0 to 5 falls back to the colour instead of reading past the ability names.
    const bool ability = k == kGainAbilityPotion && in_range(item->value, 6);
    n.add("of %s (%s)", potion_kind_table[k].name, ability ? kAbilityNames[item->value] : colour);
  } else if ((item->item_flags & IF_KIND_KNOWN) != 0) {
    n.add("of %s", potion_kind_table[k].name);
  } else if (potion_guess[k] != nullptr) {
    n.add("named %s (%s)", potion_guess[k], colour);
  } else {
    // The appearance goes before the noun, so the "A potion" start is thrown away and built anew,
    // without the blessing prefix. Three unknown red potions become "3 red potions".
    n.clear();
    if (item->count == 1)
      n.add("A%s %s potion", vowel_n(colour), colour);
    else
      n.add("%d %s potions", item->count, colour);
  }
}

// Unlike the potion, every form here follows the noun, so the start is kept and an unknown scroll
// still shows its blessing prefix.
void name_scroll(NameText &n, const ItemRec *item, int32_t k) {
  const char *prefix = get_blessing_prefix(item->item_flags);
  if (item->count == 1)
    n.add("A %sscroll ", prefix);
  else
    n.add("%d %sscrolls ", item->count, prefix);
  if (scroll_known[k] || (item->item_flags & IF_KIND_KNOWN) != 0)
    n.add("of %s", scroll_kind_table[k].name);
  else if (scroll_guess[k] != nullptr)
    n.add("named %s", scroll_guess[k]);
  else
    n.add("titled '%s'", or_empty(scroll_titles[k]));
}

void name_weapon(NameText &n, const ItemRec *item, int32_t k) {
  if (item->count > 1)
    n.add("%d ", item->count);
  else
    n.add("A ");
  // The bonuses belong to this one item, so its own flag decides; the weapon's kind name is shown
  // in either case.
  if ((item->item_flags & IF_BONUS_KNOWN) != 0)
    n.add("%s ", format_bonus_text(item->hit_bonus, item->damage_bonus));
  n.add("%s", weapon_kind_table[k].name);
  if (item->count > 1) n.add("s");
  if (item == wielded_weapon) n.add(" (weapon in hand)");
  if ((item->item_flags & IF_POISONED) != 0) n.add(" {Poisoned}");
}

// The bonus text follows "A" directly, so format_ring_bonus has to supply its own leading space.
// Either the kind flag or the item's bonus flag is enough to show it.
void name_ring(NameText &n, const ItemRec *item, int32_t k) {
  const char *stone = or_empty(ring_stones[k]);
  if (ring_known[k] || (item->item_flags & IF_BONUS_KNOWN) != 0)
    n.add("A%s ring of %s (%s)", format_ring_bonus(item), ring_kind_table[k].name, stone);
  else if ((item->item_flags & IF_KIND_KNOWN) != 0)
    n.add("A ring of %s", ring_kind_table[k].name);
  else if (ring_guess[k] != nullptr)
    n.add("A ring named %s (%s)", ring_guess[k], stone);
  else
    n.add("A%s %s ring", vowel_n(stone), stone);
  // The lower half of the slots is the left hand and the upper half the right. A ring that is in
  // no slot gets no suffix.
  for (int slot = 0; slot < kRingSlots; slot++)
    if (worn_rings[slot] == item)
      n.add(slot < kRingSlots / 2 ? " (on left hand)" : " (on right hand)");
}

void name_stick(NameText &n, const ItemRec *item, int32_t k) {
  const char *type = or_empty(stick_types[k]);
  const char *material = or_empty(stick_materials[k]);
  n.add("A %s%s ", get_blessing_prefix(item->item_flags), type);
  // Knowing the kind or this item's bonuses shows charges and material; the item's kind flag alone
  // gives just the kind name.
  if (stick_known[k] || (item->item_flags & IF_BONUS_KNOWN) != 0) {
    n.add("of %s%s (%s)", stick_kind_table[k].name, format_charge_text(item), material);
  } else if ((item->item_flags & IF_KIND_KNOWN) != 0) {
    n.add("of %s", stick_kind_table[k].name);
  } else if (stick_guess[k] != nullptr) {
    n.add("named %s (%s)", stick_guess[k], material);
  } else {
    // As with potions, the material must come before the noun, so the start is dropped together
    // with its blessing prefix.
    n.clear();
    n.add("A %s %s", material, type);
  }
  if (item == wielded_weapon) n.add(" (weapon in hand)");
}

// Only the kind flag counts here; the item's own flags are not looked at. Once the kind is known,
// describe_misc_item supplies the whole text, and before that a guess is added to the shape, as in
// "A jar named: x".
void name_misc(NameText &n, const ItemRec *item, int32_t k) {
  if (misc_known[k]) {
    n.add("%s", describe_misc_item(item));
  } else {
    n.add("%s", kMiscShapes[k]);
    if (misc_guess[k] != nullptr) n.add(" named: %s", misc_guess[k]);
  }
  if (is_worn_misc(item)) n.add(" (being worn)");
}

// The item's bonus flag alone switches from appearance to true name, as relics have no known flags
// or guesses by kind.
void name_relic(NameText &n, const ItemRec *item, int32_t k) {
  if ((item->item_flags & IF_BONUS_KNOWN) != 0) {
    n.add("%s", relic_kind_table[k].name);
    if (k == kQuillOfTilvex) n.add("%s", format_charge_text(item));
  } else {
    n.add("%s", kRelicShapes[k]);
  }
  const bool held = relic_in_use[k] != 0;
  if (is_weapon_relic(k)) {
    if (item == wielded_weapon) n.add(" (weapon in hand)");
  } else if (k == kCloakOfYavel) {
    if (worn_armour == nullptr && worn_misc[kCloakSlot] == nullptr) n.add(" (being worn)");
    n.add(item->value == 0 ? " [discharged]" : " [charged]");
  } else if (held) {
    // These numbers are rows of the relic table, in the same order as kRelicShapes: 2 is the ankh,
    // 6 and 14 are the amulets, 15 is the ring. Kinds not listed get no suffix even while in use.
    switch (k) {
      case 2:
        n.add(" (in hand)");
        break;
      case 6:
      case 14:
        n.add(" (in chest)");
        break;
      case 11:
        n.add(" (in eye socket)");
        break;
      case 15:
        n.add(" (in nose)");
        break;
      default:
        break;
    }
  }
}

void name_unknown_class(NameText &n, const ItemRec *item) {
  if (wizard) show_message("Picked up something funny");
  // The class character may be any byte, so it goes through the printable copy before it reaches
  // the name.
  char shown[8];
  const char ch = static_cast<char>(item->class_char);
  platform::copy_printable_text(shown, sizeof shown, &ch, 1);
  n.add("Something bizarre %s", shown);
}

// The class text; a kind outside its table names the item as bizarre.
void name_by_class(NameText &n, const ItemRec *item) {
  const int32_t k = item->kind_index;
  // Each class checks the kind against its own table size before any lookup. A kind that passes
  // returns at once; a break leads to the bizarre name below.
  switch (item->class_char) {
    case POTION:
      if (in_range(k, kPotionKinds)) return name_potion(n, item, k);
      break;
    case SCROLL:
      if (in_range(k, kScrollKinds)) return name_scroll(n, item, k);
      break;
    case FOOD:
      if (!in_range(k, kFoodKinds)) break;
      if (item->count == 1)
        n.add("A%s %s", vowel_n(food_kind_table[k].name), food_kind_table[k].name);
      else
        n.add("%d %ss", item->count, food_kind_table[k].name);
      return;
    case WEAPON:
      if (in_range(k, kWeaponKinds)) return name_weapon(n, item, k);
      break;
    case ARMOUR:
      if (!in_range(k, kArmourKinds)) break;
      // A lower value than the kind's base counts as a bonus: base 6 with value 4 shows 2, and
      // value 7 shows -1.
      if ((item->item_flags & IF_BONUS_KNOWN) != 0)
        n.add("%s ", format_bonus_text(armour_kind_table[k].base_ac - item->value, 0));
      n.add("%s", armour_kind_table[k].name);
      if (item == worn_armour) n.add(" (being worn)");
      return;
    case RING:
      if (in_range(k, kRingKinds)) return name_ring(n, item, k);
      break;
    case STICK:
      if (in_range(k, kStickKinds)) return name_stick(n, item, k);
      break;
    case MISC_MAGIC:
      if (in_range(k, kMiscMagicKinds)) return name_misc(n, item, k);
      break;
    case RELIC:
      if (in_range(k, kRelicKinds)) return name_relic(n, item, k);
      break;
    case GOLD:
      n.add("%d Pieces of Gold", item->count);
      return;
    default:
      break;
  }
  name_unknown_class(n, item);
}

}  // namespace

// Takes the slot by reference so it can be nulled after the free, which makes a second call
// harmless. The block counter drops with each freed block, so a guess must be a counted block.
void forget_guess(char *&guess) {
  if (guess == nullptr) return;
  free(guess);
  alloc_count--;
  guess = nullptr;
}

// Must cover the same classes and ranges as kind_guess: callers test this result for null and then
// dereference the other without a test.
bool *kind_known_flag(const ItemRec *item) {
  const int32_t k = item->kind_index;
  switch (item->class_char) {
    case POTION:
      return in_range(k, kPotionKinds) ? &potion_known[k] : nullptr;
    case SCROLL:
      return in_range(k, kScrollKinds) ? &scroll_known[k] : nullptr;
    case RING:
      return in_range(k, kRingKinds) ? &ring_known[k] : nullptr;
    case STICK:
      return in_range(k, kStickKinds) ? &stick_known[k] : nullptr;
    case MISC_MAGIC:
      return in_range(k, kMiscMagicKinds) ? &misc_known[k] : nullptr;
    default:
      return nullptr;
  }
}

char **kind_guess(const ItemRec *item) {
  const int32_t k = item->kind_index;
  switch (item->class_char) {
    case POTION:
      return in_range(k, kPotionKinds) ? &potion_guess[k] : nullptr;
    case SCROLL:
      return in_range(k, kScrollKinds) ? &scroll_guess[k] : nullptr;
    case RING:
      return in_range(k, kRingKinds) ? &ring_guess[k] : nullptr;
    case STICK:
      return in_range(k, kStickKinds) ? &stick_guess[k] : nullptr;
    case MISC_MAGIC:
      return in_range(k, kMiscMagicKinds) ? &misc_guess[k] : nullptr;
    default:
      return nullptr;
  }
}

// Builds the full name first, then the label and protection marks, and cuts to the screen only at
// the end. The result lives in one static buffer, so two calls within one message would show the
// same text twice.
const char *describe_item(const ItemRec *item, bool lower_first) {
  static char shown[kPathSize];
  NameText n;
  n.clear();
  name_by_class(n, item);
  // The label may fill its array with no terminator, so its length is bounded here and passed to
  // the format as a precision.
  const int label = static_cast<int>(strnlen(item->label, sizeof item->label));
  if (label > 0) n.add(" <%.*s>", label, item->label);
  if ((item->item_flags & IF_PROTECTED) != 0) n.add(" [protected]");
  if (lower_first) {
    // The cast to unsigned char is needed because tolower and toupper are undefined for negative
    // values other than EOF.
    n.text[0] = static_cast<char>(tolower(static_cast<unsigned char>(n.text[0])));
  } else {
    n.text[0] = static_cast<char>(toupper(static_cast<unsigned char>(n.text[0])));
    n.add(".");
  }
  // An 80-column screen leaves 76 characters. The lower bound matters because a negative precision
  // in printf counts as none and would lift the cut; the upper bound keeps the width inside the
  // buffer.
  int width = screen_cols - kNameMargin;
  if (width < 0) width = 0;
  if (width > static_cast<int>(sizeof shown) - 1) width = static_cast<int>(sizeof shown) - 1;
  snprintf(shown, sizeof shown, "%.*s", width, n.text);
  return shown;
}

const char *get_weapon_word(const ItemRec *item) {
  const int32_t k = item->kind_index;
  switch (item->class_char) {
    case WEAPON:
      if (in_range(k, kWeaponKinds)) return weapon_kind_table[k].name;
      break;
    case GOLD:  // a bolt from a stick
      if (in_range(k, kStickKinds)) return stick_kind_table[k].name;
      break;
    case RELIC:
      // The row numbers follow the relic table and have to agree with is_weapon_relic, or a
      // wielded relic would be called just "weapon".
      switch (k) {
        case 0:
          return "daggers";
        case 3:
          return "staff";
        case 4:
          return "wand";
        case 5:
          return "rod";
        case 9:
          return "morning star";
        case 10:
          return "flail";
        case 12:
          return "axe";
        default:
          break;
      }
      break;
    default:
      break;
  }
  return "weapon";
}

// Works on the given node or, with null, on one the player picks; a cancelled choice changes
// nothing.
void identify_pack_item(ListNode *node) {
  const bool asked = node == nullptr;
  if (asked) node = choose_pack_item(hero.pack, "identify", kIdentifyFilter, false, false);
  if (node == nullptr) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  const int32_t k = item->kind_index;
  // The jug takes two steps. The first identification finds its bonus flag clear and makes the jug
  // itself known; a later one finds the flag set and makes the potion kind in its value known, so
  // value 3 sets potion_known[3].
  if (item->class_char == MISC_MAGIC && k == kAlchemyJug &&
      (item->item_flags & IF_BONUS_KNOWN) != 0) {
    if (in_range(item->value, kPotionKinds)) potion_known[item->value] = true;
  } else if (bool *known = kind_known_flag(item); known != nullptr) {
    *known = true;
    forget_guess(*kind_guess(item));
  }
  // Set after the jug test above, which has to see the flag as it was before this call. Classes
  // without a known flag, such as weapons and relics, are identified by this alone.
  item->item_flags |= IF_BONUS_KNOWN;
  if (asked) show_message("%s", describe_item(item, false));
}

// Does nothing for classes without known flags. The guess is held by reference, so freeing it also
// clears the table slot.
void settle_kind_guess(ListNode *node) {
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  bool *known = kind_known_flag(item);
  if (known == nullptr) return;
  char *&guess = *kind_guess(item);
  if (*known) {
    forget_guess(guess);
  } else if (opt_askme && (item->item_flags & IF_BONUS_KNOWN) == 0 && guess == nullptr) {
    // Naming is a question, not an action: the turn it comes in keeps its time.
    const bool spent = took_time;
    name_or_mark_item(node, false);
    took_time = spent;
  }
}
