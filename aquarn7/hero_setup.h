// The character classes and the creation of a new hero.
#pragma once

#include <cstdint>

struct ClassKind {
  char class_name[40];
  int32_t first_level_exp;  // experience for level 2
  int32_t exp_cap;          // unsigned in use: from here on, one level per exp_cap points
  int32_t hit_die;          // sides of the hit-point die per level
  int32_t to_hit_base;
  int32_t to_hit_cap;
  int32_t to_hit_gain;
  int32_t to_hit_start;
  int32_t to_hit_step;
};

constexpr int kHeroClasses = 9;  // rows 0 to 8; row kMonsterClass serves the monsters

extern const ClassKind class_kind_table[kHeroClasses + 1];

// The class menu, unless the "class" option or an earlier call chose the
// class already: returns the class, kept in class_choice.
int choose_hero_class();

// Lets the player choose a class (unless the "class" option did) and spread
// 72 points over the abilities, then fills the hero and the purse.
void create_character();

// Hit points per level that the hero's constitution gives, capped by class.
int32_t compute_constitution_bonus();
