// Fighting between the hero and the monsters, kills and experience.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kExperienceLevels = 20;

extern const int32_t experience_level_table[kExperienceLevels];

// The to-hit and damage bonuses of a strength (3..31).
int strength_hit_bonus(int strength);
int strength_damage_bonus(int strength);

// Rolls every attack part of the attacker on the defender and lowers the
// defender's hit points; true when any part hit.
bool roll_attack(EntityRec *attacker, EntityRec *defender, EntityRec *weapon, bool thrown);
// "you" for none, "it" while the hero is blind, else "the " and the name.
const char *format_creature_name(const char *name, bool capital);
void report_hit(const char *attacker, const char *defender);
void report_miss(const char *attacker, const char *defender);

// The hero attacks the monster at `pos` (`letter` is what it shows) with
// `weapon`, thrown or not; true when it hit.
bool attack_monster_at(const GridPos &pos, int letter, EntityRec *weapon, bool thrown);
// The monster attacks the hero; -1 when it left the level doing so.
int attack_hero(EntityRec *monster);
// Takes the monster off the level, its pack dropped near it or freed.
void purge_monster_record(const GridPos &pos, EntityRec *monster, bool drop);
// Whether detect magic shows the item and a nymph may steal it.
bool is_item_magic(const EntityRec &item);
// The monster dies by the hero's hand.
void kill_monster(EntityRec *monster, bool announce);
// Sets the hero's level from his experience, with hit points for each gain.
void update_experience_level();
