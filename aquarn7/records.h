// The records every module of the game shares: creatures and their flag
// words, beside the positions, list links, items, rooms and traps both
// advanced games keep alike.
#pragma once

#include <advanced/records.h>

#include <cstddef>
#include <cstdint>

// A creature's abilities and condition.
struct StatBlock {
  int16_t str;
  int16_t intel;
  int16_t wis;
  int16_t dex;
  int16_t con;
  int16_t cha;
  uint32_t exp;
  int32_t level_boost;  // levels lent by a skill boost, taken back by its fuse
  int32_t level;
  int32_t ac;  // lower is better; 10 is unarmoured
  int32_t hp;
  int32_t load;
  int32_t capacity;
  char damage[30];  // "1d4", several attacks joined by "/"
};

constexpr int kFlagWords = 16;

// The hero and every monster.
struct CreatureRec {
  bool was_shot;        // struck by a missile from the creature it is after
  char letter;          // the monster kind's letter
  char disguise_char;   // what a disguised creature shows
  char under_char;      // the map character under the creature
  int16_t class_index;  // 0..8 for the hero, kMonsterClass for monsters
  int16_t kind_index;   // row of the monster kind table
  int16_t delay;        // ticks until the creature acts again
  int16_t heal_count;   // turns since the last hit point came back; negative in a fight
  int16_t move_ticks;   // ticks one step costs
  int16_t action;       // pending action code, kActionNone when none
  int16_t relic_chance;
  int16_t stick_chance;
  int16_t summon_chance;
  int16_t spell_chance;
  int16_t breath_chance;
  char *given_name;      // a name the player gave it, freed with the creature
  GridPos *exit_target;  // the room exit a monster heads for
  GridPos *destination;  // what the creature heads for
  GridPos pos;
  GridPos prev_pos;
  GridPos next_step;  // target square or direction of the pending action
  uint32_t flags[kFlagWords];
  ListNode *pack;
  ListNode *item_in_use;  // the pack item of a pending action
  int32_t spell_index;
  StatBlock stats;
  StatBlock max_stats;
  int32_t load_index;  // used only while a saved state is read back
};

// This game's own item flags.
constexpr uint32_t IF_POISONED = 0x40;
constexpr uint32_t IF_STACKS = 0x4000;

// Item classes, as their map characters.
constexpr char POTION = '!';
constexpr char SCROLL = '?';
constexpr char FOOD = ':';
constexpr char WEAPON = ')';
constexpr char ARMOUR = ']';
constexpr char RING = '=';
constexpr char STICK = '/';
constexpr char MISC_MAGIC = ';';
constexpr char RELIC = ',';
constexpr char GOLD = '*';

// Classes (rows of the class table); monsters use the last row.
constexpr int16_t kFighter = 0;
constexpr int16_t kRanger = 1;
constexpr int16_t kPaladin = 2;
constexpr int16_t kMagician = 3;
constexpr int16_t kCleric = 4;
constexpr int16_t kThief = 5;
constexpr int16_t kAssassin = 6;
constexpr int16_t kDruid = 7;
constexpr int16_t kMonk = 8;
constexpr int16_t kMonsterClass = 9;

// Action codes of the hero and the monsters besides the command characters of
// the hero's two-phase commands.
constexpr int16_t kActionThrow = 116;
constexpr int16_t kActionMove = 128;
constexpr int16_t kActionHelpless = 129;
constexpr int16_t kActionAttack = 130;
constexpr int16_t kActionTrade = 131;
constexpr int16_t kActionNone = 132;
constexpr int16_t kActionBreath = 133;
constexpr int16_t kActionMissile = 134;
constexpr int16_t kActionSonicBlast = 135;
constexpr int16_t kActionSummon = 136;
constexpr int16_t kActionRelic = 137;
constexpr int16_t kActionSlowSpell = 138;
constexpr int16_t kActionPickUp = 140;
constexpr int16_t kActionZap = 141;

