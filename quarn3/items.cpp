// Making random items for the floor and for monsters, and the names items go
// by in messages and inventories.
#include <chance.h>
#include <files.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <records.h>
#include <sticks.h>
#include <weapon_kinds.h>
#include <weapons.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Each item starts in make_random_item, which takes a node with default fields, draws a class row
// and then lets the code of that class draw the kind and any bonus or curse. Those draws compare a
// number of 0..99 with running sums, so the odds arrays must be filled before the first item is
// made. Naming runs through describe_item, which empties one shared buffer, lets one describer per
// class append to it, then adds the notes on use and sets the first letter. What a describer shows
// depends on what is known of the kind and on the item's own IF_KNOWN flag.
constexpr int kFoodRow = 2;           // the class row a level starved of food makes
constexpr int kLevelsWithoutFood = 3;  // food is made once more levels than this lack it
constexpr int kFruitChance = 10;       // a draw of at most this makes the fruit
constexpr int32_t kNewItemValue = 11;
constexpr int kCurseChance = 10;       // weapons below this are cursed
constexpr int kBlessChance = 15;       // ... and below this better
constexpr int kArmourCurseChance = 20;
constexpr int kArmourBlessChance = 28;
constexpr int kBonusSpread = 3;        // bonuses change by 1 to 3
constexpr int kDescriptionSize = 256;  // a 79-character guess with its look and notes fits

char description[kDescriptionSize];
// Length of the text without its terminator, at most 255; it must be set back to 0 together with
// the buffer.
size_t description_length;

