// The weapon and armour tables.
#include <item_creation.h>
#include <kinds.h>

// Holds the fixed weapon and armour rows that an item's kind number indexes, so a row's position
// is its identity and reordering would change what existing items are. The launcher field follows
// the same rule: the arrow row names row 2, the short bow.
const WeaponKind weapon_kind_table[kWeaponKinds] = {
    {"mace", "2d4", "1d3", kNoLauncher, IF_METAL, 100, 8},
    {"long sword", "1d12", "1d2", kNoLauncher, IF_METAL, 60, 18},
    {"short bow", "1d1", "1d1", kNoLauncher, 0, 40, 15},
    {"arrow", "1d1", "1d6", kShortBow, IF_MISSILE | IF_BUNCHES, 5, 1},
    {"dagger", "1d6", "1d4", kNoLauncher, IF_METAL | IF_MISSILE | IF_BUNCHES, 10, 2},
    {"rock", "1d2", "1d4", kSling, IF_MISSILE | IF_BUNCHES, 5, 1},
    {"two-handed sword", "3d6", "1d2", kNoLauncher, IF_METAL, 250, 40},
    {"sling", "0d0", "0d0", kNoLauncher, 0, 5, 1},
    {"dart", "1d1", "1d3", kNoLauncher, IF_MISSILE | IF_BUNCHES, 5, 1},
    {"crossbow", "1d1", "1d1", kNoLauncher, 0, 100, 15},
    {"crossbow bolt", "1d2", "1d12", kCrossbow, IF_MISSILE | IF_BUNCHES, 7, 1},
    {"spear", "1d6", "1d8", kNoLauncher, IF_METAL | IF_MISSILE, 50, 8},
    {"trident", "3d4", "1d4", kNoLauncher, IF_METAL, 50, 20},
    {"spetum", "2d6", "1d3", kNoLauncher, IF_METAL, 50, 20},
    {"bardiche", "3d4", "1d2", kNoLauncher, IF_METAL, 125, 20},
    {"pike", "1d12", "1d8", kNoLauncher, IF_METAL, 80, 18},
    {"bastard sword", "2d8", "1d2", kNoLauncher, IF_METAL, 100, 30},
    {"halberd", "2d6", "1d3", kNoLauncher, IF_METAL, 175, 10},
    {"battle axe", "1d8", "1d3", kNoLauncher, IF_METAL, 80, 10},
};

// Rows must stay in rising order of chance, which is cumulative: a roll takes the first row that
// exceeds it, so 0 to 10 gives leather armor and 11 to 21 ring mail. The last row's 100 makes
// every roll from 0 to 99 match.
const ArmourKind armour_kind_table[kArmourKinds] = {
    {"leather armor", 11, 8, 70, 100},         {"ring mail", 22, 7, 50, 250},
    {"studded leather armor", 33, 7, 50, 200}, {"scale mail", 45, 6, 70, 250},
    {"padded armor", 57, 6, 150, 150},         {"chain mail", 69, 5, 100, 300},
    {"splint mail", 80, 4, 150, 350},          {"banded mail", 90, 4, 150, 350},
    {"plate mail", 96, 3, 400, 400},           {"plate armor", 100, 2, 650, 450},
};
