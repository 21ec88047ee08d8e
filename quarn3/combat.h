// Fights between the hero and the monsters, kills and experience levels.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t fungus_grip;  // the violet fungi's squeeze on a held hero

// The to-hit and damage bonuses of a strength (exceptional strength counts at 18).
int strength_hit_bonus(int32_t strength, int32_t exceptional);
int strength_damage_bonus(int32_t strength, int32_t exceptional);
// Rolls every attack part of the attacker against the defender and takes
// the damage off the defender's hit points; true when a part hit.
bool roll_attack(const StatBlock *attacker, StatBlock *defender, ItemRec *weapon, bool thrown);
// The hero attacks the monster `letter` at `pos`; true on a hit.
bool attack_monster_at(GridPos pos, int letter, ItemRec *weapon, bool thrown);
// The monster attacks the hero; -1 when it left play during the attack.
int attack_hero(CreatureRec *monster);
// The monster dies: experience, the leprechaun's gold, its pack dropped.
void kill_monster(ListNode *node, bool announce);
// Takes a monster off the level and frees it; its pack is not touched.
void purge_monster_record(CreatureRec *monster, ListNode *node);
// Takes a monster off the level with everything it carries.
void remove_monster(ListNode *node);
// The experience that ends level `level` (from 1); 0 past the last level.
int32_t level_threshold(int32_t level);
// Sets the hero's level from his experience.
void update_experience_level();
// "you" for none, "it" while the hero is blind, else "the " and the name;
// in a shared buffer.
const char *format_creature_name(const char *name, bool capital);
void report_hit(const char *attacker, const char *defender);
void report_miss(const char *attacker, const char *defender);
// Whether an item is magic, for nymphs and magic detection.
bool is_item_magic(const ItemRec *item);
