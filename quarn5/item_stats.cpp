// The fighting numbers new items are made with: weapons, armour classes and
// sticks.
#include <chance.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <world.h>

#include <cstdio>
#include <cstring>

// Columns: wielded damage, thrown damage, launcher, flags.
const WeaponKind weapon_table[kWeaponKinds] = {
    {"2x4", "1x3", -1, 0},                                  // mace
    {"3x4", "1x2", -1, 0},                                  // long sword
    {"1x1", "1x1", -1, 0},                                  // short bow
    {"1x1", "2x3", kWeaponShortBow, OF_MISSILE | OF_MANY},  // arrow
    {"1x6", "1x4", -1, OF_MISSILE},                         // dagger
    {"4x4", "1x2", -1, 0},                                  // two handed sword
    {"1x1", "1x3", -1, OF_MISSILE | OF_MANY},               // dart
    {"1x2", "2x4", -1, OF_MISSILE | OF_MANY},               // shuriken
    {"2x3", "1x6", -1, OF_MISSILE},                         // spear
};

// Indexed by armour kind. make_random_item copies an entry into a new suit, and describe_item
// later subtracts the suit's current value from the same entry to show its bonus, so changing an
// entry also changes the bonus shown for suits already made.
const int32_t armour_class_table[kArmourKinds] = {8, 7, 7, 6, 5, 4, 4, 3};

// Takes the field as an array reference, so sizeof gives 8: at most seven characters and the
// terminator are stored, and a longer dice text is cut.
static void copy_dice(char (&field)[8], const char *dice) {
  snprintf(field, sizeof field, "%s", dice);
}

void set_weapon_stats(EntityRec *item, int kind) {
  // A kind outside the table becomes a mace before it is used as an index, and that replacement is
  // also the kind stored in the item.
  if (kind < 0 || kind >= kWeaponKinds) kind = kWeaponMace;
  const WeaponKind &row = weapon_table[kind];
  item->o.item_class = ')';
  item->o.kind = kind;
  copy_dice(item->o.damage, row.damage);
  copy_dice(item->o.thrown_damage, row.thrown_damage);
  item->o.launcher = row.launcher;
  item->o.flags = row.flags;
  item->o.hit_bonus = 0;
  item->o.damage_bonus = 0;
  // Daggers lack OF_MANY, so they need a test of their own: they come 2 to 5 at a time, the
  // OF_MANY kinds 8 to 15. Each such batch takes a fresh group number, while single weapons get
  // group 0.
  if (kind == kWeaponDagger) {
    item->o.count = 2 + random_below(4);
    item->o.group = next_group++;
  } else if (has_flag(row.flags, OF_MANY)) {
    item->o.count = 8 + random_below(8);
    item->o.group = next_group++;
  } else {
    item->o.count = 1;
    item->o.group = 0;
  }
}

void prepare_new_stick(EntityRec *item) {
  // The caller must have set the kind already. The range and null tests come first so that strcmp
  // gets a real word.
  int kind = item->o.kind;
  bool staff = kind >= 0 && kind < kStickKinds && stick_types[kind] != nullptr &&
               strcmp(stick_types[kind], "staff") == 0;
  copy_dice(item->o.damage, staff ? "2x3" : "1x1");
  copy_dice(item->o.thrown_damage, "1x1");
  // For sticks the armour field holds the charges: 10 to 19 for kStickLight, 3 to 7 for the
  // others.
  item->o.armour = kind == kStickLight ? 10 + random_below(10) : 3 + random_below(5);
}

// Returns a static buffer that the next call overwrites. With 2 and -1 a weapon gives "+2,-1";
// another class gives just "+2".
const char *format_bonus_text(int first, int second, int item_class) {
  static char text[32];
  int n = snprintf(text, sizeof text, first < 0 ? "%d" : "+%d", first);
  if (item_class == ')' && n > 0 && static_cast<size_t>(n) < sizeof text)
    snprintf(text + n, sizeof text - n, second < 0 ? ",%d" : ",+%d", second);
  return text;
}
