// The records every part of the game shares: list nodes, creatures, items,
// rooms, traps and timer slots, the hero and the level's lists and counters.
#pragma once

#include <cstdint>

struct ListNode {
  ListNode *next;
  ListNode *prev;
  void *data;  // the ItemRec or CreatureRec carried, in the node's block
};

struct GridPos {
  int32_t x;  // column
  int32_t y;  // line
};

struct StatBlock {
  int32_t strength;
  int32_t exceptional;  // 0..100, shown as 18/xx when strength is 18
  int32_t exp;
  int32_t level;
  int32_t armour;  // lower is better, 10 is none
  int32_t hp;
  char damage[32];  // attacks "NdM" separated by "/"
};

struct CreatureRec {
  GridPos pos;
  int32_t turn;      // a slowed monster acts when set
  int32_t letter;    // 'A'..'Z'; 0 for the hero
  int32_t disguise;  // what a mimic shows; 0 for others
  int32_t under;     // the hero_view character the creature covers
  GridPos *goal;
  uint32_t flags;
  StatBlock stats;
  ListNode *pack;
  int32_t goal_index;  // used only while a saved game is read back
};

// Creature flags.
constexpr uint32_t CF_BLIND = 0x0001;
constexpr uint32_t CF_RUNNING = 0x0004;
constexpr uint32_t CF_FOUND = 0x0008;
constexpr uint32_t CF_INVISIBLE = 0x0010;
constexpr uint32_t CF_MEAN = 0x0020;
constexpr uint32_t CF_GREEDY = 0x0040;
constexpr uint32_t CF_BLOCKING = 0x0080;
constexpr uint32_t CF_HELD = 0x0100;
constexpr uint32_t CF_CONFUSED = 0x0200;
constexpr uint32_t CF_REGENERATES = 0x0400;
constexpr uint32_t CF_HANDS_GLOW = 0x0800;
constexpr uint32_t CF_SEES_INVISIBLE = 0x1000;
constexpr uint32_t CF_CANCELLED = 0x2000;
constexpr uint32_t CF_SLOWED = 0x4000;
constexpr uint32_t CF_HASTED = 0x8000;

struct ItemRec {
  int32_t cls;  // the class character
  GridPos pos;
  int32_t launcher;  // the weapon kind that fires a missile; kNoLauncher when none
  char damage[8];
  char thrown[8];
  int32_t count;
  int32_t kind;
  int32_t hit_bonus;
  int32_t dmg_bonus;
  int32_t value;  // armour class, charges or a ring's bonus
  uint32_t flags;
  int32_t group;  // stack group of missiles made together; 0 for none
};

constexpr int32_t kNoLauncher = 100;

// Item flags.
constexpr uint32_t IF_CURSED = 0x0001;
constexpr uint32_t IF_KNOWN = 0x0002;
constexpr uint32_t IF_PICKED_UP = 0x0008;
constexpr uint32_t IF_MISSILE = 0x2000;
constexpr uint32_t IF_MANY = 0x4000;

// Item class characters.
constexpr int32_t kPotion = '!';
constexpr int32_t kScroll = '?';
constexpr int32_t kStick = '/';
constexpr int32_t kRing = '=';
constexpr int32_t kWeapon = ')';
constexpr int32_t kArmour = ']';
constexpr int32_t kFood = ':';
constexpr int32_t kAmulet = ',';

constexpr int kExitSlots = 4;
struct RoomRec {
  GridPos pos;   // top-left corner, wall included
  GridPos size;  // width (x) and height (y), walls included
  GridPos gold_spot;
  int32_t gold;
  int32_t flags;
  int32_t exit_count;
  GridPos exits[kExitSlots];
};

constexpr int32_t RF_DARK = 0x0001;
constexpr int32_t RF_GONE = 0x0002;

struct TrapRec {
  GridPos pos;
  int32_t kind;  // the trap character
  uint32_t flags;
};

constexpr uint32_t TF_FOUND = 0x0008;

struct TimerSlot {
  int32_t phase;  // 0 free, 1 before the hero's actions, 2 after them
  void (*routine)(int);
  int32_t arg;
  int32_t turns;  // -1 for a daemon
};

constexpr int kRoomCount = 9;
constexpr int kTrapSlots = 10;
constexpr int kTimerSlots = 20;
constexpr int kRingHands = 2;

extern CreatureRec hero;
extern StatBlock max_stats;  // the best strength reached
extern int32_t max_hp;
extern ItemRec *cur_weapon;
extern ItemRec *cur_armour;
extern ItemRec *cur_ring[kRingHands];  // left, right

extern ListNode *level_items;
extern ListNode *level_monsters;
extern RoomRec rooms[kRoomCount];
extern TrapRec traps[kTrapSlots];
extern int32_t trap_count;
extern TimerSlot timer_slots[kTimerSlots];

extern int32_t live_records;  // blocks from new_list_node not yet freed
extern int32_t depth;
extern int32_t max_depth;  // the deepest level reached
extern int32_t purse;
constexpr int32_t kStartingFood = 1300;
extern int32_t food_left;
extern int32_t hunger_state;  // 0 fed, 1 hungry, 2 weak, 3 fainting

extern bool playing;      // the turn driver runs while set
extern bool wizard_mode;  // allows the wizard keys
extern bool no_score;     // the ending is not entered in the score list

extern GridPos old_position;  // the hero's square and room as last looked at
extern RoomRec *old_room;
