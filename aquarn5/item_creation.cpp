// Item records: the weighted pick from a kind table, the two item
// constructors, the kind tables' lookups, the class and weapon words and
// identification.
#include <chance.h>
#include <curses.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <pack.h>
#include <sticks.h>
#include <throwing.h>
#include <windows.h>
#include <wizard.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds item records and answers questions about kinds by class character and kind number.
// make_random_item draws the class, the kind and the blessing, while make_item_of_kind takes the
// kind and up to two bonuses from its caller; both start from new_item and hand back a list node
// that the caller must place or free. The lookups go through item_kind_row, whose bounds check
// also guards the tables of known kinds and guesses. identify_pack_item ties these together by
// marking kinds as known and dropping the player's guesses.
constexpr int32_t kPerMille = 1000;
constexpr int32_t kLevelsBeforeFood = 3;
constexpr int32_t kMostFoodPerLevel = 2;
constexpr int32_t kFruitChance = 10;  // rand() % 100 at most this: the fruit
constexpr int32_t kCursedWeaponChance = 20;
constexpr int32_t kBonusWeaponChance = 50;
constexpr int32_t kCursedArmourChance = 20;
constexpr int32_t kBetterArmourChance = 35;
constexpr int32_t kWeaponValue = 10;  // value of a weapon made of a kind
constexpr int32_t kGoldValue = 11;    // value of gold made of a kind
constexpr int32_t kRelicWeight = 10;
// Lies outside the potion kinds, since a filled jug stores its potion's kind number in value.
constexpr int32_t kEmptyJug = -1;

// Ring kinds whose value is a bonus.
constexpr int32_t kBonusRings[] = {0, 1, 7, 8, 13, 14};
// Magic kinds by the rules of their values.
constexpr int32_t kBracers = 4;
constexpr int32_t kChimeOfOpening = 5;
constexpr int32_t kChimeOfHunger = 6;
constexpr int32_t kCloakOfDisplacement = 7;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kDrumsOfPanic = 9;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;
constexpr int32_t kOintment = 15;
constexpr int32_t kBookOfSkills = 21;
constexpr int32_t kSkillClasses = 4;
// What an alchemy jug made at random holds, by rand() % 7: phasing, clear
// thought, see invisible, healing, monster and magic detection, haste self.
constexpr int32_t kJugKinds[] = {9, 0, 2, 3, 4, 5, 7};

static ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Sets the fields that both constructors share. The callers add flags with |= to what
// new_list_node delivers, so the record must arrive zeroed.
static ListNode *new_item(int32_t class_char, int32_t kind) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = record(node);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  snprintf(item->hit_dice, sizeof item->hit_dice, "0d0");
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "0d0");
  return node;
}

int32_t pick_one(const ItemKind *table, const int32_t *sums, int32_t count) {
  // The sums are running totals per thousand and r is 0 to 999. With sums 100, 350 and 1000, a
  // draw of 99 picks index 0 and a draw of 100 picks index 1. A kind with no share repeats the sum
  // before it and is never chosen.
  const int32_t r = next_random() % kPerMille;
  for (int32_t i = 0; i < count; ++i)
    if (sums[i] > r) return i;
  // Reached when the last sum does not exceed r. Kind 0 is then returned, with a report in wizard
  // mode.
  if (wizard) {
    show_message("bad pick_one: %d from %d items", r, count);
    for (int32_t i = 0; i < count; ++i) show_message("%s: %d%%", table[i].name, sums[i]);
  }
  return 0;
}

static bool is_bonus_ring(int32_t kind) {
  for (int32_t k : kBonusRings)
    if (k == kind) return true;
  return false;
}

// Curses or blesses the item by its kind's chances and the two rolls.
static void bless_by_kind(ItemRec *item, const ItemKind &row, int32_t bless_roll,
                          int32_t curse_roll) {
  // The curse is tested first, so when both rolls succeed the item is cursed and does not also get
  // the blessed flag.
  if (curse_roll < row.curse)
    item->item_flags |= IF_CURSED;
  else if (bless_roll < row.bless)
    item->item_flags |= IF_BLESSED;
}

static bool is_cursed(const ItemRec *item) { return (item->item_flags & IF_CURSED) != 0; }
static bool is_blessed(const ItemRec *item) { return (item->item_flags & IF_BLESSED) != 0; }

