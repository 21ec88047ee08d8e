// Item creation: the weighted kind pick, random items of a category and items
// of a chosen kind, with their curses, blessings and bonuses, and the food
// counters that keep every few levels supplied with food.
#include <chance.h>
#include <item_creation.h>
#include <lists.h>
#include <messages.h>
#include <rooms.h>
#include <sticks.h>
#include <throwing.h>
#include <wizard.h>

#include <cstdio>
#include <iterator>

// Builds item nodes, not yet linked into a list, either at random or to order. make_random_item
// starts from a blank item, draws two percent rolls, settles the category and then the kind, and
// marks rings and miscellaneous magic cursed or blessed before working out their value, because
// the value helpers read those flags. Food made there resets levels_without_food and adds to
// food_this_level, and pick_category reads both on later calls. make_item_of_kind takes its
// bonuses from the caller and leaves the food counters alone. The running chance totals must be
// filled before any random pick.
int32_t levels_without_food;
// Counts portions rather than items: a food item with a count of 3 adds 3.
int32_t food_this_level;

namespace {

// The counter must exceed this, so food is forced once it reaches 4.
constexpr int32_t kLevelsBeforeFood = 3;  // more levels than this force food
// Checked before an item is made, so at 2 units a batch of three can still take the level to 5.
constexpr int32_t kFoodPerLevel = 2;      // more units than this stop random food
// A curse chance of 100 is above every roll from 0 to 99, and pick_kind uses it to recognise kinds
// to avoid.
constexpr int32_t kAlwaysCursed = 100;
constexpr int32_t kGainAbilityPotion = 1;
constexpr int32_t kAbilities = 6;
// Tested before the good chance. With bad items allowed, 20% of weapons are cursed, half of the
// remaining 80% are better, and 40% stay plain.
constexpr int32_t kBadWeaponChance = 20;
constexpr int32_t kGoodWeaponChance = 50;
constexpr int32_t kBadArmourChance = 20;
constexpr int32_t kGoodArmourChance = 35;
constexpr int32_t kSlowDigestionRing = 10;
constexpr int32_t kCloakOfYavel = 1;
constexpr int32_t kGoldValue = 11;
constexpr int32_t kWeaponValue = 10;

// The potion kinds an alchemy jug may hold.
constexpr int32_t kJugPotions[] = {9, 0, 2, 3, 4, 5, 7, 8, 11, 13, 12};

// Miscellaneous magic kinds whose value is set at creation.
enum MiscKind : int32_t {
  // These numbers are compared with kind_index, so they must stay in step with the rows of
  // misc_magic_kind_table.
  kAlchemyJug = 0,
  kBracersOfDefense = 4,
  kChimeOfOpening = 5,
  kChimeOfHunger = 6,
  kCloakOfDisplacement = 7,
  kCloakOfProtection = 8,
  kDrumsOfPanic = 9,
  kDustOfDisappearance = 10,
  kDustOfChoking = 11,
  kDravelsOintment = 15,
  kBookOfSkills = 21,
};

// The cast checks nothing, so the node must carry an ItemRec.
ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// A fresh item: one of it, no damage, no bonuses.
ListNode *new_item_node() {
  // Only the count and the dice are set here. Later code ors bits into item_flags without setting
  // it first, so the data must come cleared from new_list_node.
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = record(node);
  item->count = 1;
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "0d0");
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "0d0");
  return node;
}

// A kind of the table; kinds that are always cursed only when bad items may be made.
int32_t pick_kind(const ItemKind *table, const int32_t *totals, int32_t rows, bool allow_bad) {
  // Redrawing keeps the relative odds of the kinds that remain. The loop ends only if some kind
  // with a real chance is not always cursed. A ring that is merely likely to be cursed, such as
  // delusion at 75, is still accepted.
  int32_t kind = pick_one(table, totals, rows);
  while (!allow_bad && table[kind].curse == kAlwaysCursed) kind = pick_one(table, totals, rows);
  return kind;
}

// Cursed when `e` is below the kind's curse chance, else blessed when `d` is
// below its bless chance.
void bless_or_curse(ItemRec *item, const ItemKind &kind, int32_t d, int32_t e) {
  // The curse is tested first and the two flags exclude each other. For healing (27, 27), e = 10
  // curses whatever d is, while e = 30 with d = 10 blesses.
  if (e < kind.curse)
    item->item_flags |= IF_CURSED;
  else if (d < kind.bless)
    item->item_flags |= IF_BLESSED;
}

bool is_cursed(const ItemRec *item) { return (item->item_flags & IF_CURSED) != 0; }
bool is_blessed(const ItemRec *item) { return (item->item_flags & IF_BLESSED) != 0; }

// Rings whose bonus is a number: protection, strength, dexterity, damage,
// intelligence and wisdom.
bool ring_has_plain_bonus(int32_t kind) {
  switch (kind) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 13:
    case 14:
      return true;
    default:
      return false;
  }
}

