// Items: making random ones, their names and the list of discoveries.
#include <chance.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <items.h>
#include <keys.h>
#include <kinds.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <world.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Makes random items and turns item records into readable text, for single items and for the list
// of discoveries. A new item gets its class and then its kind from running-sum tables, followed by
// a chance of a curse or a bonus. Descriptions are built in one shared buffer, so a returned text
// lasts only until the next description is made. The discoveries list reuses the same path by
// describing a blank record for each kind that is known or named. This flag governs the notes
// about worn and wielded items that describe_item appends.
bool show_in_use_note = true;

namespace {

constexpr size_t kDescriptionSize = 1024;
char description[kDescriptionSize];

// Appends to a fixed text buffer; what does not fit is cut, and the text is
// always terminated.
struct TextBuilder {
  // After construction length stays below size, so text + length is the terminator and the place
  // where the next piece starts. The size must be at least 1.
  char *text;
  size_t size;
  size_t length = 0;

  // Starts an empty text, or with `keep` goes on after the text already there.
  TextBuilder(char *buffer, size_t buffer_size, bool keep = false)
      : text(buffer), size(buffer_size) {
    // The search for the old end stops at size - 1, so the terminator written next stays inside
    // the buffer even when the old text has none.
    if (keep) length = strnlen(text, size - 1);
    text[length] = '\0';
  }

  void add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    if (length + 1 >= size) return;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text + length, size - length, format, args);
    va_end(args);
    // A formatting error leaves the length as it was, so the next piece overwrites whatever this
    // one wrote.
    if (n < 0) return;
    length += static_cast<size_t>(n);
    // vsnprintf returns the length the whole piece would have had, not what was stored. With size
    // 1024, length 1020 and a 10-character piece the sum is 1030, which is pulled back to 1023,
    // the terminator's place.
    if (length >= size) length = size - 1;
  }
};

// Writes into the caller's buffer and returns it, so the result lives as long as that buffer. Zero
// comes out as "+0".
const char *signed_number(int value, char (&buffer)[16]) {
  snprintf(buffer, sizeof buffer, value < 0 ? "%d" : "+%d", value);
  return buffer;
}

const char *text_or_blank(const char *text) { return text != nullptr ? text : ""; }

}  // namespace

// Needs probabilities that are already running sums. With sums 30, 70 and 100, a roll of 29 gives
// row 0, 30 to 69 give row 1 and 70 to 99 give row 2. Should no sum exceed the roll, row 0 is the
// answer.
int pick_one(const ItemKind *table, int rows) {
  int roll = random_below(100);
  for (int i = 0; i < rows; i++)
    if (table[i].probability > roll) return i;
  return 0;
}