void add_text(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Appends to the description; the text is cut where the buffer ends.
void add_text(const char *format, ...) {
  if (description_length >= sizeof description - 1) return;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(description + description_length, sizeof description - description_length,
                    format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, so a cut text overshoots: 250
  // characters plus 20 give 270, which the next line brings back to 255.
  if (n > 0) description_length += static_cast<size_t>(n);
  if (description_length > sizeof description - 1) description_length = sizeof description - 1;
}

// "n" when `word` begins with a lower-case vowel, for "A" before it.
const char *article_n(const char *word) {
  // strchr also finds the terminator of its list, so an empty word needs its own test to get no
  // "n".
  return word != nullptr && strchr("aeiou", word[0]) != nullptr && word[0] != '\0' ? "n" : "";
}

bool ring_has_bonus(int kind) {
  return kind == kRingProtection || kind == kRingAddStrength || kind == kRingDexterity ||
         kind == kRingIncreaseDamage;
}

// Texts of one magic item: the known flag, the guess and the look.
KindNames names_of(const ItemRec *item) {
  // The fallbacks are static because the returned struct holds pointers to them.
  static bool never_known = false;
  static char *no_guess = nullptr;
  KindNames names{&never_known, &no_guess, "?"};
  // A failed lookup sets all three fields again, so callers can follow the pointers without a
  // test.
  if (!kind_names_of(item->cls, item->kind, &names)) names = {&never_known, &no_guess, "?"};
  return names;
}

void describe_potion(const ItemRec *item) {
  KindNames names = names_of(item);
  // A known kind wins over the player's guess, and both keep the colour in brackets; a kind with
  // neither shows the colour alone.
  if (*names.known || *names.guess != nullptr) {
    if (item->count == 1)
      add_text("A potion ");
    else
      add_text("%d potions ", item->count);
    if (*names.known)
      add_text("of %s(%s)", magic_kind_name(item->cls, item->kind), names.look);
    else
      add_text("called %s(%s)", *names.guess, names.look);
  } else if (item->count == 1) {
    add_text("A%s %s potion", article_n(names.look), names.look);
  } else {
    add_text("%d %s potions", item->count, names.look);
  }
}

void describe_scroll(const ItemRec *item) {
  KindNames names = names_of(item);
  if (item->count == 1)
    add_text("A scroll ");
  else
    add_text("%d scrolls ", item->count);
  // The title appears only while the kind is neither known nor named by the player.
  if (*names.known)
    add_text("of %s", magic_kind_name(item->cls, item->kind));
  else if (*names.guess != nullptr)
    add_text("called %s", *names.guess);
  else
    add_text("titled '%s'", names.look);
}

void describe_stick(const ItemRec *item) {
  KindNames names = names_of(item);
  const char *type = item->kind >= 0 && item->kind < kStickKinds && stick_type[item->kind]
                         ? stick_type[item->kind]
                         : "wand";
  if (*names.known) {
    add_text("A %s of %s", type, magic_kind_name(item->cls, item->kind));
    // Knowing the kind does not reveal the charges; that takes the flag of this one stick.
    if (item->flags & IF_KNOWN) add_text(terse ? " [%d]" : " [%d charges]", item->value);
    add_text("(%s)", names.look);
  } else if (*names.guess != nullptr) {
    add_text("A %s called %s(%s)", type, *names.guess, names.look);
  } else {
    add_text("A %s %s", names.look, type);
  }
}

void describe_ring(const ItemRec *item) {
  KindNames names = names_of(item);
  if (*names.known) {
    // The bonus brings its own leading space, so the same format gives "A +1 ring of" or, when
    // empty, "A ring of".
    char bonus[kDescriptionSize / 4] = "";
    if ((item->flags & IF_KNOWN) && ring_has_bonus(item->kind))
      snprintf(bonus, sizeof bonus, " %s", format_bonus_text(item->value, 0));
    add_text("A%s ring of %s(%s)", bonus, magic_kind_name(item->cls, item->kind), names.look);
  } else if (*names.guess != nullptr) {
    add_text("A ring called %s(%s)", *names.guess, names.look);
  } else {
    add_text("A%s %s ring", article_n(names.look), names.look);
  }
}

void describe_food(const ItemRec *item) {
  if (item->kind == kFoodFruit) {
    if (item->count == 1)
      add_text("A%s %s", article_n(fruit_name), fruit_name);
    else
      add_text("%d %ss", item->count, fruit_name);
  } else if (item->count == 1) {
    add_text("Some food");
  } else {
    add_text("%d rations of food", item->count);
  }
}

void describe_weapon(const ItemRec *item) {
  if (item->count < 2)
    add_text("A ");
  else
    add_text("%d ", item->count);
  if (item->flags & IF_KNOWN)
    add_text("%s %s", format_bonus_text(item->hit_bonus, item->dmg_bonus),
             weapon_kind_name(item->kind));
  else
    add_text("%s", weapon_kind_name(item->kind));
  // The plural goes on after the name, which both branches above write last.
  if (item->count > 1) add_text("s");
}

void describe_armour(const ItemRec *item) {
  bool in_table = item->kind >= 0 && item->kind < kArmourKinds;
  const char *name = in_table ? armour_kind_table[item->kind].name : "armor";
  if (item->flags & IF_KNOWN) {
    // A lower armour value is better, so the bonus is base minus value: base 7 and value 5 show
    // "+2". A kind outside the table shows "+0".
    int base = in_table ? armour_kind_table[item->kind].base : item->value;
    add_text("%s %s", format_bonus_text(base - item->value, 0), name);
  } else {
    add_text("%s", name);
  }
}

void make_weapon(ItemRec *item) {
  item->kind = random_below(kWeaponKinds);
  set_weapon_stats(item, item->kind);
  int k = random_below(100);
  // Of the draws 0..99, 0 to 9 curse the weapon and take 1 to 3 off its hit bonus, 10 to 14 add 1
  // to 3, and the rest leave the stats of the kind as they are.
  if (k < kCurseChance) {
    item->flags |= IF_CURSED;
    item->hit_bonus -= random_below(kBonusSpread) + 1;
  } else if (k < kBlessChance) {
    item->hit_bonus += random_below(kBonusSpread) + 1;
  }
}

void make_armour(ItemRec *item) {
  int k = random_below(100);
  int32_t sum = 0;
  // -1 means no row chosen yet and keeps the loop running.
  item->kind = -1;
  for (int i = 0; i < kArmourKinds && item->kind < 0; i++) {
    sum += armour_kind_table[i].chance;
    // With chances of 20 and 15, a draw of 19 takes row 0 and a draw of 20 takes row 1, since the
    // sum must exceed the draw.
    if (sum > k) item->kind = i;
  }
  if (item->kind < 0) {
    if (wizard_mode) show_message("Picked a bad armor %d", k);
    // Reached when the chances add up to no more than the draw; the kind must be a valid index for
    // the base lookup below.
    item->kind = 0;
  }
  item->value = armour_kind_table[item->kind].base;
  k = random_below(100);
  if (k < kArmourCurseChance) {
    item->flags |= IF_CURSED;
    // Adding to the value makes the armour worse, so a cursed piece later shows a negative bonus.
    item->value += random_below(kBonusSpread) + 1;
  } else if (k < kArmourBlessChance) {
    item->value -= random_below(kBonusSpread) + 1;
  }
}

void make_ring(ItemRec *item) {
  item->kind = pick_one(ring_kind_table, ring_odds, kRingKinds);
  if (ring_has_bonus(item->kind)) {
    // The draw gives 0, 1 or 2, and 0 turns into a cursed -1, so a bonus ring is never "+0".
    item->value = random_below(kBonusSpread);
    if (item->value == 0) {
      item->value = -1;
      item->flags |= IF_CURSED;
    }
  } else if (item->kind == kRingAggravateMonster || item->kind == kRingTeleportation) {
    item->flags |= IF_CURSED;
  }
}

}  // namespace

// The sums must not decrease from row to row. With 30, 60 and 100, a draw of 29 gives row 0 and a
// draw of 30 gives row 1. If no sum exceeds the draw, row 0 is returned, so the result can always
// index the table.
int pick_one(const ItemKind *table, const int32_t *odds, int rows) {
  int r = random_below(100);
  for (int i = 0; i < rows; i++)
    if (odds[i] > r) return i;
  if (wizard_mode) {
    show_message("bad pick_one: %d from %d items", r, rows);
    for (int i = 0; i < rows; i++) show_message("%s: %d%%", table[i].name, odds[i]);
  }
  return 0;
}

ListNode *new_item_node(int cls, int kind) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  auto *item = static_cast<ItemRec *>(node->data);
  item->cls = cls;
  item->kind = kind;
  item->count = 1;
  // The size of the literal counts its terminator, so four bytes are copied.
  memcpy(item->damage, "0d0", sizeof "0d0");
  memcpy(item->thrown, "0d0", sizeof "0d0");
  item->launcher = kNoLauncher;
  return node;
}

