// The fixed item-kind tables and the state kept beside them.
#include <item_kinds.h>
#include <records.h>

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind potion_kind_table[kPotionKinds] = {
    {"clear thought", 50, 180, 27, 10},       {"gain ability", 160, 210, 15, 15},
    {"see invisible", 50, 150, 25, 15},       {"healing", 160, 130, 27, 27},
    {"monster detection", 60, 120, 0, 0},     {"magic detection", 60, 105, 0, 0},
    {"raise level", 10, 450, 11, 10},         {"haste self", 90, 180, 30, 5},
    {"restore abilities", 140, 140, 0, 10},   {"phasing", 50, 210, 21, 20},
    {"invisibility", 50, 230, 0, 15},         {"flying", 40, 130, 0, 20},
    {"food detection", 10, 150, 0, 0},        {"skill", 10, 200, 20, 10},
    {"fire resistance", 10, 250, 0, 10},      {"cold resistance", 10, 250, 0, 10},
    {"lightning protection", 10, 250, 0, 10}, {"poison", 30, 205, 0, 0},
};
// The array size is fixed, so a forgotten row would leave a null name at the end, and this stops
// the build. It does not check the order or the chances. The chances add up to 1000, which lets
// pick_one place every roll from 0 to 999. Item creation names potions by row number, such as 1
// for gain ability and the jug's list, so rows must not be moved on their own.
static_assert(potion_kind_table[kPotionKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind scroll_kind_table[kScrollKinds] = {
    {"monster confusion", 50, 125, 0, 0},
    {"magic mapping", 50, 150, 0, 0},
    {"light", 70, 100, 21, 15},
    {"hold monster", 30, 200, 33, 20},
    {"sleep", 20, 150, 20, 0},
    {"enchantment", 170, 200, 9, 9},
    {"identify", 200, 100, 0, 25},
    {"scare monster", 40, 250, 27, 21},
    {"gold detection", 30, 110, 0, 0},
    {"teleportation", 60, 165, 10, 20},
    {"create monster", 30, 75, 0, 0},
    {"remove curse", 70, 120, 9, 15},
    {"petrification", 10, 185, 0, 0},
    {"genocide", 10, 300, 0, 0},
    {"cure disease", 80, 160, 0, 0},
    {"acquirement", 10, 700, 0, 0},
    {"protection", 30, 190, 20, 0},
    {"trap finding", 10, 180, 0, 0},
    {"runes", 10, 50, 0, 0},
    {"charm monster", 20, 275, 0, 15},
};
// The chances add up to 1000 here too. No scroll has a curse chance of 100, so pick_kind accepts
// its first draw even when bad items are not allowed.
static_assert(scroll_kind_table[kScrollKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind ring_kind_table[kRingKinds] = {
    {"protection", 50, 200, 33, 25},
    {"add strength", 60, 200, 33, 25},
    {"sustain ability", 50, 500, 0, 0},
    {"searching", 50, 400, 0, 0},
    {"extra sight", 40, 350, 0, 0},
    {"alertness", 40, 380, 0, 0},
    {"aggravate monster", 30, 100, 100, 0},
    {"dexterity", 60, 220, 33, 25},
    {"increase damage", 60, 220, 33, 25},
    {"regeneration", 40, 600, 0, 0},
    {"slow digestion", 40, 240, 15, 15},
    {"teleportation", 20, 100, 100, 0},
    {"stealth", 30, 300, 0, 0},
    {"add intelligence", 60, 240, 33, 25},
    {"increase wisdom", 60, 220, 33, 25},
    {"sustain health", 80, 500, 0, 0},
    {"carrying", 20, 100, 100, 0},
    {"illumination", 30, 520, 0, 0},
    {"delusion", 20, 100, 75, 0},
    {"fear", 20, 100, 100, 0},
    {"heroism", 30, 390, 0, 0},
    {"fire resistance", 40, 400, 0, 0},
    {"warmth", 40, 400, 0, 0},
    {"vampiric regeneration", 10, 1000, 0, 0},
    {"free action", 10, 370, 0, 0},
    {"teleport control", 10, 700, 0, 0},
};
// The chances add up to 1000. Four kinds have a curse chance of 100: aggravate monster,
// teleportation, carrying and fear. Together they hold 90 per mille, the share pick_kind redraws
// when bad items are unwanted. Rows 0, 1, 7, 8, 13 and 14 carry plain bonuses and row 10 is slow
// digestion, all known to item creation by number.
static_assert(ring_kind_table[kRingKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind stick_kind_table[kStickKinds] = {
    {"light", 90, 120, 20, 20},       {"striking", 60, 115, 0, 0},
    {"lightning", 35, 200, 0, 0},     {"fire", 35, 200, 0, 0},
    {"cold", 35, 200, 0, 0},          {"polymorph", 80, 150, 0, 0},
    {"magic missile", 80, 170, 0, 0}, {"slow", 80, 220, 25, 20},
    {"drain life", 80, 210, 20, 0},   {"charging", 70, 400, 0, 0},
    {"teleport", 90, 140, 25, 20},    {"cancellation", 40, 130, 0, 0},
    {"confusion", 35, 100, 15, 0},    {"disintegration", 10, 300, 33, 0},
    {"petrification", 30, 240, 0, 0}, {"paralyzation", 30, 180, 15, 0},
    {"degeneration", 30, 250, 30, 0}, {"curing", 10, 250, 25, 0},
    {"wonder", 50, 110, 0, 0},        {"fear", 30, 180, 0, 0},
};
// The chances add up to 1000, and the highest curse chance is 33, so no stick is ever redrawn for
// being always cursed.
static_assert(stick_kind_table[kStickKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille (never made at random), worth, curse %, bless %.
constexpr ItemKind relic_kind_table[kRelicKinds] = {
    {"Daggers of Orrin Vask", 0, 50000, 0, 0}, {"Cloak of Yavel", 0, 50000, 0, 0},
    {"Ankh of Kelb", 0, 50000, 0, 0},          {"Staff of Tosk", 0, 50000, 0, 0},
    {"Wand of Orcus", 0, 50000, 0, 0},         {"Rod of Asmodeus", 0, 50000, 0, 0},
    {"Amulet of Zalvek", 0, 50000, 0, 0},      {"Mandolin of Oswik", 0, 50000, 0, 0},
    {"Horn of Geryon", 0, 50000, 0, 0},        {"Morning Star of Hruggek", 0, 50000, 0, 0},
    {"Flail of Yeenoghu", 0, 50000, 0, 0},     {"Eye of Vecna", 0, 50000, 0, 0},
    {"Axe of Wendu", 0, 50000, 0, 0},          {"Quill of Tilvex", 0, 50000, 0, 0},
    {"Amulet of Stonebones", 0, 50000, 0, 0},  {"Ring of Surtur", 0, 50000, 0, 0},
};
// Row numbers matter here as well: is_weapon_relic lists its relics by number, and item creation
// knows the Cloak of Yavel as 1.
static_assert(relic_kind_table[kRelicKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, food value, 0.
constexpr ItemKind food_kind_table[kFoodKinds] = {
    {"food ration", 800, 50, 750, 0}, {"apple", 10, 20, 300, 0},
    {"banana", 10, 20, 300, 0},       {"blueberry", 10, 20, 300, 0},
    {"candleberry", 10, 20, 300, 0},  {"caprifig", 10, 20, 300, 0},
    {"dewberry", 10, 20, 300, 0},     {"elderberry", 10, 20, 300, 0},
    {"gooseberry", 10, 20, 300, 0},   {"guanabana", 10, 20, 300, 0},
    {"hagberry", 10, 20, 300, 0},     {"jaboticaba", 10, 20, 300, 0},
    {"peach", 10, 20, 300, 0},        {"pitanga", 10, 20, 300, 0},
    {"prickly pear", 10, 20, 300, 0}, {"rambutan", 10, 20, 300, 0},
    {"sapodilla", 10, 20, 300, 0},    {"soursop", 10, 20, 300, 0},
    {"strawberry", 10, 20, 300, 0},   {"sweetsop", 10, 20, 300, 0},
    {"whortleberry", 10, 20, 300, 0},
};
// The food value sits in the column other tables use for the curse chance. Food must therefore
// stay away from pick_kind and bless_or_curse, which would read 750 as a curse chance;
// make_random_item calls pick_one directly. The ration's 800 and twenty fruits at 10 each add up
// to 1000.
static_assert(food_kind_table[kFoodKinds - 1].name != nullptr, "every row is listed");

// Item flags of a new weapon: metal, flies when thrown, stacks with its like.
constexpr uint32_t kMetal = IF_METAL;
// Throwing and stacking go together in this table; the dagger and the spear add metal to them.
constexpr uint32_t kMissile = IF_MISSILE | IF_STACKS;

// Columns: name, melee damage, thrown damage, launcher, flags, speed, weight,
// worth.
constexpr WeaponKind weapon_kind_table[kWeaponKinds] = {
    {"mace", "2d4", "1d3", kNoLauncher, kMetal, 3, 100, 8},
    {"long sword", "1d12", "1d2", kNoLauncher, kMetal, 4, 60, 18},
    {"short bow", "1d1", "1d1", kNoLauncher, 0, 6, 40, 15},
    {"arrow", "1d1", "1d6", 2, kMissile, 1, 5, 1},
    {"dagger", "1d6", "1d4", kNoLauncher, kMetal | kMissile, 1, 7, 2},
    {"rock", "1d2", "1d4", 7, kMissile, 1, 5, 1},
    {"two-handed sword", "3d6", "1d2", kNoLauncher, kMetal, 5, 250, 40},
    {"sling", "0d0", "0d0", kNoLauncher, 0, 1, 5, 1},
    {"dart", "1d1", "1d3", kNoLauncher, kMissile, 1, 5, 1},
    {"crossbow", "1d1", "1d1", kNoLauncher, 0, 6, 100, 15},
    {"crossbow bolt", "1d2", "1d12", 9, kMissile, 1, 7, 1},
    {"spear", "1d8", "2d6", kNoLauncher, kMetal | kMissile, 2, 20, 8},
    {"trident", "3d4", "1d4", kNoLauncher, kMetal, 4, 50, 20},
    {"spetum", "2d6", "1d3", kNoLauncher, kMetal, 4, 50, 20},
    {"bardiche", "3d4", "1d2", kNoLauncher, kMetal, 4, 125, 20},
    {"pike", "1d12", "1d8", kNoLauncher, kMetal, 4, 80, 18},
    {"bastard sword", "2d8", "1d2", kNoLauncher, kMetal, 5, 100, 30},
    {"halberd", "2d6", "1d3", kNoLauncher, kMetal, 4, 175, 10},
    {"battle axe", "1d8", "1d3", kNoLauncher, kMetal, 3, 80, 10},
};
// The launcher column holds row numbers of this same table: arrows name 2, the short bow, rocks 7,
// the sling, and bolts 9, the crossbow. Inserting or moving a row means correcting those numbers
// too.
static_assert(weapon_kind_table[kWeaponKinds - 1].name != nullptr, "every row is listed");

// The chance arrays hold running totals, not the single chances of the tables. They start as
// zeros, and until they are filled pick_one finds no total above its roll and falls back to row 0.
int32_t item_class_chances[kItemClasses];
// Adding up the potion column gives 50, 210, 260, 420 and so on to 1000, so each kind owns a
// stretch of rolls as wide as its chance.
int32_t potion_chances[kPotionKinds];
int32_t scroll_chances[kScrollKinds];
int32_t ring_chances[kRingKinds];
int32_t stick_chances[kStickKinds];
int32_t misc_magic_chances[kMiscMagicKinds];
// The relic chances are all 0, so their running totals are 0 as well and no roll can choose a
// relic.
int32_t relic_chances[kRelicKinds];
// The first total is 800, so rolls 0 to 799 give a ration and each fruit takes the next ten.
int32_t food_chances[kFoodKinds];

// The arrays from here on run parallel to the kind tables: the same kind number indexes the table
// row, its look, its known flag and its guess. Pointers start as null, so a look must be assigned
// before it is printed.
const char *potion_colours[kPotionKinds];
const char *ring_stones[kRingKinds];
const char *stick_materials[kStickKinds];
const char *stick_types[kStickKinds];
char *scroll_titles[kScrollKinds];
// Every kind starts as unknown. The flag belongs to the kind and not to a single item, so setting
// it covers all items of that kind.
bool potion_known[kPotionKinds];
bool scroll_known[kScrollKinds];
bool ring_known[kRingKinds];
bool stick_known[kStickKinds];
bool misc_known[kMiscMagicKinds];
// Null at the start, so a reader must allow for a kind without a guess.
char *potion_guess[kPotionKinds];
char *scroll_guess[kScrollKinds];
char *ring_guess[kRingKinds];
char *stick_guess[kStickKinds];
char *misc_guess[kMiscMagicKinds];

// Accepts any number: one outside the table gives the general word instead of reading past the
// end. The text is a constant string, so callers must not change or free it.
const char *relic_kind_name(int32_t kind) {
  return kind >= 0 && kind < kRelicKinds ? relic_kind_table[kind].name : "artifact";
}

// Goes by row of relic_kind_table: the Daggers, Staff, Wand, Rod, Morning Star, Flail and Axe. A
// new relic, or a number outside the table, counts as no weapon until it is listed here.
bool is_weapon_relic(int32_t kind) {
  switch (kind) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 12:
      return true;
    default:
      return false;
  }
}
