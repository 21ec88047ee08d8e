// The item-kind tables both advanced games keep alike.
#include <advanced/item_kinds.h>

// Columns: name, per mille, default weight of the class, 0, 0.
constexpr ItemKind item_class_table[kItemClasses] = {
    {"potion", 260, 10, 0, 0}, {"scroll", 260, 30, 0, 0},
    {"food", 180, 20, 0, 0},   {"weapon", 80, 0, 0, 0},
    {"armor", 80, 0, 0, 0},    {"ring", 50, 5, 0, 0},
    {"stick", 60, 0, 0, 0},    {"miscellaneous magic", 30, 50, 0, 0},
    {"artifact", 0, 10, 0, 0},
};
// An array given too few rows is filled up with zeroed ones, so a forgotten row leaves the last
// name null and stops the build here. The per mille column is not checked here: it adds up to
// 1000, which accumulate_kind_chances tests at run time.
static_assert(item_class_table[kItemClasses - 1].name != nullptr, "every row is listed");

// Columns: name, per mille, worth, curse %, bless %.
constexpr ItemKind misc_magic_kind_table[kMiscMagicKinds] = {
    {"alchemy jug", 40, 240, 0, 0},
    {"beaker of potions", 60, 300, 0, 0},
    {"book of spells", 60, 300, 0, 0},
    {"boots of elvenkind", 50, 500, 0, 0},
    {"bracers of defense", 140, 100, 15, 0},
    {"chime of opening", 50, 250, 0, 0},
    {"chime of hunger", 50, 100, 100, 0},
    {"cloak of displacement", 60, 500, 0, 0},
    {"cloak of protection", 70, 200, 15, 0},
    {"drums of panic", 40, 350, 0, 0},
    {"dust of disappearance", 40, 300, 0, 0},
    {"dust of choking", 30, 100, 100, 0},
    {"gauntlets of dexterity", 30, 600, 25, 0},
    {"gauntlets of ogre power", 30, 600, 25, 0},
    {"jewel of attacks", 40, 150, 100, 0},
    {"dravels ointment", 50, 200, 0, 0},
    {"robe of powerlessness", 30, 100, 100, 0},
    {"gauntlets of fumbling", 30, 100, 100, 0},
    {"necklace of adaptation", 20, 500, 0, 0},
    {"necklace of strangulation", 30, 110, 100, 0},
    {"boots of dancing", 30, 120, 100, 0},
    {"book of skills", 20, 650, 0, 0},
};
// Only the number of rows is checked, not their order. The order matters because made_misc_value
// picks by row number: kind 4 must stay the bracers and kind 7 the cloak of displacement.
static_assert(misc_magic_kind_table[kMiscMagicKinds - 1].name != nullptr, "every row is listed");

// Columns: name, running chance %, base armour class, worth, weight.
constexpr ArmourKind armour_kind_table[kArmourKinds] = {
    {"leather armor", 11, 8, 70, 100},         {"ring mail", 22, 7, 50, 250},
    {"studded leather armor", 33, 7, 50, 200}, {"scale mail", 45, 6, 70, 250},
    {"padded armor", 57, 6, 150, 150},         {"chain mail", 69, 5, 100, 300},
    {"splint mail", 80, 4, 150, 350},          {"banded mail", 90, 4, 150, 350},
    {"plate mail", 96, 3, 400, 400},           {"plate armor", 100, 2, 650, 450},
};
// These chances are already summed, so a row's own share is its number less the one above: ring
// mail has 22 - 11 = 11 in 100. A missing row would leave a zero at the end and fail here too.
static_assert(armour_kind_table[kArmourKinds - 1].chance == 100, "the running chances end at 100");
