// The records of the game: creatures and the creature flag words, beside the
// positions, list links, items, rooms and traps both advanced games keep
// alike. Data only.
#pragma once

#include <advanced/records.h>

#include <cstdint>

// This game's own item flag.
constexpr uint32_t IF_BUNCHES = 0x4000;  // a missile stack with a group number

// The class characters the advanced games' shared routines read.
constexpr char WEAPON = ')';
constexpr char ARMOUR = ']';
constexpr char MISC_MAGIC = ';';

constexpr int kDamageTextSize = 30;

// A creature's abilities and condition.
struct StatBlock {
  int16_t str;
  int16_t intel;
  int16_t wis;
  int16_t dex;
  int16_t con;
  int16_t cha;
  uint32_t exp;
  int32_t level;
  int32_t ac;  // 10 unarmoured, lower is better
  int32_t hp;
  int32_t load;
  int32_t capacity;
  char damage[kDamageTextSize];  // dice such as "1d4", attacks joined by "/"
};

constexpr int kFlagWords = 16;
constexpr int16_t kMonsterClass = 4;  // class_index of every monster

struct CreatureRec {
  uint8_t turn_toggle;  // flips each turn while slowed or dancing
  bool was_shot;
  char letter;
  char disguise_char;
  char under_char;  // what the view showed where the creature was placed
  int16_t class_index;
  int16_t kind_index;
  int16_t stuck_turns;
  int16_t heal_count;
  GridPos *exit_target;
  GridPos pos;
  GridPos prev_pos;
  GridPos *destination;
  uint32_t flags[kFlagWords];
  ListNode *pack;
  StatBlock stats;
  StatBlock max_stats;
  int32_t load_index;  // used only while a saved state is read back
};

// Creature flags: the top four bits name the word, the low 28 the bit.
constexpr uint32_t CF_BLIND = 0x00000001;  // cannot see
constexpr uint32_t CF_INSIDE_ROCK =
    0x00000002;  // the creature stands inside rock or a wall (set and cleared by plan_monster_move
                 // for monsters, by the hero's move for the hero)
constexpr uint32_t CF_AWAKE = 0x00000004;  // a monster that moves toward its destination
constexpr uint32_t CF_FLEEING =
    0x00000008;  // runs from the hero; a monster back at full hit points loses it
constexpr uint32_t CF_INVISIBLE = 0x00000010;   // not shown unless the viewer has CF_SEES_INVISIBLE
constexpr uint32_t CF_AGGRESSIVE = 0x00000020;  // set on the monsters of a treasure room
constexpr uint32_t CF_GREEDY = 0x00000040;      // heads for the gold lying in its room
constexpr uint32_t CF_ARMED = 0x00000080;       // made with a launcher and missiles
constexpr uint32_t CF_HELD = 0x00000100;        // the hero is held by a monster
constexpr uint32_t CF_CONFUSED = 0x00000200;    // steps go in random directions
constexpr uint32_t CF_REGENERATES =
    0x00000400;  // regains level/10 + 1 extra hit points each regeneration turn
constexpr uint32_t CF_CONFUSING = 0x00000800;  // monster: confusing gaze; hero: glowing hands, the
                                               // next monster the hero hits is confused
constexpr uint32_t CF_SEES_INVISIBLE = 0x00001000;   // sees invisible creatures
constexpr uint32_t CF_SHINES = 0x00002000;           // carries light; rooms list such monsters
constexpr uint32_t CF_SLOWED = 0x00004000;           // acts every other turn
constexpr uint32_t CF_HASTED = 0x00008000;           // acts twice a turn
constexpr uint32_t CF_CONFUSION_PROOF = 0x00010000;  // the hero's blue aura
constexpr uint32_t CF_PASSES_WALLS = 0x00020000;     // passes through walls and floors (the hero's
                                                     // dizziness; the stairs commands use it)
