// Items: lookups on the floor, random items, descriptions and the
// discoveries list.
#include <armour.h>
#include <chance.h>
#include <files.h>
#include <items.h>
#include <keys.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <sticks.h>
#include <text.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Draws random items, words an item for the player and lists what has been learned so far.
// make_random_item picks a class and then a kind, mostly from the running sums in item_kinds.cpp,
// which must be filled first. describe_item hands the item to a helper for its class or words it
// directly; the helpers add their pieces to one shared buffer. The discoveries list passes made-up
// items through the same wording. Several results are static buffers that the next call
// overwrites, so callers must use or copy them first.
constexpr int kPercent = 100;
constexpr int kFoodDroughtLevels = 3;
constexpr int kFruitChance = 10;
constexpr int16_t kUnreadValue = 11;  // the value of items whose value nothing reads
constexpr int kCursedWeaponChance = 10;
// Shares one draw with the cursed chance: 0 to 9 is cursed, 10 to 14 is better than usual, and 15
// to 99 is plain. The armour pair below works alike, with 0 to 19 and 20 to 27.
constexpr int kGoodWeaponChance = 15;
constexpr int kCursedArmourChance = 20;
constexpr int kGoodArmourChance = 28;
constexpr int kBonusRange = 3;
constexpr int kDescriptionSize = 256;
constexpr int kBonusTextSize = 32;

bool ring_has_bonus(int kind) {
  return kind == kRingOfProtection || kind == kRingOfAddStrength || kind == kRingOfDexterity ||
         kind == kRingOfIncreaseDamage;
}

// A description built piece by piece, cut where the buffer ends.
struct Description {
  char text[kDescriptionSize];
  // Where the next piece goes. Setting it back lets a helper overwrite wording it has already
  // added.
  int32_t length;
  void add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    platform::format_message(text, kDescriptionSize, &length, format, args);
    va_end(args);
  }
};

const char *weapon_name(int kind) { return kind <= kWeaponKinds ? weapon_names[kind] : "weapon"; }
const char *armour_name(int kind) { return kind < kArmourKinds ? armour_names[kind] : "armor"; }

const char *text_or_blank(const char *text) { return text != nullptr ? text : ""; }

// An identified kind shows its real name, otherwise the player's name for it, otherwise just the
// colour: "A potion of healing(blue)", "2 potions called x(blue)", "An amber potion".
void describe_potion(Description &d, const EntityRec &item) {
  int n = item.o.count;
  const KindKnowledge *k = knowledge_of(item);
  const char *colour = k != nullptr ? text_or_blank(k->disguise) : "";
  if (n == 1)
    d.add("A potion ");
  else
    d.add("%d potions ", n);
  if (k != nullptr && k->known) {
    d.add("of %s(%s)", potion_kind_table[item.o.kind].name, colour);
  } else if (k != nullptr && k->called != nullptr) {
    d.add("called %s(%s)", k->called, colour);
  } else {
    d.length = 0;
    if (n == 1)
      d.add("A%s %s potion", pick_vowel_suffix(colour), colour);
    else
      d.add("%d %s potions", n, colour);
  }
}

void describe_scroll(Description &d, const EntityRec &item) {
  int n = item.o.count;
  const KindKnowledge *k = knowledge_of(item);
  if (n == 1)
    d.add("A scroll ");
  else
    d.add("%d scrolls ", n);
  if (k != nullptr && k->known)
    d.add("of %s", scroll_kind_table[item.o.kind].name);
  else if (k != nullptr && k->called != nullptr)
    d.add("called %s", k->called);
  else
    d.add("titled '%s'", k != nullptr ? text_or_blank(k->disguise) : "");
}

void describe_food(Description &d, const EntityRec &item) {
  int n = item.o.count;
  if (item.o.kind == kFruitKind) {
    if (n == 1)
      d.add("A%s %s", pick_vowel_suffix(fruit_name), fruit_name);
    else
      d.add("%d %ss", n, fruit_name);
  } else if (n == 1) {
    d.add("Some food");
  } else {
    d.add("%d rations of food", n);
  }
}

void describe_weapon(Description &d, const EntityRec &item) {
  int n = item.o.count;
  const char *name = weapon_name(item.o.kind);
  if (n <= 1)
    d.add("A%s ", pick_vowel_suffix(name));
  else
    d.add("%d ", n);
  if (has_flag(item.o.flags, OF_KNOWN))
    d.add("%s %s", format_bonus_text(item.o.hit_bonus, item.o.damage_bonus, ')'), name);
  else
    d.add("%s", name);
  if (n > 1) d.add("s");
}