static int32_t random_item_class() {
  int32_t item_class = pick_one(item_class_table, item_class_chances, kItemClasses);
  // More than three levels without food override the pick. The draw above has still been made, so
  // the random sequence advances either way.
  if (levels_without_food > kLevelsBeforeFood) item_class = kClassFood;
  // This limit comes second and therefore also undoes the forced food: with three portions already
  // made on the level, the class is drawn again until it is something else.
  if (level_type != kLevelTradingPost)
    while (item_class == kClassFood && food_this_level > kMostFoodPerLevel)
      item_class = pick_one(item_class_table, item_class_chances, kItemClasses);
  return item_class;
}

static void make_food(ItemRec *item) {
  // Starting the count afresh ends the forcing in random_item_class.
  levels_without_food = 0;
  item->class_char = kFoodClass;
  item->weight = item_class_table[kClassFood].worth;
  const int32_t roll = next_random() % 100;
  // Rolls 0 to 3 make three portions, 4 to 10 make two and the rest one.
  if (roll < 4)
    item->count += 2;
  else if (roll <= 10)
    item->count += 1;
  // Portions are counted, not items, so one lucky batch of three passes the limit of two by
  // itself. The count must be final before it is added.
  food_this_level += item->count;
  // Equality passes, so fruit comes up in 11 draws out of 100.
  item->kind_index = next_random() % 100 <= kFruitChance ? kFruit : kRation;
}

static void make_weapon(ItemRec *item, int32_t bless_roll, int32_t curse_roll) {
  item->class_char = kWeaponClass;
  // The kind's figures go in first because the bonuses below are added to them.
  set_weapon_stats(item, next_random() % kWeaponKinds);
  // Twenty in a hundred are cursed and lose 1 or 2 on both bonuses. Half of the others gain 1 to 5
  // on each, about 40 in a hundred overall, but without the blessed flag that make_item_of_kind
  // would set.
  if (curse_roll < kCursedWeaponChance) {
    item->item_flags |= IF_CURSED;
    item->hit_bonus -= 1 + next_random() % 2;
    item->damage_bonus -= 1 + next_random() % 2;
  } else if (bless_roll < kBonusWeaponChance) {
    item->hit_bonus += 1 + next_random() % 5;
    item->damage_bonus += 1 + next_random() % 5;
  }
}

static void make_armour(ItemRec *item, int32_t bless_roll) {
  item->class_char = kArmourClass;
  // The blessing roll selects the kind here, so a separate roll below decides about the curse.
  item->kind_index = pick_armour_kind(bless_roll);
  const ArmourKind &row = armour_kind_table[item->kind_index];
  item->value = row.base_ac;
  item->weight = row.weight;
  const int32_t roll = next_random() % 100;
  // Lower values protect better. From a base of 5, rolls 0 to 19 give a cursed 6 to 8, rolls 20 to
  // 34 give 2 to 4, and higher rolls leave 5.
  if (roll < kCursedArmourChance) {
    item->item_flags |= IF_CURSED;
    item->value += 1 + next_random() % 3;
  } else if (roll < kBetterArmourChance) {
    item->value -= 1 + next_random() % 3;
  }
}

static void make_ring(ItemRec *item, int32_t bless_roll, int32_t curse_roll) {
  item->class_char = kRingClass;
  item->kind_index = pick_one(ring_kind_table, ring_chances, kRingKinds);
  item->weight = item_class_table[kClassRing].worth;
  // Has to run before the value is set, since the sign and the extra point depend on the flags.
  bless_by_kind(item, ring_kind_table[item->kind_index], bless_roll, curse_roll);
  if (is_bonus_ring(item->kind_index)) {
    // A plain ring gets 1 or 2, a cursed one -1 or -2 and a blessed one 2 or 3.
    item->value = 1 + next_random() % 2;
    if (is_cursed(item)) item->value = -item->value;
    if (is_blessed(item)) item->value++;
  } else if (item->kind_index == kRingSlowDigestion) {
    item->value = is_cursed(item) ? -1 : is_blessed(item) ? 2 : 1;
  }
}