// Needs the curse and bless flags already set. A plain bonus is 1 or 2, turned into -1 or -2 by a
// curse and raised to 2 or 3 by a blessing.
int32_t ring_value(const ItemRec *ring) {
  if (ring_has_plain_bonus(ring->kind_index)) {
    int32_t bonus = next_random() % 2 + 1;
    if (is_cursed(ring)) bonus = -bonus;
    if (is_blessed(ring)) bonus += 1;
    return bonus;
  }
  if (ring->kind_index == kSlowDigestionRing) {
    if (is_cursed(ring)) return -1;
    return is_blessed(ring) ? 2 : 1;
  }
  return 0;
}

// What a new miscellaneous item's value holds: contents, charges or bonus.
int32_t misc_magic_value(const ItemRec *item) {
  switch (item->kind_index) {
    case kAlchemyJug:
      return pick_jug_potion();
    case kBracersOfDefense:
      return is_cursed(item) ? -(next_random() % 3 + 1) : next_random() % 8 + 1;
    case kChimeOfOpening:
      // Gives 20, 25, 30, 35 or 40.
      return (next_random() % 5 + 4) * 5;
    case kChimeOfHunger:
    case kDrumsOfPanic:
    case kDustOfDisappearance:
    case kDustOfChoking:
    case kDravelsOintment:
      // Gives 6, 9 or 12.
      return (next_random() % 3 + 2) * 3;
    case kCloakOfDisplacement:
      return 2;
    case kCloakOfProtection:
      return is_cursed(item) ? -(next_random() % 3 + 1) : next_random() % 5 + 1;
    case kBookOfSkills:
      return next_random() % 9;
    default:
      return 0;
  }
}

// The class of a random item: food when it is overdue, never more than the
// level's share of food except at a trading post.
int32_t pick_category() {
  int32_t category = pick_one(item_class_table, item_class_chances, kItemClasses);
  // This only replaces the first pick; the loop below can still throw the food out when the level
  // already has more than its share.
  if (levels_without_food > kLevelsBeforeFood) category = kFoodCategory;
  if (level_type != LEVEL_TRADING_POST)
    while (food_this_level > kFoodPerLevel && category == kFoodCategory)
      category = pick_one(item_class_table, item_class_chances, kItemClasses);
  return category;
}

void make_random_weapon(ItemRec *item, int32_t d, int32_t e) {
  item->class_char = WEAPON;
  // Each weapon kind is equally likely, as weapons have no chance column.
  item->kind_index = next_random() % kWeaponKinds;
  // Comes before the bonus rolls, which adjust the fields in place instead of assigning them.
  set_weapon_stats(item, item->kind_index);
  if (e < kBadWeaponChance) {
    item->item_flags |= IF_CURSED;
    item->hit_bonus -= next_random() % 2 + 1;
    item->damage_bonus -= next_random() % 2 + 1;
  } else if (d < kGoodWeaponChance) {
    item->hit_bonus += next_random() % 5 + 1;
    item->damage_bonus += next_random() % 5 + 1;
  }
}

// The kind comes from the same roll that may make the armour better, so only
// the lightest kinds are ever born better.
void make_random_armour(ItemRec *item, int32_t d, int32_t e) {
  item->class_char = ARMOUR;
  // The chance column is read as a running percentage: the first row whose chance is above d wins.
  // Stopping at the last row keeps the index in range even if no chance exceeds d.
  int32_t kind = 0;
  while (kind < kArmourKinds - 1 && armour_kind_table[kind].chance <= d) kind++;
  item->kind_index = kind;
  item->value = armour_kind_table[kind].base_ac;
  item->weight = armour_kind_table[kind].weight;
  if (e < kBadArmourChance) {
    item->item_flags |= IF_CURSED;
    // Lower armour values are better, so a curse adds 1 to 3 and a good roll subtracts as much.
    item->value += next_random() % 3 + 1;
  } else if (d < kGoodArmourChance) {
    item->value -= next_random() % 3 + 1;
  }
}

}  // namespace

int32_t pick_jug_potion() {
  // The bound comes from the list itself, so adding or removing a potion needs no other change
  // here.
  return kJugPotions[random_below(static_cast<int32_t>(std::size(kJugPotions)))];
}

int32_t armour_kind_base_ac(int32_t kind) {
  return kind >= 0 && kind < kArmourKinds ? armour_kind_table[kind].base_ac : 10;
}

int32_t weapon_kind_speed(int32_t kind) {
  return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].speed : 1;
}

int32_t pick_one(const ItemKind *table, const int32_t *totals, int32_t rows) {
  // The first total above r wins. With potion totals 50, 210, 260 and so on, r = 120 passes row 0
  // and picks row 1. A row with no chance repeats the total before it and is never picked. When no
  // total exceeds r, row 0 is returned.
  const int32_t r = next_random() % 1000;
  for (int32_t i = 0; i < rows; i++)
    if (r < totals[i]) return i;
  if (wizard) {
    show_message("bad pick_one: %d from %d items", r, rows);
    for (int32_t i = 0; i < rows; i++) show_message("%s: %d%%", table[i].name, totals[i]);
  }
  return 0;
}