constexpr uint32_t CF_DISGUISED = 0x00040000;        // shows disguise_char
constexpr uint32_t CF_BLINKS = 0x00080000;           // may jump to a square beside the hero
constexpr uint32_t CF_SLEEP_GAZE = 0x00100000;       // gaze puts the hero to sleep
constexpr uint32_t CF_HALF_DAMAGE = 0x00200000;      // takes half damage from every hit
constexpr uint32_t CF_DRAINS_LIFE = 0x00400000;      // a hit may halve the hero's hit points
constexpr uint32_t CF_RUSTS = 0x00800000;   // weakens the armour, bracers and weapon of the hero
constexpr uint32_t CF_STINGS = 0x01000000;  // sting that costs strength
constexpr uint32_t CF_DRAINS_LEVEL = 0x02000000;         // a hit may drain an experience level
constexpr uint32_t CF_UNIQUE = 0x04000000;               // only one of its kind may exist
constexpr uint32_t CF_STEALS_GOLD = 0x08000000;          // a hit steals gold and the monster runs
constexpr uint32_t CF_STEALS_ITEM = 0x10000001;          // a hit steals a magic item
constexpr uint32_t CF_DISEASES = 0x10000002;             // a hit may give the hero a disease
constexpr uint32_t CF_DISEASED = 0x10000004;             // no natural regeneration
constexpr uint32_t CF_SUFFOCATES = 0x10000008;           // may start to suffocate the hero
constexpr uint32_t CF_SUFFOCATING = 0x10000010;          // a monster that is suffocating the hero
constexpr uint32_t CF_SPLITS_BY_LIGHTNING = 0x10000020;  // a lightning bolt splits it in two
constexpr uint32_t CF_SPLITS = 0x10000040;  // a melee hit splits it in two instead of hurting it
constexpr uint32_t CF_RESISTS_COLD = 0x10000080;  // ice and cold do not harm it (20 rows)
constexpr uint32_t CF_FEAR_TOUCH = 0x10000100;    // first hit may terrify the hero
constexpr uint32_t CF_NEEDS_PLUS2 = 0x10000200;   // hit only by weapons with a bonus of at least +2
constexpr uint32_t CF_RESISTS_FIRE = 0x10000400;  // flame does not harm it (29 rows)
constexpr uint32_t CF_RESISTS_LIGHTNING = 0x10000800;  // lightning does not harm it (14 rows)
constexpr uint32_t CF_CARRIES_GOLD = 0x10001000;       // may be made carrying gold
constexpr uint32_t CF_SCRATCHES = 0x10002000;          // claws that cost dexterity
constexpr uint32_t CF_SCRATCHED =
    0x10004000;  // the hero's dexterity is lowered by scratches; a fuse undoes them
constexpr uint32_t CF_HAS_DRAINED =
    0x10008000;  // this monster drained hero levels; its death gives one level back
constexpr uint32_t CF_TERRIFIED = 0x10010000;      // runs in panic; regeneration does not end it
constexpr uint32_t CF_QUARTERMASTER = 0x10020000;  // the travelling merchant
constexpr uint32_t CF_BLINDING_GAZE = 0x10040000;  // gaze blinds the hero
constexpr uint32_t CF_RESISTS_ACID = 0x10080000;   // acid does not harm it
constexpr uint32_t CF_RESISTS_SLOW = 0x10100000;   // slow gas does not affect it
constexpr uint32_t CF_RESISTS_FEAR = 0x10200000;   // fear gas does not affect it
constexpr uint32_t CF_RESISTS_SLEEP = 0x10400000;  // sleeping gas does not affect it
constexpr uint32_t CF_RESISTS_NERVE_GAS = 0x10800000;  // nerve gas does not affect it
constexpr uint32_t CF_RESISTS_CHLORINE = 0x11000000;   // chlorine gas does not harm it
constexpr uint32_t CF_MAGIC_MISSILE = 0x12000000;      // may cast one magic missile
constexpr uint32_t CF_NEEDS_PLUS3 = 0x14000000;  // hit only by weapons with a bonus of at least +3
constexpr uint32_t CF_PAINFUL_WOUND = 0x18000000;  // first hit may make the hero faint
constexpr uint32_t CF_SLOWING_TOUCH = 0x20000001;  // first hit may slow the hero
constexpr uint32_t CF_TUNNELS = 0x20000002;        // digs through rock and walls as it moves
constexpr uint32_t CF_DRAINS_WISDOM = 0x20000004;  // a hit may cost wisdom
constexpr uint32_t CF_METAL_PROOF = 0x20000008;    // metal weapons pass through it harmlessly
constexpr uint32_t CF_NEEDS_PLUS1 =
    0x20000010;  // hit only by weapons with a bonus of at least +1 (14 rows)