// Creature flags: the top four bits name the flag word, the low 28 bits the
// bit within it.
constexpr uint32_t flag_word(uint32_t flag) { return flag >> 28; }

inline bool has_flag(const CreatureRec &c, uint32_t flag) {
  return (c.flags[flag_word(flag)] & flag) != 0;
}
inline void set_flag(CreatureRec &c, uint32_t flag) {
  c.flags[flag_word(flag)] |= flag & 0x0FFFFFFFu;
}
inline void clear_flag(CreatureRec &c, uint32_t flag) { c.flags[flag_word(flag)] &= ~flag; }

// Word 0.
constexpr uint32_t CF_BLIND = 0x00000001;
constexpr uint32_t CF_IN_WALL = 0x00000002;
constexpr uint32_t CF_AWAKE = 0x00000004;
constexpr uint32_t CF_FLEEING = 0x00000008;
constexpr uint32_t CF_INVISIBLE = 0x00000010;
constexpr uint32_t CF_AGGRESSIVE = 0x00000020;
constexpr uint32_t CF_GREEDY = 0x00000040;
constexpr uint32_t CF_ARMED = 0x00000080;
constexpr uint32_t CF_HELD = 0x00000100;
constexpr uint32_t CF_CONFUSED = 0x00000200;
constexpr uint32_t CF_REGENERATES = 0x00000400;
constexpr uint32_t CF_CONFUSES = 0x00000800;
constexpr uint32_t CF_SEES_INVISIBLE = 0x00001000;
constexpr uint32_t CF_SHINES = 0x00002000;
constexpr uint32_t CF_SLOWED = 0x00004000;
constexpr uint32_t CF_HASTED = 0x00008000;
constexpr uint32_t CF_CONFUSION_PROOF = 0x00010000;
constexpr uint32_t CF_PASSES_WALLS = 0x00020000;
constexpr uint32_t CF_DISGUISED = 0x00040000;
constexpr uint32_t CF_BLINKS = 0x00080000;
constexpr uint32_t CF_SLEEP_GAZE = 0x00100000;
constexpr uint32_t CF_HALVES_DAMAGE = 0x00200000;
constexpr uint32_t CF_DRAINS_LIFE = 0x00400000;
constexpr uint32_t CF_RUSTS_ARMOUR = 0x00800000;
constexpr uint32_t CF_WEAKENING_STING = 0x01000000;
constexpr uint32_t CF_DRAINS_LEVELS = 0x02000000;
constexpr uint32_t CF_UNIQUE = 0x04000000;
constexpr uint32_t CF_STEALS_GOLD = 0x08000000;
// Word 1.
constexpr uint32_t CF_STEALS_ITEMS = 0x10000001;
constexpr uint32_t CF_CAUSES_DISEASE = 0x10000002;
constexpr uint32_t CF_DISEASED = 0x10000004;
constexpr uint32_t CF_SUFFOCATES = 0x10000008;
constexpr uint32_t CF_SUFFOCATING = 0x10000010;
constexpr uint32_t CF_DIVIDES_WHEN_SHOCKED = 0x10000020;
constexpr uint32_t CF_DIVIDES_WHEN_HIT = 0x10000040;
constexpr uint32_t CF_COLD_RESISTANT = 0x10000080;
constexpr uint32_t CF_TERRIFYING_TOUCH = 0x10000100;
constexpr uint32_t CF_HIT_ONLY_BY_PLUS2 = 0x10000200;
constexpr uint32_t CF_FIRE_RESISTANT = 0x10000400;
constexpr uint32_t CF_LIGHTNING_RESISTANT = 0x10000800;
constexpr uint32_t CF_CARRIES_GOLD = 0x10001000;
constexpr uint32_t CF_SCRATCHES = 0x10002000;
constexpr uint32_t CF_TERRIFIED = 0x10010000;
constexpr uint32_t CF_QUARTERMASTER = 0x10020000;
constexpr uint32_t CF_BLINDING_GAZE = 0x10040000;
constexpr uint32_t CF_RESISTS_ACID = 0x10080000;
constexpr uint32_t CF_RESISTS_SLOW = 0x10100000;
constexpr uint32_t CF_RESISTS_FEAR = 0x10200000;
constexpr uint32_t CF_RESISTS_SLEEP = 0x10400000;
constexpr uint32_t CF_RESISTS_PARALYSIS = 0x10800000;
constexpr uint32_t CF_RESISTS_GAS = 0x11000000;
constexpr uint32_t CF_CASTS_MISSILE = 0x12000000;
constexpr uint32_t CF_HIT_ONLY_BY_PLUS3 = 0x14000000;
constexpr uint32_t CF_FAINTING_WOUND = 0x18000000;
// Word 2.
constexpr uint32_t CF_CASTS_SLOW = 0x20000001;
constexpr uint32_t CF_TUNNELS = 0x20000002;
constexpr uint32_t CF_DRAINS_WISDOM = 0x20000004;
constexpr uint32_t CF_WEAPONS_PASS_THROUGH = 0x20000008;
constexpr uint32_t CF_HIT_ONLY_BY_MAGIC = 0x20000010;
constexpr uint32_t CF_INFESTS = 0x20000020;
constexpr uint32_t CF_INFESTED = 0x20000040;
constexpr uint32_t CF_STATIONARY = 0x20000080;
constexpr uint32_t CF_SHRIEKS = 0x20000100;
constexpr uint32_t CF_BLOOD_SUCKER = 0x20000200;
constexpr uint32_t CF_FOUL_ODOUR = 0x20000400;
constexpr uint32_t CF_PARALYSING_TOUCH = 0x20000800;
constexpr uint32_t CF_ROTTING_TOUCH = 0x20001000;
constexpr uint32_t CF_EATS_ITEMS = 0x20002000;
constexpr uint32_t CF_ROTTING = 0x20004000;
constexpr uint32_t CF_STENCH = 0x20008000;
constexpr uint32_t CF_SICKENED = 0x20010000;
constexpr uint32_t CF_SHADOWY = 0x20020000;
constexpr uint32_t CF_CHILLING_TOUCH = 0x20040000;
constexpr uint32_t CF_HUGS = 0x20080000;
constexpr uint32_t CF_LURKING = 0x20100000;
constexpr uint32_t CF_FEAR_AURA = 0x20200000;
constexpr uint32_t CF_SUMMONS = 0x20400000;
constexpr uint32_t CF_STONING_TOUCH = 0x20800000;
constexpr uint32_t CF_PETRIFYING_GAZE = 0x21000000;
constexpr uint32_t CF_CAN_HOLD = 0x22000000;
constexpr uint32_t CF_HOLDING = 0x24000000;
constexpr uint32_t CF_DRAINS_TWO_LEVELS = 0x28000000;
// Word 3: breath weapons, each used once.
constexpr uint32_t CF_BREATHES_RANDOM = 0x30000001;
constexpr uint32_t CF_BREATHES_ACID = 0x30000002;
constexpr uint32_t CF_BREATHES_FIRE = 0x30000004;
constexpr uint32_t CF_BREATHES_CONFUSION = 0x30000008;
constexpr uint32_t CF_BREATHES_LIGHTNING = 0x30000010;
constexpr uint32_t CF_BREATHES_CHLORINE = 0x30000020;
constexpr uint32_t CF_BREATHES_ICE = 0x30000040;
constexpr uint32_t CF_BREATHES_FEAR = 0x30000080;
constexpr uint32_t CF_BREATHES_NERVE_GAS = 0x30000100;
constexpr uint32_t CF_BREATHES_SLEEP = 0x30000200;
constexpr uint32_t CF_BREATHES_SLOW = 0x30000400;
// Word 4.
constexpr uint32_t CF_UNDEAD = 0x40000001;
constexpr uint32_t CF_TURNABLE = 0x40000004;
constexpr uint32_t CF_DRAINS_INTELLIGENCE = 0x40000008;
constexpr uint32_t CF_NO_BACKSTAB = 0x40000010;
constexpr uint32_t CF_DISSOLVES_ARMOUR = 0x40000020;
constexpr uint32_t CF_FLYING = 0x40000040;
constexpr uint32_t CF_TELEPORTS_IN = 0x40000080;
constexpr uint32_t CF_EXPLODES = 0x40000100;
constexpr uint32_t CF_DANCING_TOUCH = 0x40000200;
constexpr uint32_t CF_DANCING = 0x40000400;
constexpr uint32_t CF_CARRIES_FOOD = 0x40000800;
constexpr uint32_t CF_CARRIES_SCROLLS = 0x40001000;
constexpr uint32_t CF_CARRIES_POTIONS = 0x40002000;
constexpr uint32_t CF_CARRIES_RINGS = 0x40004000;
constexpr uint32_t CF_CARRIES_STICKS = 0x40008000;
constexpr uint32_t CF_CARRIES_MAGIC = 0x40010000;
constexpr uint32_t CF_CARRIES_RELIC_0 = 0x40020000;
constexpr uint32_t CF_CARRIES_RELIC_1 = 0x40040000;
constexpr uint32_t CF_CARRIES_RELIC_2 = 0x40080000;
constexpr uint32_t CF_CARRIES_RELIC_3 = 0x40100000;
constexpr uint32_t CF_CARRIES_RELIC_4 = 0x40200000;
constexpr uint32_t CF_CARRIES_RELIC_5 = 0x40400000;
constexpr uint32_t CF_CARRIES_RELIC_6 = 0x40800000;
constexpr uint32_t CF_CARRIES_RELIC_7 = 0x41000000;
constexpr uint32_t CF_AMAZED = 0x42000000;
constexpr uint32_t CF_WEAPON_SKILL = 0x44000000;
constexpr uint32_t CF_GUARDIAN = 0x48000000;
// Word 5.
constexpr uint32_t CF_CARRIES_RELIC_8 = 0x50000001;
constexpr uint32_t CF_CARRIES_RELIC_9 = 0x50000002;
constexpr uint32_t CF_CARRIES_RELIC_10 = 0x50000004;
constexpr uint32_t CF_CARRIES_WEAPONS = 0x50000008;
constexpr uint32_t CF_AGEING_SIGHT = 0x50000010;
constexpr uint32_t CF_CARRIES_DAGGERS = 0x50000020;
constexpr uint32_t CF_BAND = 0x50000040;
constexpr uint32_t CF_CARRIES_RELIC_11 = 0x50000080;
constexpr uint32_t CF_HAS_SUMMONED = 0x50000100;
constexpr uint32_t CF_PETRIFIED = 0x50000200;
constexpr uint32_t CF_UNDETECTABLE = 0x50000400;
constexpr uint32_t CF_SEEN_BY_EYE = 0x50000800;
constexpr uint32_t CF_CARRIES_RELIC_13 = 0x50001000;
constexpr uint32_t CF_CARRIES_RELIC_12 = 0x50002000;
constexpr uint32_t CF_SLOWING_TOUCH = 0x50004000;
constexpr uint32_t CF_SPELL_DISRUPTED = 0x50008000;
constexpr uint32_t CF_CARRIES_ARMOUR = 0x50010000;
constexpr uint32_t CF_CARRIES_RELIC_14 = 0x50020000;
constexpr uint32_t CF_CARRIES_RELIC_15 = 0x50040000;
constexpr uint32_t CF_CHARMED = 0x50080000;
// Word 6: bookkeeping of a monster run.
constexpr uint32_t CF_NOT_YET_MOVED = 0x60000001;
constexpr uint32_t CF_DEAD = 0x60000002;
constexpr uint32_t CF_LEFT_LEVEL = 0x60000004;
// Word 7.
constexpr uint32_t CF_SONIC_BLAST = 0x70000001;  // can blast the hero with sound

// The hero: one static record, never freed. Its gold and display character
// live beside it.
extern CreatureRec hero;
extern int32_t purse;
extern char hero_glyph;