ListNode *make_random_item(int32_t category, bool allow_bad) {
  ListNode *node = new_item_node();
  ItemRec *item = record(node);
  const int32_t d = next_random() % 100;
  // Without bad items e is 100, which is below no curse chance, so the later tests need no
  // separate check of allow_bad.
  const int32_t e = allow_bad ? next_random() % 100 : 100;
  // A category named by the caller skips pick_category and so the food limits, though food made
  // that way is still counted.
  if (category == kAnyCategory) category = pick_category();
  switch (category) {
    case kPotionCategory: {
      item->class_char = POTION;
      item->kind_index = pick_kind(potion_kind_table, potion_chances, kPotionKinds, allow_bad);
      item->weight = item_class_table[kPotionCategory].worth;
      bless_or_curse(item, potion_kind_table[item->kind_index], d, e);
      if (item->kind_index == kGainAbilityPotion) item->value = next_random() % kAbilities;
      break;
    }
    case kScrollCategory:
      item->class_char = SCROLL;
      item->kind_index = pick_kind(scroll_kind_table, scroll_chances, kScrollKinds, allow_bad);
      item->weight = item_class_table[kScrollCategory].worth;
      bless_or_curse(item, scroll_kind_table[item->kind_index], d, e);
      break;
    case kFoodCategory: {
      item->class_char = FOOD;
      levels_without_food = 0;
      item->weight = item_class_table[kFoodCategory].worth;
      // Gives three portions in 4% of cases, two in 7% and one in the rest.
      const int32_t r = next_random() % 100;
      if (r < 4)
        item->count += 2;
      else if (r < 11)
        item->count += 1;
      food_this_level += item->count;
      item->kind_index = pick_one(food_kind_table, food_chances, kFoodKinds);
      break;
    }
    case kWeaponCategory:
      make_random_weapon(item, d, e);
      break;
    case kArmourCategory:
      make_random_armour(item, d, e);
      break;
    case kRingCategory:
      item->class_char = RING;
      item->kind_index = pick_kind(ring_kind_table, ring_chances, kRingKinds, allow_bad);
      item->weight = item_class_table[kRingCategory].worth;
      bless_or_curse(item, ring_kind_table[item->kind_index], d, e);
      item->value = ring_value(item);
      break;
    case kStickCategory:
      item->class_char = STICK;
      item->kind_index = pick_kind(stick_kind_table, stick_chances, kStickKinds, allow_bad);
      prepare_new_stick(item);
      bless_or_curse(item, stick_kind_table[item->kind_index], d, e);
      break;
    case kMiscMagicCategory:
      item->class_char = MISC_MAGIC;
      item->kind_index =
          pick_kind(misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds, allow_bad);
      item->weight = item_class_table[kMiscMagicCategory].worth;
      bless_or_curse(item, misc_magic_kind_table[item->kind_index], d, e);
      item->value = misc_magic_value(item);
      break;
    default:
      if (wizard) show_message("Picked a bad kind of object");
      await_key_press(' ');
      break;
  }
  return node;
}

ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b) {
  ListNode *node = new_item_node();
  ItemRec *item = record(node);
  item->class_char = class_char;
  item->kind_index = kind;
  switch (class_char) {
    case WEAPON:
      set_weapon_stats(item, kind);
      item->hit_bonus = a;
      item->damage_bonus = b;
      item->value = kWeaponValue;
      // A positive bonus is tested first, so a weapon with +1 to hit and -1 damage counts as
      // blessed.
      if (a > 0 || b > 0)
        item->item_flags |= IF_BLESSED;
      else if (a < 0 || b < 0)
        item->item_flags |= IF_CURSED;
      break;
    case ARMOUR:
      // Subtracting turns a positive enchantment into a better, lower value: a base of 7 with a =
      // 2 gives 5.
      item->value = armour_kind_base_ac(kind) - a;
      if (a > 0) item->item_flags |= IF_BLESSED;
      if (a < 0) item->item_flags |= IF_CURSED;
      break;
    case RING:
      item->value = a;
      if (ring_has_plain_bonus(kind) || kind == kSlowDigestionRing) {
        // A bonus of exactly 1 stays unmarked; blessing starts at 2. Other ring kinds take the
        // value but no flag.
        if (a > 1) item->item_flags |= IF_BLESSED;
        if (a < 0) item->item_flags |= IF_CURSED;
      }
      break;
    case STICK:
      prepare_new_stick(item);
      // Assigned after prepare_new_stick, so the caller's charges are the ones that stand.
      item->value = a;
      break;
    case MISC_MAGIC:
      item->value = a;
      break;
    case GOLD:
      // The range grows with depth: at depth 1 it is 2 to 61 pieces.
      item->count = random_below(depth * 10 + 50) + 2;
      item->value = kGoldValue;
      break;
    case RELIC:
      // Relics take their weight from the last row of the class table, so that row must remain
      // theirs.
      item->weight = item_class_table[kItemClasses - 1].worth;
      if (kind == kCloakOfYavel) item->value = 1;
      break;
    default:
      break;
  }
  return node;
}