constexpr uint32_t CF_INFESTS = 0x20000020;      // a hit may infest the hero with parasites, once
constexpr uint32_t CF_INFESTED = 0x20000040;     // parasites: hit points lost after each turn
constexpr uint32_t CF_STATIONARY = 0x20000080;   // never moves
constexpr uint32_t CF_SHRIEKS = 0x20000100;      // shrieks once when hit, rousing every monster
constexpr uint32_t CF_SUCKS_BLOOD = 0x20000200;  // first hit drinks blood, then it flees
constexpr uint32_t CF_FOUL_ODOR = 0x20000400;    // first hit's odour may cost strength
constexpr uint32_t CF_PARALYSING_TOUCH = 0x20000800;  // first hit may paralyse the hero
constexpr uint32_t CF_ROTS_SKIN = 0x20001000;         // a hit may start the hero's skin rotting
constexpr uint32_t CF_EATS_ITEMS = 0x20002000;        // takes the items it walks over into its pack
constexpr uint32_t CF_ROTTING =
    0x20004000;  // rotting skin: 5 hit points lost after each turn; no natural regeneration
constexpr uint32_t CF_STENCH = 0x20008000;          // first hit's stench may sicken the hero
constexpr uint32_t CF_SICKENED = 0x20010000;        // sickened by a stench; a fuse clears it
constexpr uint32_t CF_SHADOWY = 0x20020000;         // hard to see: unseen 90 times in 100
constexpr uint32_t CF_CHILLING_TOUCH = 0x20040000;  // a hit may cost strength for a while
constexpr uint32_t CF_CRUSHES = 0x20080000;         // hugs for 2d8 extra
constexpr uint32_t CF_AMBUSHER =
    0x20100000;  // seen only by a hero wearing a ring of alertness; lost after its first hit
constexpr uint32_t CF_FEAR_GAZE = 0x20200000;          // first sight may terrify the hero (24 rows)
constexpr uint32_t CF_SUMMONS = 0x20400000;            // calls its summoned kind once (33 rows)
constexpr uint32_t CF_STONING_TOUCH = 0x20800000;      // first hit may turn the hero to stone
constexpr uint32_t CF_STONING_GAZE = 0x21000000;       // first sight may turn the hero to stone
constexpr uint32_t CF_CAN_HOLD = 0x22000000;           // a monster able to seize the hero
constexpr uint32_t CF_HOLDING = 0x24000000;            // a monster that holds the hero now
constexpr uint32_t CF_DRAINS_TWO_LEVELS = 0x28000000;  // a hit may drain two levels
constexpr uint32_t CF_UNDEAD =
    0x40000001;  // undead: the sleeping mist of a trap, sleeping gas and the panic that drives the
                 // monsters around the hero to flight do not affect it
constexpr uint32_t CF_SONIC_BLAST = 0x40000002;  // one sonic blast
constexpr uint32_t CF_TURNABLE =
    0x40000004;  // a cleric can turn or destroy it (the undead rows and 50, 65, 66, 71 to 73)