EntityRec *make_random_item() {
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  ObjectView &o = item->o;
  o.hit_bonus = 0;
  o.damage_bonus = 0;
  // These defaults stand for every class that does not set its own numbers; weapons and sticks
  // replace the dice texts below.
  snprintf(o.damage, sizeof o.damage, "0x0");
  snprintf(o.thrown_damage, sizeof o.thrown_damage, "0x0");
  o.armour = 11;
  o.flags = 0;
  o.count = 1;
  o.group = 0;

  // build_level raises levels_without_food before it places items, so once the count passes 3 the
  // next item made is food whatever the class odds say.
  int class_index = levels_without_food > 3 ? 2 : pick_one(class_kinds, kClassKinds);
  switch (class_index) {
    case 0:
      o.item_class = '!';
      o.kind = pick_one(potion_kinds, kPotionKinds);
      break;
    case 1:
      o.item_class = '?';
      o.kind = pick_one(scroll_kinds, kScrollKinds);
      break;
    case 2:
      o.item_class = ':';
      // Any food made restarts the count, whether it was forced or came from an ordinary roll.
      levels_without_food = 0;
      o.kind = random_below(10) == 0 ? kFoodFruit : kFoodRation;
      break;
    case 3: {
      // This must come before the curse and bonus steps, because it resets the flags and both
      // bonuses.
      set_weapon_stats(item, pick_one(weapon_kinds, kWeaponKinds));
      int roll = random_below(100);
      // Of 100 rolls, 0 to 9 give a cursed weapon with -1 to -3 to hit, 10 to 14 give +1 to +3,
      // and the rest leave it plain. The damage bonus stays 0.
      if (roll < 10) {
        set_flag(o.flags, OF_CURSED);
        o.hit_bonus -= 1 + random_below(3);
      } else if (roll < 15) {
        o.hit_bonus += 1 + random_below(3);
      }
      break;
    }
    case 4: {
      o.item_class = ']';
      o.kind = pick_one(armour_kinds, kArmourKinds);
      o.armour = armour_class_table[o.kind];
      int roll = random_below(100);
      // Lower is better here, so a curse adds and a good suit subtracts. From a base of 8, rolls 0
      // to 19 give a cursed 9 to 11, rolls 20 to 27 give 5 to 7, and the rest keep 8.
      if (roll < 20) {
        set_flag(o.flags, OF_CURSED);
        o.armour += 1 + random_below(3);
      } else if (roll < 28) {
        o.armour -= 1 + random_below(3);
      }
      break;
    }
    case 5:
      o.item_class = '=';
      o.kind = pick_one(ring_kinds, kRingKinds);
      // Rings with a bonus keep it in the armour field. A draw of 0 turns into a cursed -1, so the
      // bonus is -1, 1 or 2 and never 0. Two other kinds are cursed without a bonus.
      if (ring_has_bonus(o.kind)) {
        o.armour = random_below(3);
        if (o.armour == 0) {
          o.armour = -1;
          set_flag(o.flags, OF_CURSED);
        }
      } else if (o.kind == kRingAggravateMonster || o.kind == kRingTeleportation) {
        set_flag(o.flags, OF_CURSED);
      }
      break;
    default:
      o.item_class = '/';
      o.kind = pick_one(stick_kinds, kStickKinds);
      // The kind has to be stored first, since the dice texts and the charges both depend on it.
      prepare_new_stick(item);
      break;
  }
  return item;
}

// Null and empty words both give "". The cast to unsigned char is needed because tolower is
// undefined for negative char values other than EOF.
const char *pick_vowel_suffix(const char *word) {
  if (word == nullptr) return "";
  switch (tolower(static_cast<unsigned char>(word[0]))) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return "n";
    default:
      return "";
  }
}

// Fills the shared description buffer and returns it. The suffix appears only when the kind is
// known or named; otherwise the look alone describes the item, as in "A blue potion" or "3 blue
// potions" for the look "blue".
char *format_kind_name(const EntityRec *item, const char *type, const char *appearance,
                       const ItemKind *kind, const char *suffix) {
  TextBuilder out(description, sizeof description);
  const char *look = text_or_blank(appearance);
  const char *more = text_or_blank(suffix);
  int count = item->o.count;
  if (kind != nullptr && (kind->known || kind->called != nullptr)) {
    if (count == 1)
      out.add("A %s ", type);
    else
      out.add("%d %ss ", count, type);
    // The real name wins over the player's own. With a suffix the parts run together, as in "A
    // ring of NAME [+1](LOOK)".
    if (kind->known)
      out.add("of %s%s(%s)", text_or_blank(kind->name), more, look);
    else
      out.add("called %s%s(%s)", kind->called, more, look);
  } else if (count == 1) {
    out.add("A%s %s %s", pick_vowel_suffix(look), look, type);
  } else {
    out.add("%d %s %ss", count, look, type);
  }
  return description;
}

// The kind name of a weapon or armour row, or a plain word for a kind the
// tables do not hold (only a damaged saved game has one).
static const char *table_name(const ItemKind *table, int rows, int kind, const char *fallback) {
  if (kind < 0 || kind >= rows || table[kind].name == nullptr) return fallback;
  return table[kind].name;
}

