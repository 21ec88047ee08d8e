// The 26 monster kinds, one per capital letter.
#pragma once

#include <records.h>

// Gives the starting values of each monster kind as constant rows that new creatures are filled
// from. Code holding a monster letter finds its row by subtracting 'A', so the rows must stay in
// letter order with none missing: 'D' - 'A' = 3 is the dragon. The rows are read-only; what
// changes during play lives in the creature's own copy of the stats.
struct MonsterKind {
  const char *name;
  int32_t carry;  // percent chance of carrying an item when placed with a level
  uint32_t flags;
  // fill_monster_record copies this block and then sets strength to 10, exceptional to 0 and hp to
  // a roll of `level` eight-sided dice, so those three columns have no effect on a monster it
  // fills.
  StatBlock stats;  // strength, exceptional, exp, level, armour, hp, damage
};

constexpr int kMonsterKinds = 26;

// name, carry %, flags, {str, exc, exp, level, AC, hp, damage}
inline constexpr MonsterKind monster_kind_table[kMonsterKinds] = {
    {"giant ant", 0, CF_MEAN, {1, 1, 10, 2, 3, 1, "1d6"}},
    {"bat", 0, 0, {1, 1, 1, 1, 3, 1, "1d2"}},
    {"centaur", 15, 0, {1, 1, 15, 4, 4, 1, "1d6/1d6"}},
    {"dragon", 100, CF_GREEDY, {1, 1, 9000, 10, -1, 1, "1d8/1d8/3d10"}},
    {"floating eye", 0, 0, {1, 1, 5, 1, 9, 1, "0d0"}},
    {"violet fungi", 0, CF_MEAN, {1, 1, 85, 8, 3, 1, "000d0"}},
    {"gnome", 10, 0, {1, 1, 8, 1, 5, 1, "1d6"}},
    {"hobgoblin", 0, CF_MEAN, {1, 1, 3, 1, 5, 1, "1d8"}},
    {"invisible stalker", 0, CF_INVISIBLE, {1, 1, 120, 8, 3, 1, "4d4"}},
    {"jackal", 0, CF_MEAN, {1, 1, 2, 1, 7, 1, "1d2"}},
    {"kobold", 0, CF_MEAN, {1, 1, 1, 1, 7, 1, "1d4"}},
    {"leprechaun", 0, 0, {1, 1, 10, 3, 8, 1, "1d1"}},
    {"mimic", 30, 0, {1, 1, 140, 7, 7, 1, "3d4"}},
    {"nymph", 100, 0, {1, 1, 40, 3, 9, 1, "0d0"}},
    {"orc", 15, CF_BLOCKING, {1, 1, 5, 1, 6, 1, "1d8"}},
    {"purple worm", 70, 0, {1, 1, 7000, 15, 6, 1, "2d12/2d4"}},
    {"quasit", 30, CF_MEAN, {1, 1, 35, 3, 2, 1, "1d2/1d2/1d4"}},
    {"rust monster", 0, CF_MEAN, {1, 1, 25, 5, 2, 1, "0d0/0d0"}},
    {"snake", 0, CF_MEAN, {1, 1, 3, 1, 5, 1, "1d3"}},
    {"troll", 50, CF_MEAN | CF_REGENERATES, {1, 1, 55, 6, 4, 1, "1d8/1d8/2d6"}},
    {"umber hulk", 40, CF_MEAN, {1, 1, 130, 8, 2, 1, "3d4/3d4/2d5"}},
    {"vampire", 20, CF_MEAN | CF_REGENERATES, {1, 1, 380, 8, 1, 1, "1d10"}},
    {"wraith", 0, 0, {1, 1, 55, 5, 4, 1, "1d6"}},
    {"xorn", 0, CF_MEAN, {1, 1, 120, 7, -2, 1, "1d3/1d3/1d3/4d6"}},
    {"yeti", 30, 0, {1, 1, 50, 4, 6, 1, "1d6/1d6"}},
    {"zombie", 0, CF_MEAN, {1, 1, 7, 2, 8, 1, "1d8"}},
};
