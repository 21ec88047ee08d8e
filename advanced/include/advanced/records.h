// The records both advanced games keep alike: map positions, list links,
// items, the room cells and the traps, with their flag words. Data only.
#pragma once

#include <cstdint>

// A map position: column x, line y. Curses calls take (y, x).
struct GridPos {
  int32_t x;
  int32_t y;
  bool operator==(const GridPos &) const = default;
};

// A link of a doubly linked list; a list is a pointer to its head node.
// The node owns the record it carries.
struct ListNode {
  ListNode *next;
  ListNode *prev;
  void *data;
};

// One item or a stack of like items.
struct ItemRec {
  int32_t class_char;  // the item class as its map character
  GridPos pos;
  char launcher;  // for a missile, the weapon kind that fires it
  char hit_dice[8];
  char thrown_dice[8];
  ListNode *contents;  // items inside a container, freed with it
  int32_t count;       // stack size; the amount for gold
  int32_t kind_index;
  int32_t hit_bonus;
  int32_t damage_bonus;
  int32_t value;  // armour class, charges, ring bonus, relic state or jug contents
  uint32_t item_flags;
  int32_t group;  // stack group of missiles made together
  int32_t weight;
  char label[20];  // the player's mark for this item
};

// Item flags shared by every class.
constexpr uint32_t IF_CURSED = 0x1;
constexpr uint32_t IF_BONUS_KNOWN = 0x2;
constexpr uint32_t IF_KIND_KNOWN = 0x4;
constexpr uint32_t IF_METAL = 0x8;
constexpr uint32_t IF_PROTECTED = 0x10;
constexpr uint32_t IF_BLESSED = 0x20;
constexpr uint32_t IF_MISSILE = 0x2000;

// One cell of the three-by-three room grid: a room, or the junction of
// passages where the cell holds none.
struct RoomRec {
  int32_t x;       // left wall, or the junction's column for an absent room
  int32_t y;       // top wall, or the junction's line
  int32_t width;   // walls included; -screen_lines for an absent room
  int32_t height;  // walls included
  uint32_t flags;
  ListNode *lights;  // light-carrying monsters in the room (not owned)
  ListNode *exits;   // the room's doors, each a GridPos owned by its node
};

constexpr uint32_t ROOM_DARK = 0x1;
constexpr uint32_t ROOM_ABSENT = 0x2;
constexpr uint32_t ROOM_TREASURE = 0x4;
constexpr uint32_t ROOM_LIT_BY_MONSTER = 0x2000;

// One trap of the level.
struct TrapRec {
  char kind;   // the trap's character
  char shown;  // what the square shows while the trap is not found
  GridPos pos;
  uint32_t flags;
};

constexpr uint32_t TRAP_USED = 0x2;      // a pool that has been dipped into
constexpr uint32_t TRAP_FOUND = 0x8;     // known to the player, shows its kind
constexpr uint32_t TRAP_PLANTED = 0x10;  // set by the hero
