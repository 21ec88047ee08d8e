// The shared records and counters of the game.
#include <records.h>

CreatureRec hero;
StatBlock max_stats;
int32_t max_hp;
ItemRec *cur_weapon;
ItemRec *cur_armour;
ItemRec *cur_ring[kRingHands];

ListNode *level_items;
ListNode *level_monsters;
RoomRec rooms[kRoomCount];
TrapRec traps[kTrapSlots];
int32_t trap_count;
TimerSlot timer_slots[kTimerSlots];

int32_t live_records;
int32_t depth = 1;
int32_t max_depth;
int32_t purse;
// A new game starts fed, as after a meal.
int32_t food_left = kStartingFood;
int32_t hunger_state;

bool playing = true;
bool wizard_mode;
bool no_score;

GridPos old_position;
RoomRec *old_room;
