// The fixed item-kind tables and the state kept beside them.
#include <item_kinds.h>
#include <records.h>

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind potion_kind_table[kPotionKinds] = {
    {"clear thought", 60, 180, 27, 10},    {"gain ability", 160, 210, 15, 15},
    {"see invisible", 60, 150, 25, 15},    {"healing", 170, 130, 27, 27},
    {"monster detection", 60, 120, 0, 0},  {"magic detection", 60, 105, 0, 0},
    {"raise level", 20, 350, 11, 10},      {"haste self", 100, 180, 30, 5},
    {"restore abilities", 160, 140, 0, 0}, {"phasing", 50, 210, 21, 20},
    {"invisibility", 50, 230, 0, 15},      {"flying", 50, 130, 0, 20},
};
// A list that is one row short would still compile, with the missing row zero-filled at the end
// and its name null, which is what this check catches. It does not see two rows swapped, and the
// row number is the item's kind, so an order change renames existing potions. The chances must add
// up to 1000: the running sums start 60, 220, 280, 450, so a roll of 219 gives gain ability and
// 220 gives see invisible.
static_assert(potion_kind_table[kPotionKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind scroll_kind_table[kScrollKinds] = {
    {"monster confusion", 60, 125, 0, 0},
    {"magic mapping", 50, 150, 0, 0},
    {"light", 80, 100, 21, 15},
    {"hold monster", 30, 200, 33, 20},
    {"sleep", 30, 150, 20, 0},
    {"enchantment", 180, 200, 9, 9},
    {"identify", 200, 100, 0, 25},
    {"scare monster", 40, 250, 27, 21},
    {"gold detection", 30, 110, 0, 0},
    {"teleportation", 60, 165, 10, 20},
    {"create monster", 30, 75, 0, 0},
    {"remove curse", 70, 120, 9, 15},
    {"petrification", 10, 185, 0, 0},
    {"genocide", 10, 300, 0, 0},
    {"cure disease", 80, 160, 0, 0},
    {"acquirement", 10, 400, 0, 0},
    {"protection", 30, 190, 20, 0},
};
// The row order is tied to kScareMonster, which is 7 and must stay on the scare monster row. The
// chances here add up to 1000 too, so raising one row means lowering another, or the last running
// sum misses the range of the roll.
static_assert(scroll_kind_table[kScrollKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind ring_kind_table[kRingKinds] = {
    {"protection", 50, 200, 33, 25},
    {"add strength", 60, 200, 33, 25},
    {"sustain ability", 50, 500, 0, 0},
    {"searching", 60, 400, 0, 0},
    {"extra sight", 40, 350, 0, 0},
    {"alertness", 40, 380, 0, 0},
    {"aggravate monster", 30, 100, 100, 0},
    {"dexterity", 60, 220, 33, 25},
    {"increase damage", 60, 220, 33, 25},
    {"regeneration", 40, 600, 0, 0},
    {"slow digestion", 40, 240, 15, 15},
    {"teleportation", 20, 100, 100, 0},
    {"stealth", 40, 300, 0, 0},
    {"add intelligence", 60, 240, 33, 25},
    {"increase wisdom", 60, 220, 33, 25},
    {"sustain health", 80, 500, 0, 0},
    {"burden", 20, 100, 100, 0},
    {"illumination", 30, 520, 0, 0},
    {"delusion", 20, 100, 75, 0},
    {"fear", 20, 100, 100, 0},
    {"heroism", 30, 390, 0, 0},
    {"fire resistance", 40, 400, 0, 0},
    {"warmth", 40, 400, 0, 0},
    {"vampiric regeneration", 10, 1000, 0, 0},
};
// kRingSlowDigestion is 10 and must stay on the slow digestion row. The chances add up to 1000,
// with vampiric regeneration holding only the last ten rolls, 990 to 999.
static_assert(ring_kind_table[kRingKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind stick_kind_table[kStickKinds] = {
    {"light", 90, 120, 20, 20},
    {"striking", 60, 115, 0, 0},
    {"lightning", 35, 200, 0, 0},
    {"fire", 35, 200, 0, 0},
    {"cold", 35, 200, 0, 0},
    {"polymorph", 80, 150, 0, 0},
    {"magic missile", 80, 170, 0, 0},
    {"slow monster", 80, 220, 25, 20},
    {"drain life", 90, 210, 20, 0},
    {"charging", 80, 400, 0, 0},
    {"teleport monster", 90, 140, 25, 20},
    {"cancellation", 40, 130, 0, 0},
    {"confuse monster", 35, 100, 15, 0},
    {"disintegration", 10, 300, 33, 0},
    {"petrification", 10, 300, 0, 0},
    {"paralyze monster", 30, 180, 15, 0},
    {"degenerate monster", 30, 250, 30, 0},
    {"curing", 10, 250, 25, 0},
    {"wonder", 50, 110, 0, 0},
    {"fear", 30, 180, 0, 0},
};
// Rows here are matched by index with stick_materials, stick_types, stick_known and stick_guess,
// so a new kind needs kStickKinds raised and its chance taken from other rows to keep the total at
// 1000.
static_assert(stick_kind_table[kStickKinds - 1].name != nullptr, "every row is listed");

// Columns: name, per mille (never made at random), worth, curse %, bless %.
constexpr ItemKind relic_kind_table[kRelicKinds] = {
    {"Daggers of Orrin Vask", 0, 50000, 0, 0}, {"Cloak of Yavel", 0, 50000, 0, 0},
    {"Ankh of Kelb", 0, 50000, 0, 0},          {"Staff of Tosk", 0, 50000, 0, 0},
    {"Wand of Orcus", 0, 50000, 0, 0},         {"Rod of Asmodeus", 0, 50000, 0, 0},
    {"Amulet of Zalvek", 0, 50000, 0, 0},      {"Mandolin of Oswik", 0, 50000, 0, 0},
    {"Horn of Geryon", 0, 50000, 0, 0},        {"Morning Star of Hruggek", 0, 50000, 0, 0},
    {"Flail of Yeenoghu", 0, 50000, 0, 0},
};
// With every chance at zero a running sum would never rise, so a relic has to be made by naming
// its kind. The rows follow the kRelic constants, from kRelicDaggers at 0 to kRelicFlail at 10.
static_assert(relic_kind_table[kRelicKinds - 1].name != nullptr, "every row is listed");

// Item flags of the weapon rows.
constexpr uint32_t kMetal = IF_METAL;
// Carries the missile flag without the bunches flag, for a weapon that is thrown singly, as the
// spear is.
constexpr uint32_t kThrown = IF_MISSILE;
// Includes the missile flag, so a bunched row needs no kThrown beside it.
constexpr uint32_t kBunched = IF_MISSILE | IF_BUNCHES;

// Columns: name, damage wielded, damage thrown, launcher, flags, weight, worth.
constexpr WeaponKind weapon_kind_table[kWeaponKinds] = {
    {"mace", "2d4", "1d3", kNoLauncher, kMetal, 100, 8},
    {"long sword", "1d12", "1d2", kNoLauncher, kMetal, 60, 18},
    {"short bow", "1d1", "1d1", kNoLauncher, 0, 40, 15},
    {"arrow", "1d1", "1d6", 2, kBunched, 5, 1},
    {"dagger", "1d6", "1d4", kNoLauncher, kMetal | kBunched, 10, 2},
    {"rock", "1d2", "1d4", 7, kBunched, 5, 1},
    {"two-handed sword", "3d6", "1d2", kNoLauncher, kMetal, 250, 40},
    {"sling", "0d0", "0d0", kNoLauncher, 0, 5, 1},
    {"dart", "1d1", "1d3", kNoLauncher, kBunched, 5, 1},
    {"crossbow", "1d1", "1d1", kNoLauncher, 0, 100, 15},
    {"crossbow bolt", "1d2", "1d12", 9, kBunched, 7, 1},
    {"spear", "1d6", "1d8", kNoLauncher, kMetal | kThrown, 50, 8},
    {"trident", "3d4", "1d4", kNoLauncher, kMetal, 50, 20},
    {"spetum", "2d6", "1d3", kNoLauncher, kMetal, 50, 20},
    {"bardiche", "3d4", "1d2", kNoLauncher, kMetal, 125, 20},
    {"pike", "1d12", "1d8", kNoLauncher, kMetal, 80, 18},
    {"bastard sword", "2d8", "1d2", kNoLauncher, kMetal, 100, 30},
    {"halberd", "2d6", "1d3", kNoLauncher, kMetal, 175, 10},
    {"battle axe", "1d8", "1d3", kNoLauncher, kMetal, 80, 10},
};
// The launcher column holds row numbers of this same table: arrows name 2 (short bow), rocks 7
// (sling) and crossbow bolts 9 (crossbow). Inserting or moving a row therefore means correcting
// those numbers as well as the weapon constants such as kCrossbow.
static_assert(weapon_kind_table[kWeaponKinds - 1].name != nullptr, "every row is listed");

// Runs parallel to relic_kind_table: the same index must describe the same relic, since the naming
// code picks one array or the other by whether the item's bonus is known.
constexpr const char *relic_looks[kRelicKinds] = {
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
};
static_assert(relic_looks[kRelicKinds - 1] != nullptr, "every relic has a look");

// These start as zeros and hold running sums, not the single chances of the tables. Until they are
// filled no sum exceeds a roll, so a pick falls through to row 0.
int32_t item_class_chances[kItemClasses];
int32_t potion_chances[kPotionKinds];
int32_t scroll_chances[kScrollKinds];
int32_t ring_chances[kRingKinds];
int32_t stick_chances[kStickKinds];
int32_t misc_magic_chances[kMiscMagicKinds];

// The pointers are null until a game's appearances are chosen, which is why the naming code turns
// a null look into blank text.
const char *potion_colours[kPotionKinds];
const char *ring_stones[kRingKinds];
const char *stick_materials[kStickKinds];
const char *stick_types[kStickKinds];
char *scroll_titles[kScrollKinds];
// Knowledge here belongs to the whole kind and so covers every item of it, while IF_KIND_KNOWN in
// an item's flags covers that one item.
bool potion_known[kPotionKinds];
bool scroll_known[kScrollKinds];
bool ring_known[kRingKinds];
bool stick_known[kStickKinds];
bool misc_known[kMiscMagicKinds];
// Null means no guess has been made; the naming code tests for null to choose between the guessed
// name and the plain look.
char *potion_guess[kPotionKinds];
char *scroll_guess[kScrollKinds];
char *ring_guess[kRingKinds];
char *stick_guess[kStickKinds];
char *misc_guess[kMiscMagicKinds];