void describe_armour(Description &d, const EntityRec &item) {
  int kind = item.o.kind;
  if (!has_flag(item.o.flags, OF_KNOWN)) {
    d.add("%s", armour_name(kind));
    return;
  }
  // Lower armour values are better, so the bonus is the kind's base minus the value: base 5 with
  // value 4 shows +1. A kind beyond the table is measured against itself and shows +0.
  int base = kind < kArmourKinds ? armour_base_class[kind] : item.o.armour_value;
  d.add("%s %s [", format_bonus_text(base - item.o.armour_value, 0, ']'), armour_name(kind));
  if (!terse) d.add("armor class ");
  d.add("%d]", item.o.armour_value);
}

void describe_stick(Description &d, const EntityRec &item) {
  const KindKnowledge *k = knowledge_of(item);
  const char *type = k != nullptr ? text_or_blank(stick_type[item.o.kind]) : "";
  const char *material = k != nullptr ? text_or_blank(k->disguise) : "";
  d.add("A%s %s ", pick_vowel_suffix(type), type);
  if (k != nullptr && k->known) {
    char charges[kBonusTextSize] = "";
    // Knowing the kind is not enough for the charge count; this very stick must carry OF_KNOWN as
    // well. For sticks armour_value holds the charges.
    if (has_flag(item.o.flags, OF_KNOWN))
      snprintf(charges, sizeof charges, terse ? " [%d]" : " [%d charges]", item.o.armour_value);
    d.add("of %s%s(%s)", stick_kind_table[item.o.kind].name, charges, material);
  } else if (k != nullptr && k->called != nullptr) {
    d.add("called %s(%s)", k->called, material);
  } else {
    // Keeps the "A" and overwrites the rest, because the article now depends on the material: "A
    // staff " becomes "An ebony staff".
    d.length = 1;
    d.add("%s %s %s", pick_vowel_suffix(material), material, type);
  }
}

void describe_ring(Description &d, const EntityRec &item) {
  const KindKnowledge *k = knowledge_of(item);
  const char *stone = k != nullptr ? text_or_blank(k->disguise) : "";
  if (k != nullptr && k->known) {
    char bonus[kBonusTextSize + 1] = "";
    if (has_flag(item.o.flags, OF_KNOWN) && ring_has_bonus(item.o.kind))
      snprintf(bonus, sizeof bonus, " %s", format_bonus_text(item.o.armour_value, 0, '='));
    d.add("A%s ring of %s(%s)", bonus, ring_kind_table[item.o.kind].name, stone);
  } else if (k != nullptr && k->called != nullptr) {
    d.add("A ring called %s(%s)", k->called, stone);
  } else {
    d.add("A%s %s ring", pick_vowel_suffix(stone), stone);
  }
}

}  // namespace

bool is_scare_monster(const EntityRec &item) {
  return item.o.item_class == '?' && item.o.kind == kScrollOfScareMonster;
}

// Null means the class has no disguises or the kind is out of range. Callers index the kind tables
// with item.o.kind after a non-null result, so this check also guards those lookups.
KindKnowledge *knowledge_of(const EntityRec &item) {
  int kind = item.o.kind;
  switch (item.o.item_class) {
    case '!':
      return kind < kPotionKinds ? &potion_knowledge[kind] : nullptr;
    case '/':
      return kind < kStickKinds ? &stick_knowledge[kind] : nullptr;
    case '=':
      return kind < kRingKinds ? &ring_knowledge[kind] : nullptr;
    case '?':
      return kind < kScrollKinds ? &scroll_knowledge[kind] : nullptr;
    default:
      return nullptr;
  }
}

// Takes the first row whose running sum exceeds a draw of 0 to 99. With class sums 27 and 57, a
// draw of 26 gives row 0 and 27 gives row 1. Sums ending at 100 always yield a row; 0 is returned
// when none does.
int pick_one(const uint8_t *odds, int rows) {
  int draw = random_below(kPercent);
  for (int i = 0; i < rows; i++)
    if (odds[i] > draw) return i;
  return 0;
}