// Reads the cursed flag, so the item must have been through bless_by_kind first. Kinds without a
// rule get 0.
static int32_t misc_value(const ItemRec *item) {
  switch (item->kind_index) {
    case kMiscAlchemyJug:
      // The value is a potion kind, which identify_pack_item later uses to make that potion known.
      return kJugKinds[next_random() % (sizeof kJugKinds / sizeof kJugKinds[0])];
    case kBracers:
      return is_cursed(item) ? -(1 + next_random() % 3) : 1 + next_random() % 8;
    case kCloakOfProtection:
      return is_cursed(item) ? -(1 + next_random() % 3) : 1 + next_random() % 5;
    case kCloakOfDisplacement:
      return 2;
    case kChimeOfOpening:
    case kChimeOfHunger:
    case kDrumsOfPanic:
    case kDustOfDisappearance:
    case kDustOfChoking:
    case kOintment:
      // Gives 6, 9 or 12.
      return 3 * (2 + next_random() % 3);
    case kBookOfSkills:
      // The value is a number from 0 to 3, one for each skill class.
      return next_random() % kSkillClasses;
    default:
      return 0;
  }
}

ListNode *make_random_item(int32_t item_class) {
  ListNode *node = new_item(0, 0);
  ItemRec *item = record(node);
  // Both rolls are drawn before the class is known, so they are used up even for food, which
  // ignores them.
  const int32_t bless_roll = next_random() % 100;
  const int32_t curse_roll = next_random() % 100;
  if (item_class == kAnyItemClass) item_class = random_item_class();
  switch (item_class) {
    case kClassPotion:
      item->class_char = kPotionClass;
      item->kind_index = pick_one(potion_kind_table, potion_chances, kPotionKinds);
      item->weight = item_class_table[kClassPotion].worth;
      bless_by_kind(item, potion_kind_table[item->kind_index], bless_roll, curse_roll);
      break;
    case kClassScroll:
      item->class_char = kScrollClass;
      item->kind_index = pick_one(scroll_kind_table, scroll_chances, kScrollKinds);
      item->weight = item_class_table[kClassScroll].worth;
      bless_by_kind(item, scroll_kind_table[item->kind_index], bless_roll, curse_roll);
      break;
    case kClassFood:
      make_food(item);
      break;
    case kClassWeapon:
      make_weapon(item, bless_roll, curse_roll);
      break;
    case kClassArmour:
      make_armour(item, bless_roll);
      break;
    case kClassRing:
      make_ring(item, bless_roll, curse_roll);
      break;
    case kClassStick:
      item->class_char = kStickClass;
      item->kind_index = pick_one(stick_kind_table, stick_chances, kStickKinds);
      // Runs once the kind is set, because the stick is prepared from its record.
      prepare_new_stick(item);
      bless_by_kind(item, stick_kind_table[item->kind_index], bless_roll, curse_roll);
      break;
    case kClassMiscMagic:
      item->class_char = kMiscClass;
      item->kind_index = pick_one(misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds);
      item->weight = item_class_table[kClassMiscMagic].worth;
      bless_by_kind(item, misc_magic_kind_table[item->kind_index], bless_roll, curse_roll);
      item->value = misc_value(item);
      break;
    default:
      // An unknown class still returns a node, with class character 0 and the defaults of
      // new_item. The message appears in wizard mode only.
      if (wizard) {
        show_message("Picked a bad kind of object");
        await_key_press(view_window, ' ');
      }
      break;
  }
  return node;
}

// What a and b mean depends on the class: the hit and damage bonus of a weapon, the improvement of
// an armour in a, and the stored value of a ring, a stick or a magic item in a. The other classes
// ignore both.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b) {
  ListNode *node = new_item(class_char, kind);
  ItemRec *item = record(node);
  switch (class_char) {
    case kWeaponClass:
      set_weapon_stats(item, kind);
      item->hit_bonus = a;
      item->damage_bonus = b;
      item->value = kWeaponValue;
      // One positive bonus is enough, so -1 to hit with +2 damage counts as blessed.
      if (a > 0 || b > 0)
        item->item_flags |= IF_BLESSED;
      else if (a < 0 || b < 0)
        item->item_flags |= IF_CURSED;
      break;
    case kGoldClass:
      item->value = kGoldValue;
      // At depth 1 the divisor is 60, which gives 2 to 61 pieces; every further level adds 10 to
      // the upper end.
      item->count = 2 + next_random() % (10 * (depth + 5));
      break;
    case kRelicClass:
      item->weight = kRelicWeight;
      break;
    case kStickClass:
      prepare_new_stick(item);
      // Comes after prepare_new_stick so that the caller's value replaces whatever was set there.
      item->value = a;
      break;
    case kMiscClass:
      item->value = a;
      break;
    case kRingClass:
      item->value = a;
      // A value of 1 is the ordinary case and sets no flag. Other ring kinds keep their value
      // without being blessed or cursed by it.
      if (is_bonus_ring(kind) || kind == kRingSlowDigestion) {
        if (a > 1)
          item->item_flags |= IF_BLESSED;
        else if (a < 0)
          item->item_flags |= IF_CURSED;
      }
      break;
    case kArmourClass:
      // The bonus is subtracted because lower is better: base 5 with a = 2 gives 3. A kind outside
      // the table keeps the value it had, but the flags below are still set.
      if (kind >= 0 && kind < kArmourKinds) item->value = armour_kind_table[kind].base_ac - a;
      if (a > 0)
        item->item_flags |= IF_BLESSED;
      else if (a < 0)
        item->item_flags |= IF_CURSED;
      break;
    // Potions, scrolls and food keep the defaults of new_item, so a caller that needs a weight
    // sets it, as create_character does for the ration.
    default:
      break;
  }
  return node;
}

