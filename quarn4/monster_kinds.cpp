// The 26 monster kinds: their constant columns, their statistics (kept by
// the save file) and the lookups by letter.
#include <monster_kinds.h>

namespace {

constexpr uint16_t M = CF_MEAN;
constexpr uint16_t I = CF_INVISIBLE;
constexpr uint16_t G = CF_GREEDY;
constexpr uint16_t R = CF_REGENERATES;
constexpr int kBaseStrength = 10;

}  // namespace

// name, carry %, flags
const MonsterKind monster_kind_table[kMonsterKinds] = {
    {"giant ant", 0, M},          // A
    {"bat", 0, 0},                // B
    {"centaur", 15, 0},           // C
    {"dragon", 100, M},           // D
    {"floating eye", 0, 0},       // E
    {"violet fungi", 0, M},       // F
    {"gnome", 10, 0},             // G
    {"hobgoblin", 0, M},          // H
    {"invisible stalker", 0, I},  // I
    {"jackal", 0, M},             // J
    {"kobold", 0, M},             // K
    {"leprechaun", 0, 0},         // L
    {"mimic", 30, 0},             // M
    {"nymph", 100, 0},            // N
    {"orc", 15, G},               // O
    {"purple worm", 70, 0},       // P
    {"quasit", 30, M},            // Q
    {"rust monster", 0, M},       // R
    {"snake", 0, M},              // S
    {"troll", 50, M | R},         // T
    {"umber hulk", 40, M},        // U
    {"vampire", 20, M | R},       // V
    {"wraith", 0, 0},             // W
    {"xorn", 0, M},               // X
    {"yeti", 30, 0},              // Y
    {"zombie", 0, M},             // Z
};

// strength, experience, level, armour, hit points, damage, max hit points
StatBlock monster_kind_stats[kMonsterKinds] = {
    {kBaseStrength, 9, 2, 3, 1, "1d6", 0},                 // A
    {kBaseStrength, 1, 1, 3, 1, "1d2", 0},                 // B
    {kBaseStrength, 15, 4, 4, 1, "1d6/1d6", 0},            // C
    {kBaseStrength, 6800, 10, -1, 1, "1d8/1d8/3d10", 0},   // D
    {kBaseStrength, 5, 1, 9, 1, "0d0", 0},                 // E
    {kBaseStrength, 80, 8, 3, 1, "0d0", 0},                // F
    {kBaseStrength, 7, 1, 5, 1, "1d6", 0},                 // G
    {kBaseStrength, 3, 1, 5, 1, "1d8", 0},                 // H
    {kBaseStrength, 120, 8, 3, 1, "4d4", 0},               // I
    {kBaseStrength, 2, 1, 7, 1, "1d2", 0},                 // J
    {kBaseStrength, 1, 1, 7, 1, "1d4", 0},                 // K
    {kBaseStrength, 10, 3, 8, 1, "1d1", 0},                // L
    {kBaseStrength, 100, 7, 7, 1, "3d4", 0},               // M
    {kBaseStrength, 37, 3, 9, 1, "0d0", 0},                // N
    {kBaseStrength, 5, 1, 6, 1, "1d8", 0},                 // O
    {kBaseStrength, 4000, 15, 6, 1, "2d12/2d4", 0},        // P
    {kBaseStrength, 32, 3, 2, 1, "1d2/1d2/1d4", 0},        // Q
    {kBaseStrength, 20, 5, 2, 1, "0d0/0d0", 0},            // R
    {kBaseStrength, 2, 1, 5, 1, "1d3", 0},                 // S
    {kBaseStrength, 120, 6, 4, 1, "1d8/1d8/2d6", 0},       // T
    {kBaseStrength, 200, 8, 2, 1, "3d4/3d4/2d5", 0},       // U
    {kBaseStrength, 350, 8, 1, 1, "1d10", 0},              // V
    {kBaseStrength, 55, 5, 4, 1, "1d6", 0},                // W
    {kBaseStrength, 190, 7, -2, 1, "1d3/1d3/1d3/4d6", 0},  // X
    {kBaseStrength, 50, 4, 6, 1, "1d6/1d6", 0},            // Y
    {kBaseStrength, 6, 2, 8, 1, "1d8", 0},                 // Z
};

const MonsterKind *monster_kind_of(int letter) {
  if (letter < 'A' || letter > 'Z') return nullptr;
  return &monster_kind_table[letter - 'A'];
}

const char *monster_kind_name(int letter) {
  const MonsterKind *kind = monster_kind_of(letter);
  return kind != nullptr ? kind->name : "unknown monster";
}

int monster_carry_chance(const EntityRec &monster) {
  const MonsterKind *kind = monster_kind_of(monster.c.letter);
  return kind != nullptr ? static_cast<int8_t>(kind->carry_chance & 0xff) : 0;
}
