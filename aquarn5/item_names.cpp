// Item names: builds the display text of an item by class and by what the
// player knows of its kind and of the item itself. Every piece is appended
// with a bound, and texts of the player (guesses, labels, the fruit) are
// arguments, never formats.
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <messages.h>
#include <misc_magic.h>
#include <options.h>
#include <platform/printable.h>
#include <rings.h>
#include <throwing.h>
#include <windows.h>
#include <wizard.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Columns kept free at the right of the screen: on 80 columns a name is cut to 76 characters.
constexpr int kNameMargin = 4;
// Ring slots 0 to 3 are on the left hand and the later ones on the right.
constexpr int kLeftHandSlots = 4;

// The text being built and its length.
struct NameText {
  char text[kItemNameSize];
  size_t length;
};

// The single buffer that all the helpers below append to. Each describe_item call overwrites it,
// so a caller needing two names at once must copy the first.
NameText name;

// Appends at the current end and keeps the text terminated; what does not fit is dropped. The
// format attribute lets the compiler check the arguments against the format.
__attribute__((format(printf, 1, 2))) void add(const char *format, ...) {
  if (name.length >= sizeof name.text - 1) return;
  va_list args;
  va_start(args, format);
  const int written =
      vsnprintf(name.text + name.length, sizeof name.text - name.length, format, args);
  va_end(args);
  if (written < 0) return;
  // vsnprintf returns the length the whole piece would have had, not what it stored. With 10 bytes
  // left, a 15-character piece stores 9 and returns 15, so the length is pulled back to the
  // terminator; otherwise the next call would write past the buffer.
  name.length += static_cast<size_t>(written);
  if (name.length > sizeof name.text - 1) name.length = sizeof name.text - 1;
}

const char *vowel_article(const char *look) {
  // The test for an empty look is needed because strchr finds the terminator when asked for a null
  // character and would answer "n". Only lower-case vowels count.
  return look != nullptr && look[0] != '\0' && strchr("aeiou", look[0]) != nullptr ? "n" : "";
}

const char *or_blank(const char *text) { return text != nullptr ? text : ""; }

bool shows_kind(const ItemRec *item) { return (item->item_flags & IF_KIND_KNOWN) != 0; }
bool bonus_known(const ItemRec *item) { return (item->item_flags & IF_BONUS_KNOWN) != 0; }

void name_potion(const ItemRec *item, int32_t kind) {
  const char *colour = kind >= 0 && kind < kPotionKinds ? or_blank(potion_colours[kind]) : "";
  const char *prefix = get_blessing_prefix(item->item_flags);
  const bool known = kind_is_known(kPotionClass, kind);
  const char *guess = kind >= 0 && kind < kPotionKinds ? potion_guess[kind] : nullptr;
  // With nothing known and no guess, only the colour is shown and the blessing word is left out.
  // Past this return, an item that is neither shown nor known must have a guess, so the last
  // branch below can print it without a null test.
  if (!shows_kind(item) && !known && guess == nullptr) {
    if (item->count == 1)
      add("A%s %s potion", vowel_article(colour), colour);
    else
      add("%d %s potions", item->count, colour);
    return;
  }
  if (item->count == 1)
    add("A %spotion ", prefix);
  else
    add("%d %spotions ", item->count, prefix);
  // The item's own flag comes first and drops the colour; a known kind keeps it. Two healing
  // potions of a known kind with a red colour and no blessing word read "2 potions of healing
  // (red)".
  if (shows_kind(item))
    add("of %s", item_kind_name(kPotionClass, kind));
  else if (known)
    add("of %s (%s)", item_kind_name(kPotionClass, kind), colour);
  else
    add("called %s (%s)", guess, colour);
}

void name_scroll(const ItemRec *item, int32_t kind) {
  const char *prefix = get_blessing_prefix(item->item_flags);
  if (item->count == 1)
    add("A %sscroll ", prefix);
  else
    add("%d %sscrolls ", item->count, prefix);
  // Guards both the guess and the title arrays against a kind outside the table.
  const bool in_table = kind >= 0 && kind < kScrollKinds;
  if (shows_kind(item) || kind_is_known(kScrollClass, kind))
    add("of %s", item_kind_name(kScrollClass, kind));
  else if (in_table && scroll_guess[kind] != nullptr)
    add("called %s", scroll_guess[kind]);
  else
    add("titled '%s'", in_table ? or_blank(scroll_titles[kind]) : "");
}