const ItemKind *item_kind_row(int32_t class_char, int32_t kind) {
  const ItemKind *table = nullptr;
  int32_t count = 0;
  switch (class_char) {
    case kPotionClass:
      table = potion_kind_table, count = kPotionKinds;
      break;
    case kScrollClass:
      table = scroll_kind_table, count = kScrollKinds;
      break;
    case kRingClass:
      table = ring_kind_table, count = kRingKinds;
      break;
    case kStickClass:
      table = stick_kind_table, count = kStickKinds;
      break;
    case kMiscClass:
      table = misc_magic_kind_table, count = kMiscMagicKinds;
      break;
    case kRelicClass:
      table = relic_kind_table, count = kRelicKinds;
      break;
    default:
      // Weapons and armour end here too, since their tables have row types of their own; callers
      // that cover them test those classes first.
      return nullptr;
  }
  return kind >= 0 && kind < count ? &table[kind] : nullptr;
}

int32_t pick_kind_of_class(int32_t class_char) {
  switch (class_char) {
    case kPotionClass:
      return pick_one(potion_kind_table, potion_chances, kPotionKinds);
    case kScrollClass:
      return pick_one(scroll_kind_table, scroll_chances, kScrollKinds);
    case kRingClass:
      return pick_one(ring_kind_table, ring_chances, kRingKinds);
    case kStickClass:
      return pick_one(stick_kind_table, stick_chances, kStickKinds);
    case kMiscClass:
      return pick_one(misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds);
    // A class without a table here yields kind 0, which looks just like a real pick of kind 0.
    default:
      return 0;
  }
}

int32_t pick_armour_kind(int32_t roll) {
  // The chances are running totals in per cent. A roll equal to a chance goes on to the next kind,
  // and a roll past them all takes the last one.
  for (int32_t kind = 0; kind < kArmourKinds; ++kind)
    if (armour_kind_table[kind].chance > roll) return kind;
  return kArmourKinds - 1;
}

const char *item_kind_name(int32_t class_char, int32_t kind) {
  if (class_char == kWeaponClass)
    return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].name : "weapon";
  if (class_char == kArmourClass)
    return kind >= 0 && kind < kArmourKinds ? armour_kind_table[kind].name : "armor";
  // Weapons and armour are settled above, because item_kind_row would return null for them and
  // their names would be lost.
  const ItemKind *row = item_kind_row(class_char, kind);
  return row != nullptr ? row->name : "thing";
}

int32_t item_kind_worth(int32_t class_char, int32_t kind) {
  if (class_char == kWeaponClass)
    return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].worth : 0;
  if (class_char == kArmourClass)
    return kind >= 0 && kind < kArmourKinds ? armour_kind_table[kind].worth : 0;
  const ItemKind *row = item_kind_row(class_char, kind);
  return row != nullptr ? row->worth : 0;
}

int32_t item_kind_bless_chance(int32_t class_char, int32_t kind) {
  const ItemKind *row = item_kind_row(class_char, kind);
  // Weapons and armour have no row here and so yield 0.
  return row != nullptr ? row->bless : 0;
}

bool weapon_made_in_bunches(int32_t kind) {
  return kind >= 0 && kind < kWeaponKinds && (weapon_kind_table[kind].flags & IF_BUNCHES) != 0;
}