EntityRec *make_random_item() {
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  ObjectView &o = item->o;
  copy_bounded(o.damage, sizeof o.damage, "0d0");
  copy_bounded(o.thrown_damage, sizeof o.thrown_damage, "0d0");
  o.armour_value = kUnreadValue;
  o.count = 1;
  // After more than three levels without food the class is not drawn: row 2 is food.
  int item_class = levels_without_food > kFoodDroughtLevels ? 2 : pick_one(class_odds, kItemClasses);
  o.item_class = static_cast<uint8_t>(item_class_chars[item_class]);
  switch (o.item_class) {
    case '!':
      o.kind = static_cast<uint8_t>(pick_one(potion_odds, kPotionKinds));
      break;
    case '?':
      o.kind = static_cast<uint8_t>(pick_one(scroll_odds, kScrollKinds));
      if (o.kind == kScrollOfGenocide) {
        // One genocide scroll is left as drawn; once genocide_made is set, later ones turn into
        // identify.
        if (genocide_made)
          o.kind = kScrollOfIdentify;
        else
          genocide_made = 1;
      }
      break;
    case ':':
      levels_without_food = 0;
      o.kind = random_below(kFruitChance) == 0 ? kFruitKind : 0;
      break;
    case ')': {
      o.kind = static_cast<uint8_t>(random_below(kWeaponKinds));
      set_weapon_stats(item, o.kind);
      int r = random_below(kPercent);
      // Only the hit bonus moves, by 1 to 3 either way; the damage bonus stays as set_weapon_stats
      // left it.
      if (r < kCursedWeaponChance) {
        set_flag(o.flags, OF_CURSED);
        o.hit_bonus = static_cast<int8_t>(o.hit_bonus - (random_below(kBonusRange) + 1));
      } else if (r < kGoodWeaponChance) {
        o.hit_bonus = static_cast<int8_t>(o.hit_bonus + random_below(kBonusRange) + 1);
      }
      break;
    }
    case ']': {
      int r = random_below(kPercent);
      // Climbs to the first kind whose armour_odds entry exceeds the draw. Stopping at the last
      // kind keeps the index inside the table whatever the draw.
      int kind = 0;
      while (kind < kArmourKinds - 1 && armour_odds[kind] <= r) kind++;
      o.kind = static_cast<uint8_t>(kind);
      o.armour_value = static_cast<int16_t>(armour_base_class[kind]);
      r = random_below(kPercent);
      if (r < kCursedArmourChance) {
        set_flag(o.flags, OF_CURSED);
        // Adding makes armour worse, so a cursed piece gets 1 to 3 on top of its base, while a
        // good one below loses as much.
        o.armour_value = static_cast<int16_t>(o.armour_value + random_below(kBonusRange) + 1);
      } else if (r < kGoodArmourChance) {
        o.armour_value = static_cast<int16_t>(o.armour_value - (random_below(kBonusRange) + 1));
      }
      break;
    }
    case '=':
      o.kind = static_cast<uint8_t>(pick_one(ring_odds, kRingKinds));
      if (ring_has_bonus(o.kind)) {
        o.armour_value = static_cast<int16_t>(random_below(kBonusRange));
        // The draw is 0, 1 or 2, and 0 is turned into a cursed -1, so the three outcomes are -1,
        // +1 and +2.
        if (o.armour_value == 0) {
          o.armour_value = -1;
          set_flag(o.flags, OF_CURSED);
        }
      } else if (o.kind == kRingOfAggravation || o.kind == kRingOfTeleportation) {
        set_flag(o.flags, OF_CURSED);
      }
      break;
    case '/':
      o.kind = static_cast<uint8_t>(pick_one(stick_odds, kStickKinds));
      prepare_new_stick(item);
      break;
  }
  return item;
}

// Gives the "n" that turns "A" into "An". The empty word is tested first because strchr finds the
// terminator too and would otherwise report a vowel.
const char *pick_vowel_suffix(const char *word) {
  return word[0] != '\0' && strchr("aeiouAEIOU", word[0]) != nullptr ? "n" : "";
}

// The second number is used for weapons alone: 1 and 0 give "+1,+0" with ')' and "+1" with other
// classes. The result stays valid until the next call.
const char *format_bonus_text(int first, int second, int item_class) {
  static char text[kBonusTextSize];
  int used = snprintf(text, sizeof text, "%s%d", first >= 0 ? "+" : "", first);
  if (item_class == ')' && used > 0 && used < kBonusTextSize)
    snprintf(text + used, sizeof text - static_cast<size_t>(used), ",%s%d", second >= 0 ? "+" : "",
             second);
  return text;
}

