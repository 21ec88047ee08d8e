// Combat: the attack roller with its damage texts, the three kinds of blow
// (hero on monster, monster on hero, monster on monster), their messages,
// creature names in messages, a monster's choice of weapon, the killing of
// monsters, explosions and what detection counts as magic.
#pragma once

#include <records.h>

#include <cstdint>

// Weapon kinds that combat and monster missiles tell apart.
constexpr int32_t kWeaponMace = 0;
constexpr int32_t kWeaponLongSword = 1;
constexpr int32_t kWeaponShortBow = 2;
constexpr int32_t kWeaponArrow = 3;
constexpr int32_t kWeaponDagger = 4;
constexpr int32_t kWeaponRock = 5;
constexpr int32_t kWeaponTwoHandedSword = 6;
constexpr int32_t kWeaponSling = 7;
constexpr int32_t kWeaponDart = 8;
constexpr int32_t kWeaponCrossbow = 9;
constexpr int32_t kWeaponCrossbowBolt = 10;
constexpr int32_t kWeaponSpear = 11;

// Relic kinds that fight.
constexpr int32_t kRelicDaggers = 0;
constexpr int32_t kRelicCloak = 1;
constexpr int32_t kRelicAnkh = 2;
constexpr int32_t kRelicAxe = 12;
constexpr int32_t kRelicStonebones = 14;

// Kills by a ranger or paladin of monsters that are not mean; saved with the game.
extern int32_t misdeed_count;

// One attack of a damage text.
enum class AttackWord : uint8_t { Dice, Confuse, Paralyze, Destroy, Drain };
struct AttackPart {
  AttackWord word;
  int32_t dice;
  int32_t sides;
  int32_t plus;
};
constexpr int kMaxAttackParts = 16;

// Splits a damage text ("1d4/1d4+1/confuse") into its attacks; stops early
// at an attack with a digit but no "d". Returns the number of parts stored.
int32_t parse_damage_text(const char *text, AttackPart *parts, int32_t capacity);

// Whether a blow of the class and level hits the armour class with the bonus.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t bonus);
// True when at least one attack of the damage text hit.
bool roll_attack(CreatureRec *attacker, CreatureRec *defender, ItemRec *weapon, bool thrown,
                 ItemRec *launcher, bool backstab);
int32_t compute_attribute_bonus(int32_t value);
int32_t compute_hunger_penalty();
// Whether the hero's weapon (or bare hands) can hurt the monster.
bool can_weapon_harm(const CreatureRec *monster, const ItemRec *weapon);

// The hero attacks the monster at the position; true when a blow landed or
// a statue shattered.
bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown);
// A monster attacks the hero; true on a hit.
bool attack_hero(CreatureRec *monster, ItemRec *weapon, bool thrown);
// A monster attacks the monster at the position; true on a hit.
bool attack_other_monster(CreatureRec *attacker, GridPos position, ItemRec *weapon, bool thrown);

// The combat messages; a null name is the hero.
void report_hit(const ItemRec *weapon, bool attacker_shown, bool defender_shown,
                const char *attacker_name, const char *defender_name, bool backstab, bool thrown,
                bool terse);
void report_miss(const ItemRec *weapon, bool attacker_shown, bool defender_shown,
                 const char *attacker_name, const char *defender_name, bool thrown, bool terse);

// The weapon (or, for a missile, the launcher) a monster uses from its pack, or null.
ListNode *pick_monster_weapon(ListNode *missile, CreatureRec *monster);
// A creature's name as combat and magic messages show it, in a static buffer.
const char *format_creature_name(const char *name, bool capitalise);
// Takes a monster out of play: the announcement, the experience and the
// dropped pack as asked. A monster already dead is left alone.
void kill_monster(ListNode *node, bool announce, bool reward, bool drop_pack);
// The blast of an exploding creature on the hero and the monsters around it.
void explode_creature(const CreatureRec *creature);
// Whether detection magic counts the item as magic.
bool is_item_magic(const ItemRec *item);
// The monster list's node carrying the creature, or null.
ListNode *find_monster_node(const CreatureRec *creature);