ListNode *make_random_item() {
  ListNode *node = new_item_node(0, 0);
  auto *item = static_cast<ItemRec *>(node->data);
  item->value = kNewItemValue;
  // Each new level raises no_food before its items are made, so the fourth level in a row without
  // food makes its first item food. The reset in the food case then lets later items draw
  // normally.
  int row = no_food > kLevelsWithoutFood
                ? kFoodRow
                : pick_one(item_class_table, item_class_odds, kItemClassRows);
  item->cls = item_class_chars[row];
  switch (item->cls) {
    case kPotion:
      item->kind = pick_one(potion_kind_table, potion_odds, kPotionKinds);
      break;
    case kScroll:
      item->kind = pick_one(scroll_kind_table, scroll_odds, kScrollKinds);
      break;
    case kFood:
      no_food = 0;
      // Draws 0 to 10 make the fruit, which is 11 in 100.
      item->kind = random_below(100) <= kFruitChance ? kFoodFruit : kFoodRation;
      break;
    case kWeapon:
      make_weapon(item);
      break;
    case kArmour:
      make_armour(item);
      break;
    case kRing:
      make_ring(item);
      break;
    // Every class character without a case above is made as a stick.
    default:
      item->kind = pick_one(stick_kind_table, stick_odds, kStickKinds);
      // Needs the kind to be set first, as it is given nothing but the item.
      prepare_new_stick(item);
      break;
  }
  return node;
}

const char *describe_item(const ItemRec *item, bool in_sentence) {
  description[0] = '\0';
  description_length = 0;
  switch (item->cls) {
    case kPotion:
      describe_potion(item);
      break;
    case kScroll:
      describe_scroll(item);
      break;
    case kStick:
      describe_stick(item);
      break;
    case kRing:
      describe_ring(item);
      break;
    case kFood:
      describe_food(item);
      break;
    case kWeapon:
      describe_weapon(item);
      break;
    case kArmour:
      describe_armour(item);
      break;
    case kAmulet:
      add_text("The Amulet of Zalvek");
      break;
    default:
      if (wizard_mode) show_message("Picked up something funny");
      add_text("Something bizarre %s", unctrl(static_cast<chtype>(item->cls & 0xff)));
      break;
  }
  // The notes compare addresses, so only the very record in use gets one; a copy of it would not.
  if (item == cur_armour) add_text(" (being worn)");
  if (item == cur_weapon) add_text(" (weapon in hand)");
  if (item == cur_ring[0])
    add_text(" (on left hand)");
  else if (item == cur_ring[1])
    add_text(" (on right hand)");
  if (in_sentence) {
    // The cast keeps a negative char out of tolower, which is undefined for it. Digits and signs
    // pass unchanged.
    description[0] = static_cast<char>(tolower(static_cast<unsigned char>(description[0])));
  } else {
    description[0] = static_cast<char>(toupper(static_cast<unsigned char>(description[0])));
    add_text(".");
  }
  return description;
}

// The "+" is written for zero and above, while a minus comes from the number itself: 1 and 0 give
// "+1", 1 and -2 give "+1,-2", 0 and 1 give "+0,+1".
const char *format_bonus_text(int first, int second) {
  static char text[32];
  if (second == 0)
    snprintf(text, sizeof text, "%s%d", first < 0 ? "" : "+", first);
  else
    snprintf(text, sizeof text, "%s%d,%s%d", first < 0 ? "" : "+", first, second < 0 ? "" : "+",
             second);
  return text;
}
