// Combat: the hero's blows and missiles against monsters, the monsters'
// attacks with the special attack of each kind, hit and miss messages,
// kills, and the hero's experience levels.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kExperienceLevels = 20;
// Experience needed for levels 2 to 21, then 0 as the end mark.
extern const int32_t experience_thresholds[kExperienceLevels + 1];
// To-hit and damage bonus of strength 0 to 31.
extern const int32_t strength_hit_bonus[32];
extern const int32_t strength_damage_bonus[32];

// The hero attacks the monster at `pos` with `weapon` (null for bare hands);
// 1 on a hit.
int attack_monster_at(const GridPos *pos, EntityRec *weapon, int thrown);
// The monster attacks the hero; -1 when it left the level (it stole and
// vanished), else 0.
int attack_hero(EntityRec *monster);
// Rolls every attack part; lowers the defender's hit points; whether any part hit.
bool roll_attack(EntityRec *attacker, EntityRec *defender, EntityRec *weapon, int thrown);

// "the " and the kind name, or "it" (terse) / "something" for a monster the
// hero cannot see. One buffer, overwritten by the next call.
const char *format_monster_name(const EntityRec *monster);
// "you" for null; the first letter upper case on request.
const char *format_creature_name(const char *name, int capitalise);
// The hit and miss lines; `keep_open` leaves the message unfinished.
void report_hit(const char *attacker, const char *defender, int keep_open);
void report_miss(const char *attacker, const char *defender, int keep_open);

// Takes a monster off the level; a killed monster's pack falls to the floor,
// anything else it carried is lost.
void purge_monster_record(GridPos square, EntityRec *monster, int was_killed);
// The monster dies: experience, loot, the message and a new level.
void kill_monster(EntityRec *monster, bool report);
// Recomputes the hero's level from his experience; each new level brings
// 1 to 10 more hit points.
void update_experience_level();