// Each class branch writes the shared buffer from its start, then the steps after the switch add
// the in-use notes and set the case of the first letter. The caller must use or copy the text
// before describing another item.
char *describe_item(const EntityRec *item, bool lower) {
  const ObjectView &o = item->o;
  const ItemKind *kind = find_item_kind(item);
  const char *look = kind_appearance(item);
  char number[16];
  switch (o.item_class) {
    case '!':
      format_kind_name(item, "potion", look, kind, "");
      break;
    case '=': {
      char suffix[32] = "";
      // Two separate facts matter here: OF_KNOWN on this ring reveals its bonus, while the kind's
      // known field reveals its name.
      if (has_flag(o.flags, OF_KNOWN) && ring_has_bonus(o.kind))
        snprintf(suffix, sizeof suffix, " [%s]", signed_number(o.armour, number));
      format_kind_name(item, "ring", look, kind, suffix);
      break;
    }
    case '/': {
      char suffix[32] = "";
      if (has_flag(o.flags, OF_KNOWN))
        snprintf(suffix, sizeof suffix, terse ? " [%d]" : " [%d charges]", o.armour);
      // The kind indexes stick_types only when a kind row was found; otherwise, or when the entry
      // is null, the word is "wand".
      const char *type = kind != nullptr ? stick_types[o.kind] : nullptr;
      format_kind_name(item, type != nullptr ? type : "wand", look, kind, suffix);
      break;
    }
    case '?': {
      TextBuilder out(description, sizeof description);
      if (o.count == 1)
        out.add("A scroll ");
      else
        out.add("%d scrolls ", o.count);
      if (kind != nullptr && kind->known)
        out.add("of %s", kind->name);
      else if (kind != nullptr && kind->called != nullptr)
        out.add("called %s", kind->called);
      else
        out.add("titled '%s'", text_or_blank(look));
      break;
    }
    case ':': {
      TextBuilder out(description, sizeof description);
      if (o.kind == kFoodFruit) {
        if (o.count == 1)
          out.add("A%s %s", pick_vowel_suffix(fruit), fruit);
        else
          out.add("%d %ss", o.count, fruit);
      } else if (o.count == 1) {
        out.add("Some food");
      } else {
        out.add("%d rations of food", o.count);
      }
      break;
    }
    case ')': {
      TextBuilder out(description, sizeof description);
      const char *name = table_name(weapon_kinds, kWeaponRows, o.kind, "weapon");
      if (o.count == 1)
        out.add("A%s ", pick_vowel_suffix(name));
      else
        out.add("%d ", o.count);
      if (has_flag(o.flags, OF_KNOWN))
        out.add("%s %s", format_bonus_text(o.hit_bonus, o.damage_bonus, ')'), name);
      else
        out.add("%s", name);
      if (o.count > 1) out.add("s");
      if (o.label != nullptr) out.add(" called %s", o.label);
      break;
    }
    case ']': {
      TextBuilder out(description, sizeof description);
      const char *name = table_name(armour_kinds, kArmourKinds, o.kind, "armor");
      if (has_flag(o.flags, OF_KNOWN)) {
        // Lower armour values are better, so both figures are subtracted to make higher read as
        // better. A suit with base 8 and a current value of 6 shows "+2 NAME [protection 4]". A
        // kind outside the table counts from 10.
        int base = o.kind >= 0 && o.kind < kArmourKinds ? armour_class_table[o.kind] : 10;
        out.add("%s %s [", signed_number(base - o.armour, number), name);
        if (!terse) out.add("protection ");
        out.add("%d]", 10 - o.armour);
      } else {
        out.add("%s", name);
      }
      if (o.label != nullptr) out.add(" called %s", o.label);
      break;
    }
    case '*': {
      TextBuilder out(description, sizeof description);
      out.add("%d Gold pieces", o.armour);
      break;
    }
    case ',': {
      TextBuilder out(description, sizeof description);
      out.add("The Amulet of Zalvek");
      break;
    }
    default: {
      TextBuilder out(description, sizeof description);
      out.add("Something bizarre");
      break;
    }
  }
  if (show_in_use_note) {
    // Goes on after the text the switch left in the buffer. The tests compare addresses, so an
    // identical item that is not the one in use gets no note.
    TextBuilder out(description, sizeof description, true);
    if (item == cur_armor) out.add(" (being worn)");
    if (item == cur_weapon) out.add(" (weapon in hand)");
    if (item == cur_ring[0]) out.add(" (on left hand)");
    if (item == cur_ring[1]) out.add(" (on right hand)");
  }
  description[kDescriptionSize - 1] = '\0';
  unsigned char first = static_cast<unsigned char>(description[0]);
  // A text that begins with a digit or a sign, such as "3 scrolls", passes through unchanged.
  description[0] = static_cast<char>(lower ? tolower(first) : toupper(first));
  return description;
}

const char *name_item_class(int item_class) {
  switch (item_class) {
    case '!':
      return "potion";
    case '?':
      return "scroll";
    case ':':
      return "food";
    case '=':
      return "ring";
    case '/':
      return "wand or staff";
    case ')':
      return "weapon";
    case ']':
      return "suit of armor";
    case -2:
      return "ring, wand or staff";
    default:
      return nullptr;
  }
}