const char *describe_item(const EntityRec &item, bool lower) {
  static Description d;
  d.length = 0;
  d.text[0] = '\0';
  switch (item.o.item_class) {
    case '!':
      describe_potion(d, item);
      break;
    case '?':
      describe_scroll(d, item);
      break;
    case ':':
      describe_food(d, item);
      break;
    case ')':
      describe_weapon(d, item);
      break;
    case ']':
      describe_armour(d, item);
      break;
    case ',':
      d.add("The Amulet of Zalvek");
      break;
    case '/':
      describe_stick(d, item);
      break;
    case '=':
      describe_ring(d, item);
      break;
    case '*':
      d.add("%d pieces of gold", item.o.armour_value);
      break;
    default:
      d.add("Something strange");
      break;
  }
  // Compares addresses, not contents, so the caller must pass the worn record itself; a copy of it
  // would lose this note.
  if (&item == current_armour) d.add(" (being worn)");
  if (&item == current_weapon) d.add(" (weapon in hand)");
  if (&item == current_rings[kLeftHand])
    d.add(" (on left hand)");
  else if (&item == current_rings[kRightHand])
    d.add(" (on right hand)");
  unsigned char first = static_cast<unsigned char>(d.text[0]);
  d.text[0] = static_cast<char>(lower ? tolower(first) : toupper(first));
  return d.text;
}

const int *shuffle_order(int count) {
  static int order[kMostKinds];
  if (count > kMostKinds) count = kMostKinds;
  for (int i = 0; i < count; i++) order[i] = i;
  // Swaps the last open place with a random one at or below it, then shrinks the range. With 14
  // kinds the first swap pairs index 13 with one from 0 to 13.
  for (int j = count; j >= 1; j--) {
    int other = random_below(j);
    int held = order[j - 1];
    order[j - 1] = order[other];
    order[other] = held;
  }
  return order;
}

const char *format_no_discoveries(int item_class) {
  static char text[kBonusTextSize * 2];
  const char *name = item_class == '!'   ? "potion"
                     : item_class == '/' ? "stick"
                     : item_class == '=' ? "ring"
                                         : "scroll";
  snprintf(text, sizeof text, "%s", terse ? "Nothing" : "Haven't discovered anything");
  if (item_class != '*') {
    size_t used = strlen(text);
    snprintf(text + used, sizeof text - used, " about any %ss", name);
  }
  return text;
}

void print_kind_discoveries(int item_class) {
  int count = item_class == '!'   ? kPotionKinds
              : item_class == '?' ? kScrollKinds
              : item_class == '=' ? kRingKinds
                                  : kStickKinds;
  const int *order = shuffle_order(count);
  // A made-up item run through describe_item for each kind. Its flags are clear, so no charges or
  // ring bonuses appear, and its count of 1 gives the singular.
  EntityRec pseudo{};
  pseudo.o.item_class = static_cast<uint8_t>(item_class);
  pseudo.o.count = 1;
  bool any = false;
  for (int i = 0; i < count; i++) {
    pseudo.o.kind = static_cast<uint8_t>(order[i]);
    const KindKnowledge *k = knowledge_of(pseudo);
    if (k == nullptr || (!k->known && k->called == nullptr)) continue;
    add_list_line("%s", describe_item(pseudo, false));
    any = true;
  }
  if (!any) add_list_line("%s", format_no_discoveries(item_class));
}

// Drops the player's name once the kind is identified, and otherwise asks for one if askme is on
// and none is set. `called` must be null or heap memory, because it is freed here.
void offer_kind_name(const KindKnowledge &knowledge, char *&called) {
  if (knowledge.known) {
    free(called);
    called = nullptr;
    return;
  }
  if (!askme || called != nullptr) return;
  show_message(terse ? "call it: " : "what do you want to call it? ");
  char typed[kNameSize] = "";
  if (edit_text_line(typed, sizeof typed, stdscr) == 1) return;
  called = strdup(typed);
}

void list_discoveries() {
  // Asks again until one of the four classes, * or escape is typed.
  for (;;) {
    if (!terse) append_message("for ");
    append_message("what type");
    if (!terse) append_message(" of object do you want a list");
    show_message("? (* for all)");
    int key = read_key_or_quit(stdscr);
    message_position = 0;
    switch (key) {
      case kEscape:
        show_message("");
        return;
      case '!':
      case '?':
      case '=':
      case '/':
        print_kind_discoveries(key);
        finish_list_window();
        return;
      // The four lists go into one window with a blank line between them, so finish_list_window is
      // called once at the end.
      case '*':
        print_kind_discoveries('!');
        add_list_line("%s", "");
        print_kind_discoveries('?');
        add_list_line("%s", "");
        print_kind_discoveries('=');
        add_list_line("%s", "");
        print_kind_discoveries('/');
        finish_list_window();
        return;
      default:
        if (terse)
          show_message("Not a type");
        else
          show_message("Please type one of %c%c%c%c (ESCAPE to quit)", '!', '?', '=', '/');
        break;
    }
  }
}