constexpr uint32_t CF_DRAINS_INTELLIGENCE = 0x40000008;  // a hit may cost intelligence
constexpr uint32_t CF_NO_BACKSTAB = 0x40000010;          // cannot be backstabbed
constexpr uint32_t CF_DISSOLVES_ARMOUR = 0x40000020;     // a hit may dissolve armour
constexpr uint32_t CF_FLYING = 0x40000040;               // flies (levitation for the hero)
constexpr uint32_t CF_TELEPORTS_IN =
    0x40000080;  // may arrive as a wanderer in the hero's own room (35 rows)
constexpr uint32_t CF_EXPLODES = 0x40000100;     // explodes when hit
constexpr uint32_t CF_MAKES_DANCE = 0x40000200;  // a hit may make the hero dance, once
constexpr uint32_t CF_DANCING = 0x40000400;      // dances uncontrollably
constexpr uint32_t CF_SAW_THROUGH_CLOAK =
    0x42000000;  // the hero's cloak of displacement no longer fools it
constexpr uint32_t CF_BACKSTABS = 0x44000000;  // its melee hits are backstabs
// Word 3: breath weapons, each used once.
constexpr uint32_t CF_BREATHES_ANY = 0x30000001;  // one of the ten, chosen when breathed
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
constexpr uint32_t CF_ANY_BREATH = 0x300007ff;  // tests whether any breath is left
// Word 4: treasure a new monster may carry.
constexpr uint32_t CF_CARRIES_FOOD = 0x40000800;
constexpr uint32_t CF_CARRIES_SCROLL = 0x40001000;
constexpr uint32_t CF_CARRIES_POTION = 0x40002000;
constexpr uint32_t CF_CARRIES_RING = 0x40004000;
constexpr uint32_t CF_CARRIES_STICK = 0x40008000;
constexpr uint32_t CF_CARRIES_MISC = 0x40010000;
constexpr uint32_t CF_CARRIES_RELIC_0 = 0x40020000;
constexpr uint32_t CF_CARRIES_RELIC_1 = 0x40040000;
constexpr uint32_t CF_CARRIES_RELIC_2 = 0x40080000;
constexpr uint32_t CF_CARRIES_RELIC_3 = 0x40100000;
constexpr uint32_t CF_CARRIES_RELIC_4 = 0x40200000;
constexpr uint32_t CF_CARRIES_RELIC_5 = 0x40400000;
constexpr uint32_t CF_CARRIES_RELIC_6 = 0x40800000;
constexpr uint32_t CF_CARRIES_RELIC_7 = 0x41000000;
// Word 5.
constexpr uint32_t CF_CARRIES_RELIC_8 = 0x50000001;
constexpr uint32_t CF_CARRIES_RELIC_9 = 0x50000002;
constexpr uint32_t CF_CARRIES_RELIC_10 = 0x50000004;
constexpr uint32_t CF_USES_WEAPONS = 0x50000008;  // may carry and wields a weapon
constexpr uint32_t CF_AGING_GAZE = 0x50000010;    // first sight may age the hero
// Word 6: marks of the monster turn.
constexpr uint32_t CF_TO_MOVE = 0x60000001;  // has not yet had its turn this round
constexpr uint32_t CF_KILLED = 0x60000002;   // taken out of play this turn
constexpr uint32_t CF_LEFT_LEVEL =
    0x60000004;  // a monster that left the level with the hero (follows him down)

constexpr uint32_t flag_word(uint32_t flag) { return flag >> 28; }

inline bool has_flag(const CreatureRec &c, uint32_t flag) {
  return (c.flags[flag_word(flag)] & flag & 0x0FFFFFFFu) != 0;
}
inline void set_flag(CreatureRec &c, uint32_t flag) {
  c.flags[flag_word(flag)] |= flag & 0x0FFFFFFFu;
}
inline void clear_flag(CreatureRec &c, uint32_t flag) {
  c.flags[flag_word(flag)] &= ~(flag & 0x0FFFFFFFu);
}