void name_food(const ItemRec *item) {
  if (item->kind_index == kFruit) {
    if (item->count == 1)
      add("A%s %s", vowel_article(fruit_name), fruit_name);
    else
      add("%d %ss", item->count, fruit_name);
  } else if (item->count == 1) {
    add("Some food");
  } else {
    add("%d rations of food", item->count);
  }
}

void name_weapon(const ItemRec *item) {
  // Zero also reads as "A", unlike potions and scrolls, where any count but 1 is printed as a
  // number.
  if (item->count <= 1)
    add("A ");
  else
    add("%d ", item->count);
  if (bonus_known(item)) add("%s ", format_bonus_text(item->hit_bonus, item->damage_bonus));
  add("%s", item_kind_name(kWeaponClass, item->kind_index));
  if (item->count > 1) add("s");
  // Compares addresses, so only the very record in hand is marked, not another of the same kind.
  if (item == wielded_weapon) add(" (weapon in hand)");
}

void name_armour(const ItemRec *item) {
  const int32_t kind = item->kind_index;
  // A lower armour value is better, so the bonus is base minus value: base 5 with value 3 shows 2.
  // The range test protects the table read.
  if (bonus_known(item) && kind >= 0 && kind < kArmourKinds)
    add("%s ", format_bonus_text(armour_kind_table[kind].base_ac - item->value, 0));
  add("%s", item_kind_name(kArmourClass, kind));
  if (item == worn_armour) add(" (being worn)");
}

void name_ring(const ItemRec *item, int32_t kind) {
  const char *stone = kind >= 0 && kind < kRingKinds ? or_blank(ring_stones[kind]) : "";
  const char *guess = kind >= 0 && kind < kRingKinds ? ring_guess[kind] : nullptr;
  if (shows_kind(item))
    add("A ring of %s", item_kind_name(kRingClass, kind));
  else if (kind_is_known(kRingClass, kind))
    add("A%s ring of %s (%s)", format_ring_bonus(item), item_kind_name(kRingClass, kind), stone);
  else if (guess != nullptr)
    add("A ring called %s (%s)", guess, stone);
  else
    add("A%s %s ring", vowel_article(stone), stone);
  // This runs whichever wording was chosen above, so a worn ring is marked even when unknown.
  for (int slot = 0; slot < kRingSlots; ++slot)
    if (worn_rings[slot] == item) add(slot < kLeftHandSlots ? " (on left hand)" : " (on right hand)");
}

void name_stick(const ItemRec *item, int32_t kind) {
  const bool in_table = kind >= 0 && kind < kStickKinds;
  const char *type = in_table ? or_blank(stick_types[kind]) : "stick";
  const char *material = in_table ? or_blank(stick_materials[kind]) : "";
  // The range test must come before the guess is read. It also ensures that the "called" branch
  // below has a guess to print.
  if (!shows_kind(item) && !kind_is_known(kStickClass, kind) &&
      (!in_table || stick_guess[kind] == nullptr)) {
    add("A %s %s", material, type);
  } else {
    add("A %s%s ", get_blessing_prefix(item->item_flags), type);
    if (shows_kind(item)) {
      add("of %s", item_kind_name(kStickClass, kind));
    } else if (kind_is_known(kStickClass, kind)) {
      add("of %s", item_kind_name(kStickClass, kind));
      // Charges appear only when the kind is known and this stick's bonus is too. Both formats
      // take the same single number.
      if (bonus_known(item)) add(opt_terse ? " [%d]" : " [%d charges]", item->value);
      add(" (%s)", material);
    } else {
      add("called %s (%s)", stick_guess[kind], material);
    }
  }
  if (item == wielded_weapon) add(" (weapon in hand)");
}

// How an unknown magic item looks, by kind.
const char *misc_look(int32_t kind) {
  // Indexed by kind. Several kinds share a look on purpose of play: kinds 5 and 6 are both "A
  // chime", so the look alone does not tell them apart.
  static constexpr const char *kLooks[kMiscMagicKinds] = {
      "A bottle",          "A bottle",         "A book",           "A pair of boots",
      "A pair of bracers", "A chime",          "A chime",          "A cloak",
      "A cloak",           "A set of drums",   "A pouch of dust",  "A pouch of dust",
      "A pair of gauntlets", "A pair of gauntlets", "An amulet",   "A jar",
      "A cloak",           "A pair of gauntlets", "A necklace",    "A necklace",
      "A pair of boots",   "A book",
  };
  return kind >= 0 && kind < kMiscMagicKinds ? kLooks[kind] : "A magical item";
}

