// The table of the 26 monster kinds and its lookups by letter.
#include <monster_kinds.h>

// clang-format off
// name, carry %, flags, {strength, experience, level, armour class, hit points, damage, max hit points}
MonsterKind monster_kind_table[kMonsterKinds] = {
    {"aquator",       0,   CF_MEAN,                              {10, 20,   5,  2,  1, "0x0/0x0",     0}},
    {"bat",           0,   CF_FLIES,                             {10, 1,    1,  3,  1, "1x2",         0}},
    {"centaur",       15,  0,                                    {10, 17,   4,  4,  1, "1x2/1x5/1x5", 0}},
    {"dragon",        100, CF_MEAN,                              {10, 5000, 10, -1, 1, "1x8/1x8/3x10", 0}},
    {"emu",           0,   CF_MEAN,                              {10, 2,    1,  7,  1, "1x2",         0}},
    {"venus flytrap", 0,   CF_MEAN,                              {10, 80,   8,  3,  1, "0x0",         0}},
    {"griffin",       20,  CF_MEAN | CF_REGENERATES | CF_FLIES,  {10, 2000, 13, 2,  1, "4x3/3x5",     0}},
    {"hobgoblin",     0,   CF_MEAN,                              {10, 3,    1,  5,  1, "1x8",         0}},
    {"ice monster",   0,   0,                                    {10, 5,    1,  9,  1, "0x0",         0}},
    {"jabberwock",    70,  0,                                    {10, 3000, 15, 6,  1, "2x12/2x4",    0}},
    {"kestrel",       0,   CF_MEAN | CF_FLIES,                   {10, 1,    1,  7,  1, "1x4",         0}},
    {"leprechaun",    0,   0,                                    {10, 10,   3,  8,  1, "1x1",         0}},
    {"medusa",        40,  CF_MEAN,                              {10, 200,  8,  2,  1, "3x4/3x4/2x5", 0}},
    {"nymph",         100, 0,                                    {10, 37,   3,  9,  1, "0x0",         0}},
    {"orc",           15,  CF_GREEDY,                            {10, 5,    1,  6,  1, "1x8",         0}},
    {"phantom",       0,   CF_INVISIBLE,                         {10, 120,  8,  3,  1, "4x4",         0}},
    {"quagga",        0,   CF_MEAN,                              {10, 15,   3,  3,  1, "1x5/1x5",     0}},
    {"rattlesnake",   0,   CF_MEAN,                              {10, 9,    2,  3,  1, "1x6",         0}},
    {"snake",         0,   CF_MEAN,                              {10, 2,    1,  5,  1, "1x3",         0}},
    {"troll",         50,  CF_MEAN | CF_REGENERATES,             {10, 120,  6,  4,  1, "1x8/1x8/2x6", 0}},
    {"black unicorn", 0,   CF_MEAN,                              {10, 190,  7,  -2, 1, "1x9/1x9/2x9", 0}},
    {"vampire",       20,  CF_MEAN | CF_REGENERATES,             {10, 350,  8,  1,  1, "1x10",        0}},
    {"wraith",        0,   0,                                    {10, 55,   5,  4,  1, "1x6",         0}},
    {"xeroc",         30,  0,                                    {10, 100,  7,  7,  1, "4x4",         0}},
    {"yeti",          30,  0,                                    {10, 50,   4,  6,  1, "1x6/1x6",     0}},
    {"zombie",        0,   CF_MEAN,                              {10, 6,    2,  8,  1, "1x8",         0}},
};
// clang-format on

static const MonsterKind kUnknownKind{"monster", 0, 0, {10, 0, 1, 10, 1, "0x0", 0}};

// The letter is the index: 'A' gives row 0, 'T' gives 'T' - 'A' = 19, the troll, and 'Z' gives row
// 25. Position alone ties a row to its letter, not the first letter of its name: row 5 is the
// venus flytrap under 'F' and row 20 the black unicorn under 'U'. Rows must therefore never be
// sorted by name, added in the middle or removed.
const MonsterKind &monster_kind_of(int letter) {
  // Keeps the index within 0..25 and still returns a usable row, so fill_monster_record and
  // give_monster_loot can read the result without a check. Lower-case letters and 0 end up here as
  // well.
  if (letter < 'A' || letter > 'Z') return kUnknownKind;
  // This is a reference to the live row, not a copy. Stats that a restored game puts into the
  // table reach the next monster made, while monsters already made keep the values copied into
  // their own records.
  return monster_kind_table[letter - 'A'];
}

// Uses the same index as monster_kind_of but a different fallback: a letter out of range reads
// "unknown character" here, while the fallback row there is called "monster".
const char *monster_kind_name(int letter) {
  if (letter < 'A' || letter > 'Z') return "unknown character";
  return monster_kind_table[letter - 'A'].name;
}