const char *get_weapon_word(const ItemRec *item) {
  if (item->class_char == kWeaponClass && item->kind_index >= 0 &&
      item->kind_index < kWeaponKinds)
    return weapon_kind_table[item->kind_index].name;
  // A weapon whose kind is out of range also ends here and gets the general word; only relics go
  // on to the names below.
  if (item->class_char != kRelicClass) return "weapon";
  switch (item->kind_index) {
    case kRelicDaggers:
      return "daggers";
    case kRelicStaff:
      return "staff";
    case kRelicWand:
      return "wand";
    case kRelicRod:
      return "rod";
    case kRelicMorningStar:
      return "morning star";
    case kRelicFlail:
      return "flail";
    default:
      return "weapon";
  }
}

const char *get_item_category_word(const ItemRec *item) {
  static char word[32];
  // strchr finds the terminator when asked for 0, hence the separate test for 0 before the offset
  // is used. The order of kClassChars must match item_class_table, as the position in one indexes
  // the other.
  const char *found = strchr(kClassChars, item->class_char);
  const char *name = item->class_char != 0 && found != nullptr
                         ? item_class_table[found - kClassChars].name
                         : "unknown";
  // The buffer is shared by all calls, so a result must be used or copied before the next one.
  snprintf(word, sizeof word, "%s", name);
  return word;
}

bool kind_is_known(int32_t class_char, int32_t kind) {
  // This is the bounds check for the arrays below. Relics pass it, but have no table of known
  // kinds and so count as unknown.
  if (item_kind_row(class_char, kind) == nullptr) return false;
  switch (class_char) {
    case kPotionClass:
      return potion_known[kind];
    case kScrollClass:
      return scroll_known[kind];
    case kRingClass:
      return ring_known[kind];
    case kStickClass:
      return stick_known[kind];
    case kMiscClass:
      return misc_known[kind];
    default:
      return false;
  }
}

char **kind_guess_slot(int32_t class_char, int32_t kind) {
  // Also keeps the index in range. The address returned points into the table itself, so a caller
  // can replace the guess; the text must come from malloc, because learn_kind releases it with
  // free.
  if (item_kind_row(class_char, kind) == nullptr) return nullptr;
  switch (class_char) {
    case kPotionClass:
      return &potion_guess[kind];
    case kScrollClass:
      return &scroll_guess[kind];
    case kRingClass:
      return &ring_guess[kind];
    case kStickClass:
      return &stick_guess[kind];
    case kMiscClass:
      return &misc_guess[kind];
    default:
      return nullptr;
  }
}

// Makes the kind known for the rest of the game and forgets the guess.
static void learn_kind(int32_t class_char, int32_t kind) {
  char **guess = kind_guess_slot(class_char, kind);
  // A null slot means a bad kind or a class without guesses, such as weapons. That is why the
  // default case below can only be a magic item.
  if (guess == nullptr) return;
  switch (class_char) {
    case kPotionClass:
      potion_known[kind] = true;
      break;
    case kScrollClass:
      scroll_known[kind] = true;
      break;
    case kRingClass:
      ring_known[kind] = true;
      break;
    case kStickClass:
      stick_known[kind] = true;
      break;
    default:
      misc_known[kind] = true;
      break;
  }
  if (*guess != nullptr) {
    free(*guess);
    // Kept in step with the free above, so that the count of live allocations stays right.
    alloc_count--;
    *guess = nullptr;
  }
}

void identify_pack_item(ListNode *node) {
  const bool asked = node == nullptr;
  if (asked) node = choose_pack_item(hero.pack, "identify", kCategoryIdentify);
  // Choosing nothing leaves the game's knowledge unchanged.
  if (node == nullptr) return;
  ItemRec *item = record(node);
  // A jug is learned in two steps: the first time its own kind becomes known, and once that is so,
  // identifying a jug reveals the potion kind in its value. An empty jug then teaches nothing.
  if (item->class_char == kMiscClass && item->kind_index == kMiscAlchemyJug &&
      misc_known[kMiscAlchemyJug]) {
    if (item->value != kEmptyJug) learn_kind(kPotionClass, item->value);
  } else {
    learn_kind(item->class_char, item->kind_index);
  }
  // Set for weapons and armour as well, for which learn_kind does nothing.
  item->item_flags |= IF_BONUS_KNOWN;
  // Described after the kind and the bonus are marked as known, so the text can reflect both. A
  // caller that passes its own node gets no message.
  if (asked) show_message("%s", describe_item(item, false));
}
