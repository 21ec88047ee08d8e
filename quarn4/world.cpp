// The level map, the lists, the hero and the game-wide counters.
#include <world.h>

// Holds the one shared copy of the game's state; whatever has no initialiser here starts as zero
// or null, so the map begins without monsters and the level's lists begin empty until something is
// put on them.
uint8_t map_chars[kMapSquares];
uint8_t map_flags[kMapSquares];
EntityRec *map_monsters[kMapSquares];

RoomRec rooms[kRoomCount];
RoomRec passages[kPassageCount];
TimerSlot timer_slots[kTimerSlots];

EntityRec hero;
EntityRec *level_monsters;
EntityRec *level_items;

int32_t depth = 1;
int32_t max_depth = 1;
int32_t purse;
StatBlock max_stats = {16, 0, 1, 10, 12, "1d4", 12};
uint8_t has_amulet;
EntityRec *current_armour;
EntityRec *current_weapon;
EntityRec *current_rings[2];
GridPos direction_delta;
int32_t live_records;
int32_t pack_count;
int32_t fungus_hold;
int32_t next_group = 2;
uint8_t genocide_made;
GridPos chase_square;

int32_t start_seed;
int32_t seed;
uint8_t playing = 1;
uint8_t in_shell;
int32_t hunger_state;
