// The kinds of magic items, their looks and what the player knows of them.
#pragma once

// Ring kinds the rules test.
constexpr int kRingSustainStrength = 2;
constexpr int kRingSearching = 3;
constexpr int kRingAggravateMonster = 6;
constexpr int kRingDexterity = 7;
constexpr int kRingIncreaseDamage = 8;
constexpr int kRingRegeneration = 9;
constexpr int kRingSlowDigestion = 10;
constexpr int kRingTeleportation = 11;
constexpr int kRingStealth = 12;
constexpr int kRingProtection = 0;

// Stick kinds the rules test.
constexpr int kStickStriking = 1;

// Weapon kinds the rules make.
constexpr int kWeaponArrow = 3;

// What the player knows of one kind: its known flag, his guess (an
// allocated text or none) and its look (colour, title, stone or material).
struct KindNames {
  bool *known;
  char **guess;
  const char *look;
};

void set_up_hero();
void accumulate_kind_odds();
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
// The names of kind `kind` of class `cls` (potion, scroll, ring or stick);
// false for any other class.
bool kind_names_of(int cls, int kind, KindNames *names);