// Starts from 0..n-1 and swaps each place, from the last down, with one at or below it. Swaps keep
// the result a permutation, so each index turns up exactly once. With n 3, drawing j = 0 for i = 2
// turns 0 1 2 into 2 1 0, and place 2 is then settled.
void shuffle_order(int *order, int n) {
  for (int i = 0; i < n; i++) order[i] = i;
  for (int i = n - 1; i >= 0; i--) {
    int j = random_below(i + 1);
    int keep = order[i];
    order[i] = order[j];
    order[j] = keep;
  }
}

// The text is static and changes with the next call. A class without a word here leaves out the
// "about any" part.
const char *format_no_discoveries(int item_class) {
  static char text[80];
  const char *word = nullptr;
  switch (item_class) {
    case '!':
      word = "potion";
      break;
    case '/':
      word = "stick";
      break;
    case '=':
      word = "ring";
      break;
    case '?':
      word = "scroll";
      break;
  }
  TextBuilder out(text, sizeof text);
  out.add("%s", terse ? "Nothing" : "Haven't discovered anything");
  if (word != nullptr) out.add(" about any %ss", word);
  return text;
}

void print_kind_discoveries(int item_class) {
  ItemKind *table;
  int rows;
  switch (item_class) {
    case '!':
      table = potion_kinds;
      rows = kPotionKinds;
      break;
    case '?':
      table = scroll_kinds;
      rows = kScrollKinds;
      break;
    case '=':
      table = ring_kinds;
      rows = kRingKinds;
      break;
    case '/':
      table = stick_kinds;
      rows = kStickKinds;
      break;
    default:
      return;
  }
  // shuffle_order writes one entry per row, so kScrollKinds must be no smaller than any of the row
  // counts chosen above; a larger table would need a larger array.
  int order[kScrollKinds];
  shuffle_order(order, rows);
  int listed = 0;
  for (int i = 0; i < rows; i++) {
    int k = order[i];
    if (!table[k].known && table[k].called == nullptr) continue;
    // A zeroed record has no flags and no label, so describe_item shows the kind's name without a
    // bonus or charges, and the count of 1 gives the singular form.
    EntityRec plain;
    memset(&plain, 0, sizeof plain);
    plain.o.item_class = item_class;
    plain.o.kind = k;
    plain.o.count = 1;
    add_list_line(describe_item(&plain, 0));
    listed++;
  }
  if (listed == 0) add_list_line(format_no_discoveries(item_class));
}

// The pieces of the question gather in the message buffer until show_message displays them. The
// loop ends on escape or after a list; other keys ask again.
void list_discoveries() {
  for (;;) {
    if (!terse) append_message("for ");
    append_message("what type");
    if (!terse) append_message(" of object do you want a list");
    show_message("? (* for all)");
    // An interrupt comes back as escape once the quit prompt returns, so it closes the list too.
    int key = read_key_or_quit();
    // With the position at 0 the next message is shown at once instead of first waiting at
    // "--More--".
    message_pos = 0;
    switch (key) {
      case kEscape:
        clear_message();
        return;
      case '!':
      case '/':
      case '=':
      case '?':
        print_kind_discoveries(key);
        finish_list_window();
        return;
      // Each class prints its own lines, or its own line saying nothing is known, with an empty
      // line between classes.
      case '*':
        print_kind_discoveries('!');
        add_list_line("");
        print_kind_discoveries('?');
        add_list_line("");
        print_kind_discoveries('=');
        add_list_line("");
        print_kind_discoveries('/');
        finish_list_window();
        return;
      default:
        // This leaves message_pos above 0, so the repeated question waits at "--More--" and the
        // player can read the complaint first.
        if (terse)
          show_message("Not a type");
        else
          show_message("Please type one of %c%c%c%c (ESCAPE to quit)", '!', '?', '=', '/');
        break;
    }
  }
}

// The string has ten characters at indexes 0 to 9, so its terminator is never drawn. The set
// includes '%', which build_level uses for the stairs. A new glyph must keep the amulet last and
// needs both limits raised.
int pick_random_object_glyph() {
  static const char glyphs[] = "!?=/:)]%*,";
  // The amulet (the last glyph) is among them from the amulet's level on.
  return glyphs[random_below(depth >= kAmuletLevel ? 10 : 9)];
}