void name_misc(const ItemRec *item, int32_t kind) {
  // Only the kind's known state counts here; the item's own IF_KIND_KNOWN flag is not consulted.
  if (kind_is_known(kMiscClass, kind)) {
    add("%s", describe_misc_item(item));
  } else {
    add("%s", misc_look(kind));
    if (kind >= 0 && kind < kMiscMagicKinds && misc_guess[kind] != nullptr)
      add(" called: %s", misc_guess[kind]);
  }
  for (const ItemRec *worn : worn_misc)
    if (worn == item) add(" (being worn)");
}

void name_relic(const ItemRec *item, int32_t kind) {
  const bool in_table = kind >= 0 && kind < kRelicKinds;
  if (!in_table) {
    add("A magical item");
    return;
  }
  // For relics the bonus flag decides between true name and look; there is no known table for
  // them.
  add("%s", bonus_known(item) ? relic_kind_table[kind].name : relic_looks[kind]);
  const bool held = relic_in_use[kind] != 0;
  switch (kind) {
    case kRelicCloak:
      // The cloak is marked only while no armour and no other cloak is worn, even if it is in use.
      if (held && worn_armour == nullptr && worn_misc[kCloakSlot] == nullptr)
        add(" (being worn)");
      break;
    case kRelicAnkh:
      if (held) add(" (in hand)");
      break;
    case kRelicAmulet:
      if (held && worn_misc[kAmuletSlot] == nullptr) add(" (in chest)");
      break;
    case kRelicMandolin:
    case kRelicHorn:
      break;
    default:
      if (item == wielded_weapon) add(" (weapon in hand)");
      break;
  }
}

}  // namespace

// Builds the name in fixed order: class wording, label, protection mark, first letter and full
// stop, then the cut to screen width. With lower set, "A mace" becomes "a mace" with no full stop.
// The result points into the shared buffer and lasts until the next call.
const char *describe_item(const ItemRec *item, bool lower) {
  name.length = 0;
  name.text[0] = '\0';
  const int32_t kind = item->kind_index;
  switch (item->class_char) {
    case kPotionClass:
      name_potion(item, kind);
      break;
    case kScrollClass:
      name_scroll(item, kind);
      break;
    case kFoodClass:
      name_food(item);
      break;
    case kWeaponClass:
      name_weapon(item);
      break;
    case kArmourClass:
      name_armour(item);
      break;
    case kRingClass:
      name_ring(item, kind);
      break;
    case kStickClass:
      name_stick(item, kind);
      break;
    case kMiscClass:
      name_misc(item, kind);
      break;
    case kRelicClass:
      name_relic(item, kind);
      break;
    case kGoldClass:
      add("%d Pieces of Gold", item->count);
      break;
    default: {
      if (wizard) show_message("Picked up something funny");
      const char ch = static_cast<char>(item->class_char);
      char shown[4];
      // The class character is unknown here and may be unprintable, so it is made printable before
      // it reaches the screen.
      platform::copy_printable_text(shown, sizeof shown, &ch, 1);
      add("Something bizarre %s", shown);
      break;
    }
  }
  // The label may fill its array with no terminator, so its length is bounded by the array size.
  if (item->label[0] != '\0')
    add(" <%.*s>", static_cast<int>(strnlen(item->label, sizeof item->label)), item->label);
  if ((item->item_flags & IF_PROTECTED) != 0) add(" [protected]");
  // The character functions need an unsigned value; a negative char would be undefined behaviour.
  unsigned char &first = reinterpret_cast<unsigned char &>(name.text[0]);
  if (lower) {
    if (isupper(first)) first = static_cast<unsigned char>(tolower(first));
  } else {
    if (islower(first)) first = static_cast<unsigned char>(toupper(first));
    add(".");
  }
  // COLS is zero before curses starts, hence the fallback. The cut comes last, so a long name
  // loses its full stop first, and a negative width leaves the text whole.
  const int width = (COLS > 0 ? COLS : screen_cols) - kNameMargin;
  if (width >= 0 && static_cast<size_t>(width) < name.length) name.text[width] = '\0';
  return name.text;
}
